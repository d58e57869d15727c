// The bore line clipped by a plane: the end on the negative side moved onto it, ends within half the distance
// tolerance counted as on it, the null line, a plane without a normal, and a line parallel to the plane.
#include <array>

#include "support/box_assertions.h"
#include "support/canonical_values.h"
#include "support/kernel_test.h"
#include "volume/bore_line_values.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using bore_line_values::WithLengths;

constexpr GBoreLine kAlongX = canon::kBoreLineAlongX;

class BoreLineClipTest : public KernelTest {};

// Along x through the origin from -10 to 10: the end on the negative side moves onto the plane.
TEST_F(BoreLineClipTest, ClipMovesTheEndOnTheNegativeSide) {
  struct Case {
    double a, b, c, d;
    int result;
    double front, back;
  };
  const Case cases[] = {
      {1, 0, 0, 0, 1, 10, 0},   {-1, 0, 0, 0, 1, 0, -10}, {1, 0, 0, 20, 1, 10, -10},
      {-1, 0, 0, -20, 0, 0, 0}, {3, 0, 0, -4, 1, 10, 4},  {-1, 0, 0, 12, 1, 10, -10},
      {1, 0, 0, -10, 0, 0, 0},  {0, 1, 0, 1, 1, 10, -10},  // parallel, on the positive side
      {0, 1, 0, -1, 0, 0, 0},                              // parallel, on the negative side
  };
  for (const Case& c : cases) {
    GBoreLine line = kAlongX;
    EXPECT_EQ(line.ClipWPlane(c.a, c.b, c.c, c.d), c.result) << c.a << " " << c.b << " " << c.c << " " << c.d;
    EXPECT_TRUE(SameBoreLine(line, WithLengths(kAlongX, c.front, c.back, 0)))
        << c.a << " " << c.b << " " << c.c << " " << c.d;
  }
  // Slanted: n = (1, 1, 0) / sqrt(2) meets the line at the origin.
  GBoreLine line = kAlongX;
  EXPECT_EQ(line.ClipWPlane(1, 1, 0, 0), 1);
  EXPECT_NEAR(line.m_back, 0, 1e-14);
  EXPECT_EQ(line.m_front, 10);
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// An end within half the distance tolerance of the plane (strict) counts as on it.
TEST_F(BoreLineClipTest, ClipCountsEndsWithinHalfTheToleranceAsOnThePlane) {
  GBoreLine line = kAlongX;
  EXPECT_EQ(line.ClipWPlane(1, 0, 0, 10 - 4e-07), 1);  // back end 4e-07 on the negative side
  EXPECT_TRUE(SameBoreLine(line, kAlongX));
  EXPECT_EQ(line.ClipWPlane(1, 0, 0, 10 - 6e-07), 1);
  EXPECT_TRUE(SameBoreLine(line, WithLengths(kAlongX, 10, -10 - (-10 + (10 - 6e-07)), 0)));
  // The back end 4e-07 on the positive side, the front end far on the negative side: nothing is left.
  line = kAlongX;
  EXPECT_EQ(line.ClipWPlane(-1, 0, 0, -10 + 4e-07), 0);
  EXPECT_TRUE(SameBoreLine(line, WithLengths(kAlongX, 0, 0, 0)));
  line = kAlongX;
  EXPECT_EQ(line.ClipWPlane(-1, 0, 0, -10 + 6e-07), 1);
  EXPECT_NEAR(line.m_front, -10 + 6e-07, 1e-14);
  EXPECT_EQ(line.m_back, -10);
}

TEST_F(BoreLineClipTest, ClipOfANullBoreLineOrByAZeroNormal) {
  GBoreLine null = BuildBoreLine(GPosition{0, 0, 0}, canon::kUnitX);
  const GBoreLine copy = null;
  EXPECT_EQ(null.ClipWPlane(1, 0, 0, -5), 0);
  EXPECT_TRUE(SameBoreLine(null, copy));
  EXPECT_THAT(sink::Messages(), IsEmpty());
  // The normal cannot be normalised: both signed distances are 0, and the line shrinks to its point.
  GBoreLine line = kAlongX;
  EXPECT_EQ(line.ClipWPlane(0, 0, 0, 5), 0);
  EXPECT_TRUE(SameBoreLine(line, WithLengths(kAlongX, 0, 0, 0)));
  EXPECT_THAT(sink::Messages(), ElementsAre("GUnitVector: tried to create a NULL unit vector"));
}

// A line parallel to the plane (direction . normal exactly 0) whose ends still fall on both sides of it has no
// crossing to move an end to: it lies on its point's side. Far ends get there by rounding (n . F of F = 1e20 d is
// 4096, n . B is -4096, for this direction), both ends on the plane with a distance tolerance of 0. Dividing by the 0
// made an infinite back end, or a NaN limit.
TEST_F(BoreLineClipTest, ClipOfALineParallelToThePlaneKeepsItOnItsPointsSide) {
  const GUnitVector d = {-0.9510236827344366, -0.30911802742355482, 0};
  const GUnitVector n = BuildUnitVector(d.m_y, -d.m_x, 0);
  ASSERT_EQ(d.m_x * n.m_x + d.m_y * n.m_y, 0.0);
  const GBoreLine far = BuildBoreLine(GPosition{0, 0, 0}, d, 1e20, -1e20, 0.5);
  GBoreLine line = far;
  EXPECT_EQ(line.ClipWPlane(n.m_x, n.m_y, n.m_z, 1), 1);  // the point 1 on the positive side
  EXPECT_TRUE(SameBoreLine(line, far));
  EXPECT_EQ(line.ClipWPlane(n.m_x, n.m_y, n.m_z, -1), 0);
  EXPECT_TRUE(SameBoreLine(line, WithLengths(far, 0, 0, 0.5)));
  SetTolerances(0, 0, 0);
  for (const auto& plane : {std::array<double, 4>{0, 1, 0, 0}, std::array<double, 4>{0, 0, 0, 5}}) {
    line = kAlongX;
    EXPECT_EQ(line.ClipWPlane(plane[0], plane[1], plane[2], plane[3]), 0) << plane[1];
    EXPECT_TRUE(SameBoreLine(line, WithLengths(kAlongX, 0, 0, 0))) << plane[1];
  }
}

}  // namespace
