// The bore line scaled, divided, mapped by matrices and transformations, and clipped by a plane.
#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "support/box_assertions.h"
#include "support/canonical_values.h"
#include "support/kernel_test.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr double kEps = canon::kEps;
constexpr GBoreLine kAlongX = canon::kBoreLineAlongX;
// Limits and radius told apart.
const GBoreLine kLine = {{1, 2, 3}, {0, 0.6, 0.8}, 5, -3, 0.7};

GBoreLine WithLengths(const GBoreLine& line, double front, double back, double radius) {
  return {line.m_point, line.m_direction, front, back, radius};
}

class BoreLineMappingTest : public KernelTest {};

// About the line's own point: the point and the direction stay, the limits and the radius are multiplied.
TEST_F(BoreLineMappingTest, MultiplicationScalesTheLengths) {
  EXPECT_TRUE(SameBoreLine(kLine * 2, WithLengths(kLine, 10, -6, 2 * 0.7)));
  EXPECT_TRUE(SameBoreLine(kLine * kEps, WithLengths(kLine, 5 * kEps, -3 * kEps, 0.7 * kEps)));
  GBoreLine inPlace = kLine;
  EXPECT_EQ(&(inPlace *= 2), &inPlace);
  EXPECT_TRUE(SameBoreLine(inPlace, WithLengths(kLine, 10, -6, 2 * 0.7)));
  EXPECT_THAT(sink::Messages(), IsEmpty());
  // Below DBL_EPSILON (strict): reported, and multiplied all the same.
  for (double s : {0.0, -3.0, std::nextafter(kEps, 0.0)}) {
    sink::Clear();
    EXPECT_TRUE(SameBoreLine(kLine * s, WithLengths(kLine, 5 * s, -3 * s, 0.7 * s))) << s;
    inPlace = kLine;
    inPlace *= s;
    EXPECT_TRUE(SameBoreLine(inPlace, WithLengths(kLine, 5 * s, -3 * s, 0.7 * s))) << s;
    EXPECT_THAT(sink::Messages(),
                ElementsAre("GBoreLine: trying to multiply by value <= 0.0", "GBoreLine: multiplying by 0.0"))
        << s;
  }
}

// Below DBL_EPSILON (strict) the division is reported; a divisor below it in magnitude becomes DBL_EPSILON, a larger
// negative one is used as it is.
TEST_F(BoreLineMappingTest, DivisionDividesTheLengths) {
  struct Case {
    double s;
    double divisor;
    bool reported;
  };
  const Case cases[] = {
      {2, 2, false},        {kEps, kEps, false},  {0, kEps, true}, {-0.0, kEps, true},
      {1e-17, kEps, true},  {-1e-17, kEps, true}, {-2, -2, true},  {std::nextafter(kEps, 0.0), kEps, true},
      {-kEps, -kEps, true},
  };
  for (const Case& c : cases) {
    sink::Clear();
    const GBoreLine expected = WithLengths(kLine, 5 / c.divisor, -3 / c.divisor, 0.7 / c.divisor);
    EXPECT_TRUE(SameBoreLine(kLine / c.s, expected)) << c.s;
    GBoreLine inPlace = kLine;
    EXPECT_EQ(&(inPlace /= c.s), &inPlace);
    EXPECT_TRUE(SameBoreLine(inPlace, expected)) << c.s;
    if (c.reported)
      EXPECT_THAT(sink::Messages(),
                  ElementsAre("GBoreLine: trying to divide by value <= 0.0", "GBoreLine: scalar < tol"))
          << c.s;
    else
      EXPECT_THAT(sink::Messages(), IsEmpty()) << c.s;
  }
  // Divided, not multiplied by the reciprocal: 5 / 3 and 5 * (1 / 3) differ in the last bit.
  EXPECT_TRUE(SameBits((kLine / 3).m_front, 5.0 / 3));
  EXPECT_FALSE(SameBits(5.0 / 3, 5 * (1.0 / 3)));
  EXPECT_TRUE(SameBits((kLine / 0.0).m_front, 5 / 2.220446049250313e-16));
}

// The quarter turn: p x M = (-y, x, z) and M x p = (y, -x, z). A matrix never changes the limits or the radius.
TEST_F(BoreLineMappingTest, MatrixMapsThePointAndTheDirection) {
  const GBoreLine line = {{1, 2, 3}, {1, 0, 0}, 4, -2, 0.5};
  EXPECT_TRUE(SameBoreLine(line * canon::kQuarterTurnZ, GBoreLine{{-2, 1, 3}, {0, 1, 0}, 4, -2, 0.5}));
  EXPECT_TRUE(SameBoreLine(canon::kQuarterTurnZ * line, GBoreLine{{2, -1, 3}, {0, -1, 0}, 4, -2, 0.5}));
  GBoreLine inPlace = line;
  EXPECT_EQ(&(inPlace *= canon::kQuarterTurnZ), &inPlace);
  EXPECT_TRUE(SameBoreLine(inPlace, line * canon::kQuarterTurnZ));
  // A scaling matrix moves the point and leaves the lengths; the direction is normalised again.
  const GMatrix doubling = {{2, 0, 0, 0, 2, 0, 0, 0, 2}};
  EXPECT_TRUE(SameBoreLine(line * doubling, GBoreLine{{2, 4, 6}, {1, 0, 0}, 4, -2, 0.5}));
  // The distinct matrix: the row form takes columns, the column form rows.
  const GBoreLine unit = {{1, 1, 1}, {0, 0, 1}, 1, 0, 0};
  const GBoreLine rows = unit * canon::kDistinctMatrix;
  EXPECT_TRUE(SameXyz(rows.m_point, GPosition{26, 33, 41}));
  EXPECT_TRUE(SameXyz(rows.m_direction, BuildUnitVector(17, 19, 23)));
  const GBoreLine columns = canon::kDistinctMatrix * unit;
  EXPECT_TRUE(SameXyz(columns.m_point, GPosition{10, 31, 59}));
  EXPECT_TRUE(SameXyz(columns.m_direction, BuildUnitVector(5, 13, 23)));
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// The point as a position, the direction by the matrix alone, the lengths times the scale factor.
TEST_F(BoreLineMappingTest, TransformationMapsEveryField) {
  GTransf t = canon::kQuarterTurnZTransf;
  t.m_scaling = 2;
  t.m_translation = {10, 0, 0};
  const GBoreLine line = {{1, 2, 3}, {1, 0, 0}, 4, -2, 0.5};
  const GBoreLine expected = {{-4 + 10, 2, 6}, {0, 1, 0}, 8, -4, 1};
  EXPECT_TRUE(SameBoreLine(line * t, expected));
  GBoreLine inPlace = line;
  EXPECT_EQ(&(inPlace *= t), &inPlace);
  EXPECT_TRUE(SameBoreLine(inPlace, expected));
  // A negative factor is applied as it is: the limits change sides and the radius its sign.
  t = canon::kIdentityTransf;
  t.m_scaling = -1;
  EXPECT_TRUE(SameBoreLine(line * t, GBoreLine{{-1, -2, -3}, {1, 0, 0}, -4, 2, -0.5}));
  EXPECT_THAT(sink::Messages(), IsEmpty());
  // The direction's mapping reports a sheared transformation, once per mapping.
  t.m_hasShear = 1;
  (void)(line * t);
  inPlace = line;
  inPlace *= t;
  EXPECT_THAT(sink::Messages(), ElementsAre("GUnitVector: multiplying by trans, trans has Shear",
                                            "GUnitVector: multiplying by trans, trans has Shear"));
}

// Along x through the origin from -10 to 10: the end on the negative side moves onto the plane.
TEST_F(BoreLineMappingTest, ClipMovesTheEndOnTheNegativeSide) {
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
TEST_F(BoreLineMappingTest, ClipCountsEndsWithinHalfTheToleranceAsOnThePlane) {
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

TEST_F(BoreLineMappingTest, ClipOfANullBoreLineOrByAZeroNormal) {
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
TEST_F(BoreLineMappingTest, ClipOfALineParallelToThePlaneKeepsItOnItsPointsSide) {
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
