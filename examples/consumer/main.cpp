// A first call into Quenril: a pick line is turned by a rotation, tested against a box built from points, cut to
// that box, and the bounding boxes are united.
#include <cstdio>

#include "Quenril.h"

int main() {
  // A pick line through (0.5, -5, 0.5) along +y, reaching 10 units behind and in front of that point, radius 0.
  GBoreLine line = BuildBoreLine(GPosition{0.5, -5, 0.5}, BuildUnitVector(0, 1, 0), 10, -10, 0);

  // A quarter turn about the z axis through (0.5, 0.5, 0.5): the line now comes from +x, running along -x.
  line *= RotateTransf(1.5707963267948966, BuildUnitVector(0, 0, 1), GPosition{0.5, 0.5, 0.5});

  // The bounding box of three points: (0, 0, 0) to (1, 1, 1).
  GPosition points[] = {{0, 0, 0}, {1, 0.25, 0.5}, {0.5, 1, 1}};
  const GBox box = BuildBox(3, points);

  if (!(line && box)) {
    std::printf("the line misses the box\n");
    return 1;
  }
  // The part of the line inside the box: it starts at the box's face x = 1 and is 1 long.
  const GBoreLine inside = line & box;
  const GPosition start = inside.Evaluate(0.0), end = inside.Evaluate(inside.m_front);
  std::printf("hit: from (%.6g, %.6g, %.6g) to (%.6g, %.6g, %.6g)\n", start.m_x, start.m_y, start.m_z, end.m_x, end.m_y,
              end.m_z);

  // The bounding box of the cut line united with a box above the first one.
  const GBox both = BoreLineRange(inside) | BuildBox(0, 0, 2, 1, 1, 3);
  std::printf("range: (%.6g, %.6g, %.6g) to (%.6g, %.6g, %.6g)\n", both.m_low.m_x, both.m_low.m_y, both.m_low.m_z,
              both.m_high.m_x, both.m_high.m_y, both.m_high.m_z);
  return 0;
}
