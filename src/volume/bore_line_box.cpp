// GBoreLine against boxes: the hit test, the cut to a box and the bounding box.
#include <algorithm>
#include <cmath>

#include "box/box_ops.h"
#include "quenril/box.h"
#include "quenril/settings.h"
#include "quenril/vector.h"
#include "quenril/volume.h"
#include "settings/constants.h"
#include "settings/tolerances.h"
#include "vector/vector_ops.h"
#include "volume/bore_line_ops.h"

using namespace quenril;

namespace {

GPosition Lowered(const GPosition& p, double r) { return {p.m_x - r, p.m_y - r, p.m_z - r}; }
GPosition Raised(const GPosition& p, double r) { return {p.m_x + r, p.m_y + r, p.m_z + r}; }

}  // namespace

// The box is widened by the larger of the radius and the relative tolerance, so that a line of radius 0 still hits a
// box it only grazes. The limits count in either order. Distance tolerance for the null test, as in GBox::IsNull.
int GBoreLine::operator&&(const GBox& box) const {
  return HitsBox(*this, box, DistanceTolerance(), HitWidening(*this, RelativeTolerance())) ? 1 : 0;
}

// Only the two widened corners are projected onto the line, so a line crossing the box diagonally to them can come
// out short (of zero length, even); the line's own limits do not bound the result. A null box is missed, so it gives
// the null bore line.
GBoreLine operator&(const GBoreLine& line, const GBox& box) {
  if (!(line && box)) return NullBoreLine(DistanceTolerance());
  const double r = line.m_radius;
  double tHi = Dot(Difference(Raised(box.m_high, r), line.m_point), line.m_direction);
  double tLo = Dot(Difference(Lowered(box.m_low, r), line.m_point), line.m_direction);
  if (tLo > tHi) std::swap(tLo, tHi);
  return BuildBoreLine(line.Evaluate(tLo), line.m_direction, tHi - tLo, 0.0, r);
}

// The square prism of half-width r around the segment, its sides along u and w, both perpendicular to the direction.
GBox BoreLineRange(const GBoreLine& line) {
  const GUnitVector u = Normalised(GetPerpVector(line.m_direction));
  const GVector cross = Cross(line.m_direction, u);
  const double length = Length(cross);
  const GPosition front = line.Evaluate(line.m_front);
  const GPosition back = line.Evaluate(line.m_back);
  // A null direction (one that could not be normalised, which was reported) has no sides: w would be 0 / 0, and the
  // NaN box would spread through every union it joins. Its ends lie at its point, and every position within the
  // radius of the segment lies in the segment's box widened by |radius| on every axis.
  if (length == 0) {
    const double r = std::fabs(line.m_radius);
    const GBox ends = BuildBox(front, back);
    return {Translated(ends.m_low, GVector{-r, -r, -r}), Translated(ends.m_high, GVector{r, r, r})};
  }
  const GVector w = {cross.m_x / length, cross.m_y / length, cross.m_z / length};
  const GVector ru = Scaled(line.m_radius, u);
  const GVector rw = Scaled(line.m_radius, w);
  const auto corner = [&ru, &rw](const GPosition& end, double su, double sw) {
    return SquareCorner(end, ru, rw, su, sw);
  };
  const GPosition corners[kBoxCornerCount] = {corner(front, 1, 1),   corner(front, 1, -1), corner(front, -1, 1),
                                              corner(front, -1, -1), corner(back, 1, 1),   corner(back, 1, -1),
                                              corner(back, -1, 1),   corner(back, -1, -1)};
  return BoundingBox(corners, kBoxCornerCount);
}
