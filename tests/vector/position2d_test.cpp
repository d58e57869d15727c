// GPosition2d: elements, homogeneous readings, mappings, distance, interpolation, equality and the null test.
#include <cmath>
#include <limits>

#include "support/canonical_values.h"
#include "support/kernel_test.h"
#include "support/mapped.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr const char* kZeroWeight = "GPosition2d: in multiplying G4x4, trying to divide by 0.0";

class Position2dTest : public KernelTest {};

TEST_F(Position2dTest, ElementAccess) {
  GPosition2d p = {1, 2};
  const GPosition2d& cp = p;
  EXPECT_EQ(cp[0], 1);
  EXPECT_EQ(cp[1], 2);
  EXPECT_THAT(sink::Messages(), IsEmpty());
  EXPECT_EQ(cp[5], 2);
  p[5] = 9;
  EXPECT_TRUE(SameXy(p, GPosition2d{1, 9}));
  EXPECT_THAT(sink::Messages(), ElementsAre("GPosition2d: index out of bounds", "GPosition2d: index out of bounds"));
}

// The position is (x, y, 0) without its z terms: the elements that z or the z output would read are NaN here and
// must not reach the result.
TEST_F(Position2dTest, HomogeneousReadings) {
  G4x4 m;
  for (int k = 0; k < 16; ++k) m.m_matrix[k] = k + 1;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (int k : {2, 6, 8, 9, 10, 11, 14}) m.m_matrix[k] = nan;
  const GPosition2d p = {1, -1};
  // column: w = 4 - 8 + 16 = 12; x = 1 - 5 + 13, y = 2 - 6 + 14
  const GPosition2d column = {9 * (1.0 / 12), 10 * (1.0 / 12)};
  EXPECT_TRUE(SameXy(m * p, column));
  // row: w = 13 - 14 + 16 = 15; x = 1 - 2 + 4, y = 5 - 6 + 8
  EXPECT_TRUE(SameXy(p * m, GPosition2d{3 * (1.0 / 15), 7 * (1.0 / 15)}));
  EXPECT_TRUE(SameXy(Mapped(p, m), column));  // in place: the column reading
  EXPECT_THAT(sink::Messages(), IsEmpty());
  m.m_matrix[15] = -12;  // w = 4 + 8 - 12 = 0 for (1, 1) in the column reading
  EXPECT_TRUE(SameXy(m * GPosition2d{1, 1}, GPosition2d{(1 + 5 + 13) * 1e30, (2 + 6 + 14) * 1e30}));
  EXPECT_THAT(sink::Messages(), ElementsAre(kZeroWeight));
}

// The row product reads the matrix's columns, the column product its rows.
TEST_F(Position2dTest, MatrixAndTransformationMappings) {
  const GPosition2d p = {1, 2};
  EXPECT_TRUE(SameXy(p * canon::kDistinctMatrix2d, GPosition2d{12, 17}));
  EXPECT_TRUE(SameXy(canon::kDistinctMatrix2d * p, GPosition2d{8, 19}));
  EXPECT_TRUE(SameXy(Mapped(p, canon::kDistinctMatrix2d), GPosition2d{12, 17}));
  const GTransf2d t = {canon::kDistinctMatrix2d, {0.5, -1}, 2.0, 1, 1, 1};  // the flags are not consulted
  EXPECT_TRUE(SameXy(p * t, GPosition2d{24.5, 33}));
  EXPECT_TRUE(SameXy(Mapped(p, t), GPosition2d{24.5, 33}));
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

TEST_F(Position2dTest, TranslationDistanceAndInterpolation) {
  const GPosition2d p = {1, 2};
  const GVector2d v = {0.5, -4};
  EXPECT_TRUE(SameXy(p + v, GPosition2d{1.5, -2}));
  EXPECT_TRUE(SameXy(v + p, GPosition2d{1.5, -2}));
  EXPECT_TRUE(SameXy(p - v, GPosition2d{0.5, 6}));
  GPosition2d q = p;
  EXPECT_EQ(&(q += v), &q);
  EXPECT_TRUE(SameXy(q, GPosition2d{1.5, -2}));
  EXPECT_EQ(&(q -= v), &q);
  EXPECT_TRUE(SameXy(q, p));
  EXPECT_EQ(GDistance(GPosition2d{0, 0}, GPosition2d{3, 4}), 5);
  EXPECT_EQ(GDistance(GPosition2d{3, 4}, GPosition2d{0, 0}), 5);
  EXPECT_TRUE(SameXy(Interpolate(0.25, GPosition2d{0, 0}, GPosition2d{4, 8}), GPosition2d{1, 2}));
  EXPECT_TRUE(SameXy(Interpolate(-1, GPosition2d{1, 1}, GPosition2d{2, 3}), GPosition2d{0, -1}));  // extrapolates
  // (b - a) t + a, not (1 - t) a + t b, which gives 0.34 here.
  EXPECT_TRUE(SameXy(Interpolate(0.1, GPosition2d{0.3, 0.3}, GPosition2d{0.7, 0.7}),
                     GPosition2d{0.33999999999999997, 0.33999999999999997}));
}

// The squared distance against the squared distance tolerance, the bound included.
TEST_F(Position2dTest, EqualityAndNull) {
  const GPosition2d origin = {0, 0};
  EXPECT_EQ(origin.IsEqual(GPosition2d{1e-06, 0}), 1);
  EXPECT_EQ(origin.IsEqual(GPosition2d{0, -1e-06}), 1);
  EXPECT_EQ(origin.IsEqual(GPosition2d{1.0000001e-06, 0}), 0);
  EXPECT_EQ(origin.IsEqual(GPosition2d{7e-07, 7e-07}), 1);
  EXPECT_EQ(origin.IsEqual(GPosition2d{8e-07, 8e-07}), 0);  // each coordinate within, the distance not
  EXPECT_EQ((GPosition2d{1e30, 1e30}).IsNull(), 1);
  EXPECT_EQ((GPosition2d{1e30, 0}).IsNull(), 0);
  EXPECT_EQ((GPosition2d{0, 1e30}).IsNull(), 0);
}

}  // namespace
