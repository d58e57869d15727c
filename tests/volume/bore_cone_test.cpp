// GBoreCone: the builder, the range and the mappings.
#include <cmath>
#include <random>

#include "support/box_assertions.h"
#include "support/canonical_values.h"
#include "support/kernel_test.h"
#include "support/mapped.h"
#include "support/random_geometry.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Along x through the origin, of radius 0.5 between the parameters 1 and 2, seen from (-1, 0, 0).
const GBoreCone kCone = {{{0, 0, 0}, {1, 0, 0}, 2, 1, 0.5}, {-1, 0, 0}};

class BoreConeTest : public KernelTest {};

TEST_F(BoreConeTest, BuildCopiesWithoutTests) {
  const GBoreLine odd = {{1, 2, 3}, {0, 0, 0}, -1, 1, -2};  // nothing about it is tested
  GBoreCone cone = {};
  long status = 2;
  BuildBoreCone(odd, GPosition{4, 5, 6}, cone, &status);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(SameBoreLine(cone.m_boreLine, odd));
  EXPECT_TRUE(SameXyz(cone.m_eyePoint, GPosition{4, 5, 6}));
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// The square of half-width 0.5 at the origin, seen from 1 behind it, is 2 and 3 times as wide at the back and the
// front limit.
TEST_F(BoreConeTest, Range) {
  EXPECT_TRUE(NearBox(BoreConeRange(kCone), GBox{{1, -1.5, -1.5}, {2, 1.5, 1.5}}, 1e-15));
  // A slanted line: the box is that of the eight crossings of the rays through the square's corners.
  // Seen from sqrt(2) behind the point, the section at the front limit 3 sqrt(2) is 4 times as wide; one side of the
  // square runs along z.
  const GBoreCone slanted = {{{1, 1, 1}, BuildUnitVector(1, 1, 0), 3 * std::sqrt(2.0), 0, 0.25}, {0, 0, 1}};
  const GBox range = BoreConeRange(slanted);
  EXPECT_NEAR(range.m_high.m_z, 1 + 0.25 * 4, 1e-14);
  EXPECT_NEAR(range.m_low.m_z, 1 - 0.25 * 4, 1e-14);
  EXPECT_NEAR(range.m_high.m_x, 1 + 3 + 0.25 * 4 / std::sqrt(2.0), 1e-14);
  EXPECT_THAT(sink::Messages(), IsEmpty());
  // An eye in the plane of the square sees it edge on: the rays never reach the limits.
  const GBoreCone edgeOn = {kCone.m_boreLine, {0, 3, 0}};
  EXPECT_TRUE(SameBox(BoreConeRange(edgeOn), canon::kInfiniteBox));
}

// With the eye on the line behind the point, and the point at or behind the back end, every section of the cone
// holds the cylinder's, so the cone's range holds the bore line's. (Off the line, or with the point ahead of the back
// end, the cone is narrower than the cylinder somewhere.)
TEST_F(BoreConeTest, RangeHoldsTheBoreLinesRange) {
  std::mt19937_64 engine(6502);
  for (int i = 0; i < 1000; ++i) {
    const GUnitVector d = random_geometry::Direction(engine);
    const GPosition p = random_geometry::Position(engine, 10);
    const double back = i % 4 == 0 ? 0.0 : random_geometry::Uniform(engine, 0, 5);
    const double front = back + random_geometry::Uniform(engine, 0, 5);
    const double behind = random_geometry::Uniform(engine, 0.1, 10);
    const GBoreLine line = BuildBoreLine(p, d, front, back, random_geometry::Uniform(engine, 0, 2));
    const GBoreCone cone = {line, line.Evaluate(-behind)};
    const GBox coneRange = BoreConeRange(cone);
    const GBox lineRange = BoreLineRange(line);
    const double slack = 1e-12 * (10 + front + behind);
    EXPECT_LE(coneRange.m_low.m_x, lineRange.m_low.m_x + slack) << i;
    EXPECT_LE(coneRange.m_low.m_y, lineRange.m_low.m_y + slack) << i;
    EXPECT_LE(coneRange.m_low.m_z, lineRange.m_low.m_z + slack) << i;
    EXPECT_GE(coneRange.m_high.m_x, lineRange.m_high.m_x - slack) << i;
    EXPECT_GE(coneRange.m_high.m_y, lineRange.m_high.m_y - slack) << i;
    EXPECT_GE(coneRange.m_high.m_z, lineRange.m_high.m_z - slack) << i;
  }
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

TEST_F(BoreConeTest, MappingByATransformation) {
  const GTransf t = RotateTransf(0.9, BuildUnitVector(0, 1, 1), GPosition{1, 0, 0}) * ScaleTransf(2);
  GBoreCone cone = kCone;
  EXPECT_EQ(&(cone *= t), &cone);
  EXPECT_TRUE(SameBoreLine(cone.m_boreLine, kCone.m_boreLine * t));
  EXPECT_TRUE(SameXyz(cone.m_eyePoint, Mapped(kCone.m_eyePoint, t)));
  EXPECT_EQ(cone.m_boreLine.m_radius, 1);
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// A matrix that decomposes maps as its transformation does; one that does not would turn the cone into the null
// transformation's image (all at the origin, of zero size): it is reported and the cone stays as it was.
TEST_F(BoreConeTest, MappingByA4x4) {
  const GTransf t = RotateTransf(-0.3, canon::kUnitZ, GPosition{0, 2, 0}) * ScaleTransf(0.5);
  G4x4 m;
  m = t;
  GTransf decomposed;
  ASSERT_EQ(ConvertG4x4ToGTransf(m, decomposed), 0);
  GBoreCone byMatrix = kCone, byTransf = kCone;
  EXPECT_EQ(&(byMatrix *= m), &byMatrix);
  byTransf *= decomposed;
  EXPECT_TRUE(SameBoreLine(byMatrix.m_boreLine, byTransf.m_boreLine));
  EXPECT_TRUE(SameXyz(byMatrix.m_eyePoint, byTransf.m_eyePoint));
  EXPECT_THAT(sink::Messages(), IsEmpty());
  G4x4 stretch;
  long status;
  Scale4x4(1, 1, 3, stretch, &status);
  for (const G4x4& refused : {stretch, canon::kZero4x4}) {
    sink::Clear();
    GBoreCone cone = kCone;
    EXPECT_EQ(&(cone *= refused), &cone);
    EXPECT_TRUE(SameBoreLine(cone.m_boreLine, kCone.m_boreLine));
    EXPECT_TRUE(SameXyz(cone.m_eyePoint, kCone.m_eyePoint));
    EXPECT_THAT(sink::Messages(), ElementsAre("GBoreCone: G4x4 is not a similarity transformation"));
  }
}

}  // namespace
