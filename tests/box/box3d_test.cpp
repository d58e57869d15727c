// GBox: builders, the null box, equality, overlap, distance, corners, containment, intersection, union, translation.
#include <climits>
#include <cmath>

#include "support/box_assertions.h"
#include "support/canonical_values.h"
#include "support/kernel_test.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr GBox kUnitBox = canon::kUnitBox;
constexpr GBox kNullBox = canon::kNullBox;

class BoxTest : public KernelTest {};

TEST_F(BoxTest, BuildersGiveTheExactBoundingBox) {
  EXPECT_TRUE(SameBox(BuildBox(5.0, 6.0, 7.0, 1.0, 2.0, 3.0), GBox{{1, 2, 3}, {5, 6, 7}}));
  EXPECT_TRUE(SameBox(BuildBox(GPosition{1, 6, 3}, GPosition{5, 2, 7}), GBox{{1, 2, 3}, {5, 6, 7}}));
  EXPECT_TRUE(SameBox(BuildBox(GPosition{1, 2, 3}), GBox{{1, 2, 3}, {1, 2, 3}}));
  // Each axis takes its bounds from different points; no tolerance merges 1 and 1 + 1e-9.
  GPosition points[] = {{0, 5, 1}, {-1, 7, 1 + 1e-9}, {3, -2, 1}, {2, 6, -4}};
  const GPosition copy[] = {points[0], points[1], points[2], points[3]};
  EXPECT_TRUE(SameBox(BuildBox(4, points), GBox{{-1, -2, -4}, {3, 7, 1 + 1e-9}}));
  EXPECT_TRUE(SameBox(BuildBox(1, points), GBox{{0, 5, 1}, {0, 5, 1}}));
  EXPECT_TRUE(SameBox(BuildBox(2, points), GBox{{-1, 5, 1}, {0, 7, 1 + 1e-9}}));
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(SameXyz(points[i], copy[i])) << i;
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

TEST_F(BoxTest, BuildingFromNoPointsGivesTheNullBox) {
  GPosition points[] = {{1, 2, 3}};
  EXPECT_TRUE(SameBox(BuildBox(0, points), kNullBox));
  EXPECT_TRUE(SameBox(BuildBox(0, nullptr), kNullBox));
  EXPECT_THAT(sink::Messages(), ElementsAre("GBox: can't build with 0 points", "GBox: can't build with 0 points"));
}

// Null when m_low - tol >= m_high on some axis: a point box is not null, nor a box inverted by less than the
// distance tolerance; inverted by exactly the tolerance, it is.
TEST_F(BoxTest, NullTestUsesTheDistanceToleranceOnEachAxis) {
  EXPECT_EQ(kNullBox.IsNull(), 1);
  EXPECT_EQ(canon::kInfiniteBox.IsNull(), 0);
  EXPECT_EQ(kUnitBox.IsNull(), 0);
  EXPECT_EQ(BuildBox(GPosition{1, 2, 3}).IsNull(), 0);
  for (int axis = 0; axis < 3; ++axis) {
    GBox box = {{0, 0, 0}, {0, 0, 0}};
    box.m_low[axis] = 5e-07;
    EXPECT_EQ(box.IsNull(), 0) << axis;
    box.m_low[axis] = 1e-06;
    EXPECT_EQ(box.IsNull(), 1) << axis;
  }
  // Decided afresh at each call from the current tolerance.
  const GBox inverted = {{5e-06, 0, 0}, {0, 0, 0}};
  EXPECT_EQ(inverted.IsNull(), 1);
  SetTolerances(1e-10, 1e-05, 0.001);
  EXPECT_EQ(inverted.IsNull(), 0);
  const GBox withNaN = {{NAN, 0, 0}, {1, 1, 1}};
  EXPECT_EQ(withNaN.IsNull(), 0);
}

// Each corner by GPosition::IsEqual: squared distance at most the squared distance tolerance.
TEST_F(BoxTest, EqualityComparesBothCornersWithinTheDistanceTolerance) {
  const GBox box = {{0, 0, 0}, {0, 0, 0}};
  EXPECT_EQ(box.IsEqual(GBox{{1e-06, 0, 0}, {0, 0, -1e-06}}), 1);
  EXPECT_EQ(box.IsEqual(GBox{{1.1e-06, 0, 0}, {0, 0, 0}}), 0);
  EXPECT_EQ(box.IsEqual(GBox{{0, 0, 0}, {0, 1.1e-06, 0}}), 0);
  EXPECT_EQ(box.IsEqual(GBox{{7e-07, 7e-07, 0}, {0, 0, 0}}), 1);
  EXPECT_EQ(box.IsEqual(GBox{{8e-07, 8e-07, 0}, {0, 0, 0}}), 0);  // 1.13e-06 apart along the diagonal
  EXPECT_EQ(kNullBox.IsEqual(kNullBox), 1);
}

// The smaller high + tol must exceed the larger low on every axis, strictly; tol is the caller's.
TEST_F(BoxTest, OverlapTestWithTheCallersTolerance) {
  struct Case {
    GBox other;
    double tol;
    int meets;
  };
  const Case cases[] = {
      {{{1, 0, 0}, {2, 1, 1}}, 0, 0},
      {{{1, 0, 0}, {2, 1, 1}}, 1e-15, 1},
      {{{0.5, 0.5, 0.5}, {3, 3, 3}}, 0, 1},
      {{{1.5, 0, 0}, {2, 1, 1}}, 0.5, 0},
      {{{1.5, 0, 0}, {2, 1, 1}}, 0.625, 1},
      {{{0, -3, 0}, {1, -2, 1}}, 1.5, 0},
      {{{0, 0, -3}, {1, 1, -1}}, 1.5, 1},
      {{{0, 0, 0}, {1, 1, 1}}, -0.5, 1},
      {{{0, 0, 0}, {1, 1, 1}}, -1, 0},
      {kNullBox, 1, 0},
      {kNullBox, 3e30, 1},
  };
  for (const Case& c : cases) {
    GBox self = kUnitBox;
    GBox other = c.other;
    EXPECT_EQ(self.IsIntersectTol(other, c.tol), c.meets) << other << " tol " << c.tol;
    EXPECT_EQ(other.IsIntersectTol(self, c.tol), c.meets) << other << " tol " << c.tol;
  }
}

// A gap counts in full once it exceeds the distance tolerance.
TEST_F(BoxTest, DistanceMeasuresTheGapsBeyondTheTolerance) {
  GBox unit = kUnitBox;
  struct Case {
    GBox other;
    double distance;
  };
  const Case cases[] = {
      {{{0.5, 0.5, 0.5}, {2, 2, 2}}, 0}, {{{4, 5, 0}, {6, 6, 1}}, 5},
      {{{-6, -5, 0}, {-3, -4, 1}}, 5},   {{{1 + 5e-07, 0, 0}, {2, 1, 1}}, 0},
      {{{-1, 0, 0}, {-5e-07, 1, 1}}, 0}, {{{1 + 2e-06, 0, 0}, {2, 1, 1}}, (1 + 2e-06) - 1},
      {{{0, 0, -2}, {1, 1, -1.5}}, 1.5}, {{{3, 3, 3}, {4, 4, 4}}, std::sqrt(12.0)},
  };
  for (const Case& c : cases) {
    GBox other = c.other;
    EXPECT_TRUE(SameBits(unit.Distance(other), c.distance)) << other;
    EXPECT_TRUE(SameBits(other.Distance(unit), c.distance)) << other;
  }
}

// A gap equal to the distance tolerance does not count, on any axis and from either side: between [-1, 0]^3 and a
// box from 1e-06 on one axis, 1e-06 - tol > 0 and 1e-06 > 0 + tol both fail exactly. One ulp more counts in full.
TEST_F(BoxTest, DistanceIgnoresAGapEqualToTheTolerance) {
  const GBox negative = {{-1, -1, -1}, {0, 0, 0}};
  const double beyond = std::nextafter(1e-06, 1.0);
  for (int axis = 0; axis < 3; ++axis) {
    for (double low : {1e-06, beyond}) {
      GBox a = negative;
      GBox b = negative;
      b.m_low[axis] = low;
      b.m_high[axis] = 2;
      const double expected = low == beyond ? beyond : 0.0;
      EXPECT_TRUE(SameBits(a.Distance(b), expected)) << axis << " " << low;
      EXPECT_TRUE(SameBits(b.Distance(a), expected)) << axis << " " << low;
    }
  }
}

TEST_F(BoxTest, CornersComeInCornerOrder) {
  const GBox box = {{1, 2, 3}, {4, 5, 6}};
  GPosition corners[9];
  corners[8] = {-7, -7, -7};
  box.GiveCorners(corners);
  const GPosition expected[8] = {{1, 2, 3}, {4, 2, 3}, {4, 5, 3}, {1, 5, 3},
                                 {1, 2, 6}, {4, 2, 6}, {4, 5, 6}, {1, 5, 6}};
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(SameXyz(corners[i], expected[i])) << i;
  EXPECT_TRUE(SameXyz(corners[8], GPosition{-7, -7, -7}));  // nothing beyond the eighth
}

TEST_F(BoxTest, IndexGivesTheCornersAndReportsOutOfRange) {
  GBox box = {{1, 2, 3}, {4, 5, 6}};
  const GBox& constBox = box;
  EXPECT_EQ(&box[0], &box.m_low);
  EXPECT_EQ(&box[1], &box.m_high);
  EXPECT_EQ(&constBox[0], &box.m_low);
  EXPECT_EQ(&constBox[1], &box.m_high);
  EXPECT_THAT(sink::Messages(), IsEmpty());
  for (unsigned int i : {2u, 7u, UINT_MAX}) {
    sink::Clear();
    EXPECT_EQ(&constBox[i], &box.m_high) << i;
    EXPECT_THAT(sink::Messages(), ElementsAre("GBox: index out of range")) << i;
  }
  sink::Clear();
  box[7] = {9, 9, 9};
  EXPECT_TRUE(SameBox(box, GBox{{1, 2, 3}, {9, 9, 9}}));
  EXPECT_THAT(sink::Messages(), ElementsAre("GBox: index out of range"));
}

// The box is widened by e = 1e-06 / sqrt(3) = 5.77e-07 on every side, the bounds included.
TEST_F(BoxTest, PositionContainmentWidensByTheToleranceOverSqrt3) {
  const double e = 1e-06 / 1.7320508075688772;
  struct Case {
    GPosition p;
    int inside;
  };
  const Case cases[] = {
      {{0.5, 0.5, 0.5}, 1},
      {{1 + 5e-07, 0.5, 0.5}, 1},
      {{1 + 6e-07, 0.5, 0.5}, 0},
      {{1 + e, 0.5, 0.5}, 1},
      {{std::nextafter(1 + e, 2.0), 0.5, 0.5}, 0},
      {{0 - e, 0.5, 0.5}, 1},
      {{std::nextafter(0 - e, -1.0), 0.5, 0.5}, 0},
      {{0.5, -6e-07, 0.5}, 0},
      {{0.5, 1 + 5e-07, 0.5}, 1},
      {{0.5, 0.5, 1 + 6e-07}, 0},
      {{0.5, 0.5, -5e-07}, 1},
      {{NAN, 0.5, 0.5}, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kUnitBox >> c.p, c.inside) << c.p.m_x << " " << c.p.m_y << " " << c.p.m_z;
    EXPECT_EQ(c.p << kUnitBox, c.inside);
  }
  // The null box contains nothing of moderate size, its sentinels included.
  for (const GPosition& p : {GPosition{0, 0, 0}, GPosition{1e30, 1e30, 1e30}, GPosition{-1e30, -1e30, -1e30}})
    EXPECT_EQ(kNullBox >> p, 0);
}

// The widened bounds themselves are inside (unlike the 2D box's), and the next double beyond them is not, on every
// side of every axis.
TEST_F(BoxTest, PositionContainmentBoundsOnEveryAxis) {
  const double e = 1e-06 / 1.7320508075688772;
  for (int axis = 0; axis < 3; ++axis) {
    const auto at = [axis](double c) {
      GPosition p = {0.5, 0.5, 0.5};
      p[axis] = c;
      return p;
    };
    EXPECT_EQ(kUnitBox >> at(1 + e), 1) << axis;
    EXPECT_EQ(kUnitBox >> at(std::nextafter(1 + e, 2.0)), 0) << axis;
    EXPECT_EQ(kUnitBox >> at(0 - e), 1) << axis;
    EXPECT_EQ(kUnitBox >> at(std::nextafter(0 - e, -1.0)), 0) << axis;
    EXPECT_EQ(at(1 + e) << kUnitBox, 1) << axis;
    EXPECT_EQ(at(std::nextafter(0 - e, -1.0)) << kUnitBox, 0) << axis;
    GBox reaching = kUnitBox;
    reaching.m_high[axis] = 1 + e;
    EXPECT_EQ(kUnitBox >> reaching, 1) << axis;
    reaching.m_low[axis] = std::nextafter(0 - e, -1.0);
    EXPECT_EQ(kUnitBox >> reaching, 0) << axis;
  }
}

TEST_F(BoxTest, BoxContainmentTestsBothCorners) {
  const GBox slightlyLarger = {{-5e-07, 0, 0}, {1, 1, 1 + 5e-07}};
  EXPECT_EQ(kUnitBox >> slightlyLarger, 1);
  EXPECT_EQ(slightlyLarger << kUnitBox, 1);
  const GBox inside = {{0.25, 0.25, 0.25}, {0.75, 0.75, 0.75}};
  EXPECT_EQ(kUnitBox >> inside, 1);
  EXPECT_EQ(inside >> kUnitBox, 0);
  EXPECT_EQ(inside << kUnitBox, 1);
  EXPECT_EQ(kUnitBox << inside, 0);
  EXPECT_EQ((kUnitBox >> GBox{{0.5, 0.5, 0.5}, {1.5, 1, 1}}), 0);  // only the high corner is outside
  EXPECT_EQ((kUnitBox >> GBox{{-0.5, 0.5, 0.5}, {1, 1, 1}}), 0);   // only the low corner is outside
}

TEST_F(BoxTest, IntersectionMeetsInTheGapBelowTheTolerance) {
  struct Case {
    GBox a, b, expected;
  };
  const Case cases[] = {
      {kUnitBox, {{0.5, -1, 0.25}, {3, 0.5, 0.75}}, {{0.5, 0, 0.25}, {1, 0.5, 0.75}}},
      {kUnitBox, {{1, 0, 0}, {2, 1, 1}}, {{1, 0, 0}, {1, 1, 1}}},
      // Apart by less than the tolerance: the gap itself, low and high in increasing order.
      {kUnitBox, {{1.0000005, 0, 0}, {2, 1, 1}}, {{1, 0, 0}, {1.0000005, 1, 1}}},
      {kUnitBox, {{0, 0, -5e-07}, {1, 1, -1e-07}}, {{0, 0, -1e-07}, {1, 1, 0}}},
      {kUnitBox, {{1.000001, 0, 0}, {2, 1, 1}}, kNullBox},
      {kUnitBox, {{0, 0, 2}, {1, 1, 3}}, kNullBox},
      {kUnitBox, kUnitBox, kUnitBox},
      {kUnitBox, canon::kInfiniteBox, kUnitBox},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(SameBox(c.a & c.b, c.expected)) << c.a << " & " << c.b;
    EXPECT_TRUE(SameBox(c.b & c.a, c.expected)) << c.b << " & " << c.a;
    GBox inPlace = c.a;
    EXPECT_EQ(&(inPlace &= c.b), &inPlace);
    EXPECT_TRUE(SameBox(inPlace, c.expected));
  }
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// A null operand gives the canonical null box, whatever its values, even when its sentinels would overlap.
TEST_F(BoxTest, IntersectionWithANullBoxIsTheCanonicalNullBox) {
  for (const GBox& null : {kNullBox, canon::kInvertedBox, GBox{{-1e30, -1e30, 5}, {1e30, 1e30, 4}}}) {
    EXPECT_TRUE(SameBox(kUnitBox & null, kNullBox)) << null;
    EXPECT_TRUE(SameBox(null & canon::kInfiniteBox, kNullBox)) << null;
    EXPECT_TRUE(SameBox(null & null, kNullBox)) << null;
  }
}

TEST_F(BoxTest, UnionIgnoresNullBoxes) {
  const GBox a = {{0, 0, 0}, {1, 1, 1}};
  const GBox b = {{-1, 0.5, 2}, {0.5, 3, 4}};
  EXPECT_TRUE(SameBox(a | b, GBox{{-1, 0, 0}, {1, 3, 4}}));
  EXPECT_TRUE(SameBox(b | a, GBox{{-1, 0, 0}, {1, 3, 4}}));
  // A box inverted by less than the tolerance is not null and is copied unchanged.
  const GBox nearlyInverted = {{1 + 5e-07, 0, 0}, {1, 1, 1}};
  for (const GBox& null : {kNullBox, canon::kInvertedBox}) {
    EXPECT_TRUE(SameBox(nearlyInverted | null, nearlyInverted)) << null;
    EXPECT_TRUE(SameBox(null | nearlyInverted, nearlyInverted)) << null;
    EXPECT_TRUE(SameBox(null | canon::kInvertedBox, kNullBox)) << null;
  }
  GBox inPlace = canon::kInvertedBox;
  EXPECT_EQ(&(inPlace |= canon::kInvertedBox), &inPlace);
  EXPECT_TRUE(SameBox(inPlace, kNullBox));
  inPlace |= b;
  EXPECT_TRUE(SameBox(inPlace, b));
  inPlace |= a;
  EXPECT_TRUE(SameBox(inPlace, GBox{{-1, 0, 0}, {1, 3, 4}}));
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// Both corners move; a null box moves like any other.
TEST_F(BoxTest, TranslationMovesBothCorners) {
  GBox box = {{1, 2, 3}, {4, 5, 6}};
  EXPECT_EQ(&(box += GVector{0.5, -1, 10}), &box);
  EXPECT_TRUE(SameBox(box, GBox{{1.5, 1, 13}, {4.5, 4, 16}}));
  EXPECT_EQ(&(box -= GVector{0.5, -1, 10}), &box);
  EXPECT_TRUE(SameBox(box, GBox{{1, 2, 3}, {4, 5, 6}}));
  GBox null = kNullBox;
  null += GVector{1e30, 0, 0};
  EXPECT_TRUE(SameBox(null, GBox{{2e30, 1e30, 1e30}, {0, -1e30, -1e30}}));
  EXPECT_EQ(null.IsNull(), 1);
}

}  // namespace
