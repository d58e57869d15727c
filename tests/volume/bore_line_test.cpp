// GBoreLine: builders, the null line, evaluation, containment, equality, open ends and translation.
#include <cmath>

#include "support/box_assertions.h"
#include "support/canonical_values.h"
#include "support/kernel_test.h"

using ::testing::IsEmpty;

namespace {

constexpr GBoreLine kAlongX = canon::kBoreLineAlongX;

class BoreLineTest : public KernelTest {};

TEST_F(BoreLineTest, BuildersFillTheFields) {
  const GUnitVector d = BuildUnitVector(1, 2, 3);
  const GBoreLine open = BuildBoreLine(GPosition{1, 2, 3}, d);
  EXPECT_TRUE(SameBoreLine(open, GBoreLine{{1, 2, 3}, d, 1e30, -1e30, 1e-06}));
  EXPECT_EQ(open.IsInfinite(), 1);
  // The radius is the distance tolerance at the time of the call.
  SetTolerances(1e-10, 1e-05, 0.001);
  EXPECT_EQ(BuildBoreLine(GPosition{1, 2, 3}, d).m_radius, 1e-05);
  // The five-argument builder tests nothing: limits in the wrong order and a negative radius stay.
  EXPECT_TRUE(SameBoreLine(BuildBoreLine(GPosition{1, 2, 3}, d, -1, 4, -0.5), GBoreLine{{1, 2, 3}, d, -1, 4, -0.5}));
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

TEST_F(BoreLineTest, NullBoreLine) {
  EXPECT_EQ(BuildBoreLine(GPosition{0, 0, 0}, canon::kUnitX).IsNull(), 1);
  // Equal within the tolerances counts.
  EXPECT_EQ(BuildBoreLine(GPosition{5e-07, 0, 0}, canon::kUnitX, 1e30, -1e30, 1.5e-06).IsNull(), 1);
  // Radius 0 is the tolerance away from the null bore line's radius, which is not less than it.
  EXPECT_EQ(BuildBoreLine(GPosition{0, 0, 0}, canon::kUnitX, 1e30, -1e30, 0).IsNull(), 0);
  EXPECT_EQ(BuildBoreLine(GPosition{0, 0, 0}, canon::kUnitY).IsNull(), 0);
  EXPECT_EQ(BuildBoreLine(GPosition{0, 0, 0}, canon::kUnitX, 1e30, 0, 1e-06).IsNull(), 0);
  EXPECT_EQ(kAlongX.IsNull(), 0);
}

TEST_F(BoreLineTest, Evaluation) {
  const GBoreLine line = BuildBoreLine(GPosition{1, 2, 3}, BuildUnitVector(3, 0, 4), 5, -5, 1);
  EXPECT_TRUE(SameXyz(line.Evaluate(2.0), GPosition{1 + 2 * 0.6000000000000001, 2, 3 + 2 * 0.8}));
  EXPECT_TRUE(SameXyz(line.Evaluate(0.0), line.m_point));
  EXPECT_EQ(line.Evaluate(GPosition{1, 2, 3}), 0);
  // The foot of a point off the line: only the component along the direction counts.
  EXPECT_EQ(line.Evaluate(GPosition{1 + 3, 2 + 7, 3 + 4}), 3 * 0.6000000000000001 + 4 * 0.8);
  EXPECT_EQ(kAlongX.Evaluate(GPosition{-2.5, 9, 9}), -2.5);
}

// No tolerance: the ends and the radius are inclusive, exactly.
TEST_F(BoreLineTest, PositionContainment) {
  const GBoreLine line = BuildBoreLine(GPosition{0, 0, 0}, canon::kUnitX, 2, -1, 0.5);
  struct Case {
    GPosition p;
    int inside;
  };
  const Case cases[] = {
      {{0, 0, 0}, 1},
      {{2, 0.5, 0}, 1},  // at the front end, at the radius
      {{-1, 0, -0.5}, 1},
      {{0.5, -0.5, 0}, 1},
      {{std::nextafter(2.0, 3.0), 0, 0}, 0},
      {{std::nextafter(-1.0, -2.0), 0, 0}, 0},
      {{0, std::nextafter(0.5, 1.0), 0}, 0},
      {{1, 0.36, 0.36}, 0},  // 0.509 from the axis
      {{NAN, 0, 0}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(line >> c.p, c.inside) << c.p.m_x << " " << c.p.m_y << " " << c.p.m_z;
  // A slanted line: (1, 0, 0) off its point is perpendicular to it, at the distance 1.
  const GBoreLine slanted = BuildBoreLine(GPosition{1, 1, 1}, BuildUnitVector(0, 0.6, 0.8), 10, 0, 1);
  EXPECT_EQ((slanted >> GPosition{2, 1, 1}), 1);
  EXPECT_EQ((slanted >> GPosition{2.001, 1, 1}), 0);
}

TEST_F(BoreLineTest, ParameterContainment) {
  EXPECT_EQ(kAlongX >> -10.0, 1);
  EXPECT_EQ(kAlongX >> 10.0, 1);
  EXPECT_EQ(kAlongX >> 0.0, 1);
  EXPECT_EQ(kAlongX >> std::nextafter(10.0, 11.0), 0);
  EXPECT_EQ(kAlongX >> std::nextafter(-10.0, -11.0), 0);
  EXPECT_EQ(kAlongX >> NAN, 0);
  const GBoreLine reversed = BuildBoreLine(GPosition{0, 0, 0}, canon::kUnitX, -1, 1, 0);
  EXPECT_EQ(reversed >> 0.0, 0);
}

// The point within the distance tolerance (boundary included), the direction within the relative tolerance, the
// limits and the radius each less than the distance tolerance apart.
TEST_F(BoreLineTest, Equality) {
  const GBoreLine line = BuildBoreLine(GPosition{0, 0, 0}, canon::kUnitX, 0, 0, 0);
  const auto with = [&line](auto change) {
    GBoreLine other = line;
    change(other);
    return line.IsEqual(other);
  };
  EXPECT_EQ(with([](GBoreLine&) {}), 1);
  EXPECT_EQ(with([](GBoreLine& l) { l.m_point = {0, 1e-06, 0}; }), 1);
  EXPECT_EQ(with([](GBoreLine& l) { l.m_point = {0, 1.1e-06, 0}; }), 0);
  EXPECT_EQ(with([](GBoreLine& l) { l.m_direction = {1, 1e-10, 0}; }), 1);
  EXPECT_EQ(with([](GBoreLine& l) { l.m_direction = {1, 1.1e-10, 0}; }), 0);
  for (double GBoreLine::*field : {&GBoreLine::m_front, &GBoreLine::m_back, &GBoreLine::m_radius}) {
    EXPECT_EQ(with([field](GBoreLine& l) { l.*field = 9e-07; }), 1);
    EXPECT_EQ(with([field](GBoreLine& l) { l.*field = 1e-06; }), 0);
    EXPECT_EQ(with([field](GBoreLine& l) { l.*field = -1e-06; }), 0);
    EXPECT_EQ(with([field](GBoreLine& l) { l.*field = NAN; }), 0);
  }
}

TEST_F(BoreLineTest, OpenEnds) {
  EXPECT_EQ(kAlongX.IsInfinite(), 0);
  GBoreLine line = kAlongX;
  line.m_front = 1e30;
  EXPECT_EQ(line.IsInfinite(), 1);
  line = kAlongX;
  line.m_back = -2e30;
  EXPECT_EQ(line.IsInfinite(), 1);
  line.m_back = std::nextafter(-1e30, 0.0);
  EXPECT_EQ(line.IsInfinite(), 0);
  line = BuildBoreLine(GPosition{1, 2, 3}, canon::kUnitZ, 4, 3, 0.25);
  line.MakeInfinite();
  EXPECT_TRUE(SameBoreLine(line, GBoreLine{{1, 2, 3}, canon::kUnitZ, 1e30, -1e30, 0.25}));
}

TEST_F(BoreLineTest, TranslationMovesThePointOnly) {
  const GBoreLine line = BuildBoreLine(GPosition{1, 2, 3}, canon::kUnitZ, 4, -3, 0.25);
  const GBoreLine moved = {{1.5, 1, 13}, canon::kUnitZ, 4, -3, 0.25};
  const GVector v = {0.5, -1, 10};
  EXPECT_TRUE(SameBoreLine(line + v, moved));
  EXPECT_TRUE(SameBoreLine(moved - v, line));
  GBoreLine inPlace = line;
  EXPECT_EQ(&(inPlace += v), &inPlace);
  EXPECT_TRUE(SameBoreLine(inPlace, moved));
  EXPECT_EQ(&(inPlace -= v), &inPlace);
  EXPECT_TRUE(SameBoreLine(inPlace, line));
}

}  // namespace
