// GBox2d: builders, the null test, equality, containment, overlap, distance, intersection, union and conversions.
#include <climits>
#include <cmath>

#include "support/box_assertions.h"
#include "support/canonical_values.h"
#include "support/kernel_test.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr GBox2d kUnitSquare = canon::kUnitBox2d;
// Its low corner is (1e30, 1e30) and its high corner (-1e30, -1e30), as the translation test below
// relies on.
constexpr GBox2d kNullBox2d = canon::kNullBox2d;

// The tests count on starting with an empty sink and a distance tolerance of 1e-06; the limits
// below are written for that value.
class Box2dTest : public KernelTest {};

TEST_F(Box2dTest, BuildersGiveTheExactBoundingBox) {
  EXPECT_TRUE(SameBox2d(BuildBox2d(3.0, 4.0, 1.0, 2.0), GBox2d{{1, 2}, {3, 4}}));
  EXPECT_TRUE(SameBox2d(BuildBox2d(GPosition2d{1, 4}, GPosition2d{3, 2}), GBox2d{{1, 2}, {3, 4}}));
  EXPECT_TRUE(SameBox2d(BuildBox2d(3.0, 4.0), GBox2d{{3, 4}, {3, 4}}));
  // The integer argument is ignored.
  EXPECT_TRUE(SameBox2d(BuildBox2d(GPosition2d{1, 2}, 7), GBox2d{{1, 2}, {1, 2}}));
  EXPECT_TRUE(SameBox2d(BuildBox2d(GPosition2d{1, 2}, 0), GBox2d{{1, 2}, {1, 2}}));
  // The extremes come from different points: x from the second and third, y from the third and
  // second. The 1e-9 lies far below the distance tolerance, so it shows that bounds are not
  // rounded to it.
  GPosition2d points[] = {{0, 5}, {-1, 7 + 1e-9}, {3, -2}, {2, 6}};
  EXPECT_TRUE(SameBox2d(BuildBox2d(4, points), GBox2d{{-1, -2}, {3, 7 + 1e-9}}));
  EXPECT_TRUE(SameBox2d(BuildBox2d(1, points), GBox2d{{0, 5}, {0, 5}}));
  EXPECT_TRUE(SameXy(points[1], GPosition2d{-1, 7 + 1e-9}));  // only read
  EXPECT_THAT(sink::Messages(), IsEmpty());
  EXPECT_TRUE(SameBox2d(BuildBox2d(0, points), kNullBox2d));
  // With a count of 0 the array may be a null pointer; the call still reports and gives the null
  // box.
  EXPECT_TRUE(SameBox2d(BuildBox2d(0, nullptr), kNullBox2d));
  // Not the 3D box's wording.
  EXPECT_THAT(sink::Messages(),
              ElementsAre("GBox2d: can't build a box with 0 points", "GBox2d: can't build a box with 0 points"));
}

// Null when m_low - tol >= m_high on x or y: a point box is not null, nor a box inverted by less than the distance
// tolerance; inverted by exactly the tolerance, it is.
TEST_F(Box2dTest, NullTestUsesTheDistanceToleranceOnEachAxis) {
  EXPECT_EQ(kNullBox2d.IsNull(), 1);
  EXPECT_EQ(canon::kInfiniteBox2d.IsNull(), 0);
  EXPECT_EQ(BuildBox2d(1.0, 2.0).IsNull(), 0);
  for (int axis = 0; axis < 2; ++axis) {
    GBox2d box = {{0, 0}, {0, 0}};
    // 5e-07 - 1e-06 is below 0, so the box is not null; with 1e-06 the difference is exactly 0 and
    // the inclusive comparison makes it null.
    box.m_low[axis] = 5e-07;
    EXPECT_EQ(box.IsNull(), 0) << axis;
    box.m_low[axis] = 1e-06;
    EXPECT_EQ(box.IsNull(), 1) << axis;
  }
  const GBox2d inverted = {{0, 5e-06}, {0, 0}};
  EXPECT_EQ(inverted.IsNull(), 1);
  // The same box, inverted by 5e-06, stops being null once the tolerance is 1e-05, so nullness is
  // not a fixed property of the stored corners.
  SetTolerances(1e-10, 1e-05, 0.001);
  EXPECT_EQ(inverted.IsNull(), 0);
}

TEST_F(Box2dTest, EqualityAndCornersAndIndex) {
  const GBox2d point = {{0, 0}, {0, 0}};
  EXPECT_EQ(point.IsEqual(GBox2d{{1e-06, 0}, {0, -1e-06}}), 1);
  EXPECT_EQ(point.IsEqual(GBox2d{{0, 0}, {1.1e-06, 0}}), 0);
  // Corners are compared by their distance, not axis by axis: 8e-07 on both axes is about 1.13e-06
  // apart, over the tolerance, though either difference alone would pass.
  EXPECT_EQ(point.IsEqual(GBox2d{{8e-07, 8e-07}, {0, 0}}), 0);
  GPosition2d corners[5];
  corners[4] = {-7, -7};
  const GBox2d box = {{1, 2}, {3, 4}};
  box.GiveCorners(corners);
  // The order runs round the box from the low corner, x first, so neighbours in the array share an
  // edge.
  const GPosition2d expected[4] = {{1, 2}, {3, 2}, {3, 4}, {1, 4}};
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(SameXy(corners[i], expected[i])) << i;
  EXPECT_TRUE(SameXy(corners[4], GPosition2d{-7, -7}));  // nothing beyond the fourth
  GBox2d indexed = box;
  const GBox2d& constIndexed = indexed;
  EXPECT_EQ(&indexed[0], &indexed.m_low);
  EXPECT_EQ(&constIndexed[1], &indexed.m_high);
  EXPECT_THAT(sink::Messages(), IsEmpty());
  // An index above 1 is reported and then refers to the high corner, in the const and the writable
  // form alike, so the assignment through index 2 below overwrites m_high.
  EXPECT_EQ(&constIndexed[UINT_MAX], &indexed.m_high);
  indexed[2] = {9, 9};
  EXPECT_TRUE(SameBox2d(indexed, GBox2d{{1, 2}, {9, 9}}));
  EXPECT_THAT(sink::Messages(), ElementsAre("GBox2d: index out of range", "GBox2d: index out of range"));
}

// Unlike the 3D box, the widened bounds do not count: e = 1e-06 / sqrt(2), and p = high + e is outside while the
// largest double below it is inside, on either side of either axis. The unwidened edge is inside.
TEST_F(Box2dTest, PositionContainmentIsStrict) {
  const double e = 1e-06 / 1.4142135623730951;
  for (int axis = 0; axis < 2; ++axis) {
    const auto at = [axis](double c) {
      GPosition2d p = {0.5, 0.5};
      // The other coordinate stays at 0.5, well inside, so the axis under test alone decides.
      p[axis] = c;
      return p;
    };
    EXPECT_EQ(kUnitSquare >> at(1 + e), 0) << axis;
    EXPECT_EQ(kUnitSquare >> at(std::nextafter(1 + e, 0.0)), 1) << axis;
    EXPECT_EQ(kUnitSquare >> at(0 - e), 0) << axis;
    EXPECT_EQ(kUnitSquare >> at(std::nextafter(0 - e, 1.0)), 1) << axis;
    EXPECT_EQ(kUnitSquare >> at(1), 1) << axis;
    EXPECT_EQ(kUnitSquare >> at(1 + 7e-07), 1) << axis;
    // e is about 7.07e-07, so 7e-07 beyond the edge is still inside and 8e-07 is not.
    EXPECT_EQ(kUnitSquare >> at(1 + 8e-07), 0) << axis;
    EXPECT_EQ(at(-7e-07) << kUnitSquare, 1) << axis;
    EXPECT_EQ(at(-8e-07) << kUnitSquare, 0) << axis;
    // Ordered comparisons with NaN are false, so a containment test has to require them to hold
    // rather than look for one that shows the point outside.
    EXPECT_EQ(kUnitSquare >> at(NAN), 0) << axis;
  }
  // The two far points are the null box's own corners, and even they are not contained.
  for (const GPosition2d& p : {GPosition2d{0, 0}, GPosition2d{1e30, 1e30}, GPosition2d{-1e30, -1e30}})
    EXPECT_EQ(kNullBox2d >> p, 0);
}

TEST_F(Box2dTest, BoxContainmentTestsBothCorners) {
  // The high y passes the edge by 5e-07, less than e, so the corner still counts as inside.
  const GBox2d inside = {{0.25, 0.25}, {0.75, 1 + 5e-07}};
  EXPECT_EQ(kUnitSquare >> inside, 1);
  EXPECT_EQ(inside << kUnitSquare, 1);
  EXPECT_EQ(inside >> kUnitSquare, 0);
  EXPECT_EQ(kUnitSquare << inside, 0);
  EXPECT_EQ((kUnitSquare >> GBox2d{{0.5, 0.5}, {1.5, 1}}), 0);  // only the high corner is outside
  EXPECT_EQ((kUnitSquare >> GBox2d{{0.5, -0.5}, {1, 1}}), 0);   // only the low corner is outside
  const double e = 1e-06 / 1.4142135623730951;
  EXPECT_EQ((kUnitSquare >> GBox2d{{0, 0}, {1 + e, 1}}), 0);  // strict here too
}

// The smaller high + tol must exceed the larger low on both axes, strictly; tol is the caller's.
TEST_F(Box2dTest, OverlapTestWithTheCallersTolerance) {
  struct Case {
    GBox2d other;
    double tol;
    int meets;
  };
  // Worked on y for the third and fourth cases: 1 + 0.5 > 1.5 fails, 1 + 0.625 > 1.5 holds. The
  // null box fails because -1e30 + 1 stays far below 1e30.
  const Case cases[] = {
      {{{1, 0}, {2, 1}}, 0, 0},     {{{1, 0}, {2, 1}}, 1e-15, 1},
      {{{0, 1.5}, {1, 2}}, 0.5, 0}, {{{0, 1.5}, {1, 2}}, 0.625, 1},
      {{{-3, 0}, {-2, 1}}, 2, 0},   {{{-3, 0}, {-2, 1}}, 2.5, 1},
      {kNullBox2d, 1, 0},
  };
  for (const Case& c : cases) {
    GBox2d self = kUnitSquare;
    GBox2d other = c.other;
    EXPECT_EQ(self.IsIntersectTol(other, c.tol), c.meets) << other << " tol " << c.tol;
    EXPECT_EQ(other.IsIntersectTol(self, c.tol), c.meets) << other << " tol " << c.tol;
  }
}

// A gap counts in full once it exceeds the distance tolerance; a gap equal to it does not. [-1, 0]^2 and a box from
// 1e-06 on one axis: 1e-06 - tol > 0 and 1e-06 > 0 + tol both fail exactly.
TEST_F(Box2dTest, DistanceMeasuresTheGapsBeyondTheTolerance) {
  struct Case {
    GBox2d a, b;
    double distance;
  };
  // The first two pairs are 3 apart on x and 4 on y, which gives 5, with the other box once above
  // and once below. The last two show that the tolerance is not subtracted from a gap that counts.
  const Case cases[] = {
      {kUnitSquare, {{4, 5}, {5, 6}}, 5},
      {kUnitSquare, {{-6, -5}, {-3, -4}}, 5},
      {kUnitSquare, {{0.5, 0.5}, {2, 2}}, 0},
      {{{-1, -1}, {0, 0}}, {{1e-06, -1}, {2, 0}}, 0},
      {{{-1, -1}, {0, 0}}, {{-1, 1e-06}, {0, 2}}, 0},
      {{{-1, -1}, {0, 0}}, {{std::nextafter(1e-06, 1.0), -1}, {2, 0}}, std::nextafter(1e-06, 1.0)},
      {{{-1, -1}, {0, 0}}, {{-1, std::nextafter(1e-06, 1.0)}, {0, 2}}, std::nextafter(1e-06, 1.0)},
  };
  for (const Case& c : cases) {
    GBox2d a = c.a, b = c.b;
    EXPECT_TRUE(SameBits(a.Distance(b), c.distance)) << a << " to " << b;
    EXPECT_TRUE(SameBits(b.Distance(a), c.distance)) << b << " to " << a;
  }
}

TEST_F(Box2dTest, IntersectionMeetsInTheGapBelowTheTolerance) {
  struct Case {
    GBox2d a, b, expected;
  };
  // Touching boxes meet in a flat box. When the larger low passes the smaller high by less than
  // the tolerance, the two are exchanged: lows 0 and 1.0000005 with highs 1 and 2 give x from 1 to
  // 1.0000005, the gap itself. The infinite box changes nothing, and a null operand of either form
  // gives the canonical null box.
  const Case cases[] = {
      {kUnitSquare, {{0.5, -1}, {3, 0.5}}, {{0.5, 0}, {1, 0.5}}},
      {kUnitSquare, {{1, 0}, {2, 1}}, {{1, 0}, {1, 1}}},
      {kUnitSquare, {{1.0000005, 0}, {2, 1}}, {{1, 0}, {1.0000005, 1}}},
      {kUnitSquare, {{0, -5e-07}, {1, -1e-07}}, {{0, -1e-07}, {1, 0}}},
      {kUnitSquare, {{1.000001, 0}, {2, 1}}, kNullBox2d},
      {kUnitSquare, {{0, 2}, {1, 3}}, kNullBox2d},
      {kUnitSquare, canon::kInfiniteBox2d, kUnitSquare},
      {kUnitSquare, kNullBox2d, kNullBox2d},
      {canon::kInvertedBox2d, canon::kInfiniteBox2d, kNullBox2d},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(SameBox2d(c.a & c.b, c.expected)) << c.a << " & " << c.b;
    EXPECT_TRUE(SameBox2d(c.b & c.a, c.expected)) << c.b << " & " << c.a;
    GBox2d inPlace = c.a;
    EXPECT_EQ(&(inPlace &= c.b), &inPlace);
    EXPECT_TRUE(SameBox2d(inPlace, c.expected));
  }
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

TEST_F(Box2dTest, UnionIgnoresNullBoxes) {
  const GBox2d b = {{-1, 0.5}, {0.5, 3}};
  EXPECT_TRUE(SameBox2d(kUnitSquare | b, GBox2d{{-1, 0}, {1, 3}}));
  EXPECT_TRUE(SameBox2d(b | kUnitSquare, GBox2d{{-1, 0}, {1, 3}}));
  // Inverted on y by less than the tolerance, so it is not null; joined with a null box it must
  // come back with its corners still in this order.
  const GBox2d nearlyInverted = {{0, 1 + 5e-07}, {1, 1}};
  EXPECT_TRUE(SameBox2d(nearlyInverted | canon::kInvertedBox2d, nearlyInverted));
  EXPECT_TRUE(SameBox2d(kNullBox2d | nearlyInverted, nearlyInverted));
  // With nothing to keep on either side, the result is the canonical null box, not a copy of an
  // operand.
  EXPECT_TRUE(SameBox2d(canon::kInvertedBox2d | canon::kInvertedBox2d, kNullBox2d));
  GBox2d inPlace = canon::kInvertedBox2d;
  EXPECT_EQ(&(inPlace |= b), &inPlace);
  EXPECT_TRUE(SameBox2d(inPlace, b));
}

TEST_F(Box2dTest, TranslationMovesBothCorners) {
  GBox2d box = {{1, 2}, {4, 5}};
  EXPECT_EQ(&(box += GVector2d{0.5, -1}), &box);
  EXPECT_TRUE(SameBox2d(box, GBox2d{{1.5, 1}, {4.5, 4}}));
  EXPECT_EQ(&(box -= GVector2d{0.5, -1}), &box);
  EXPECT_TRUE(SameBox2d(box, GBox2d{{1, 2}, {4, 5}}));
  GBox2d null = kNullBox2d;
  null += GVector2d{1e30, 0};
  // Translation has no special case for null: 1e30 + 1e30 gives 2e30 and -1e30 + 1e30 gives 0. The
  // box stays null but is no longer the canonical one.
  EXPECT_TRUE(SameBox2d(null, GBox2d{{2e30, 1e30}, {0, -1e30}}));
}

// The x and y of both corners; a z beyond the distance tolerance (strict) on either corner is reported.
TEST_F(Box2dTest, ConversionsFromAndTo3D) {
  const char* const kMessage = "Convert2d: GBox z coordinate > distanceTolerance";
  // Both corners are beyond the tolerance, yet the call reports once, and x and y are converted
  // all the same.
  EXPECT_TRUE(SameBox2d((GBox{{0, 0, 0.5}, {1, 1, 0.5}}).Convert2d(), kUnitSquare));
  EXPECT_THAT(sink::Messages(), ElementsAre(kMessage));
  sink::Clear();
  EXPECT_TRUE(SameBox2d((GBox{{0, 0, 5e-07}, {1, 1, 0}}).Convert2d(), kUnitSquare));
  EXPECT_TRUE(SameBox2d((GBox{{0, 0, -1e-06}, {1, 1, 1e-06}}).Convert2d(), kUnitSquare));
  EXPECT_THAT(sink::Messages(), IsEmpty());
  EXPECT_TRUE(SameBox2d((GBox{{0, 0, 0}, {1, 1, std::nextafter(1e-06, 1.0)}}).Convert2d(), kUnitSquare));
  // The 3D null box is reported as well, which accounts for the second message expected below.
  EXPECT_TRUE(SameBox2d(canon::kNullBox.Convert2d(), kNullBox2d));
  EXPECT_THAT(sink::Messages(), ElementsAre(kMessage, kMessage));
  // Starts with other values so that the conversion has to overwrite all six coordinates, setting
  // both z to 0.
  GBox box = {{7, 7, 7}, {8, 8, 8}};
  box.Convert3d(kUnitSquare);
  EXPECT_TRUE(SameBox(box, GBox{{0, 0, 0}, {1, 1, 0}}));
  box.Convert3d(kNullBox2d);
  EXPECT_EQ(box.IsNull(), 1);
}

}  // namespace
