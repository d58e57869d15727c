// GPosition: elements, homogeneous readings, mappings, interpolation, equality and the null test.
#include <climits>

#include "support/canonical_values.h"
#include "support/kernel_test.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class PositionTest : public KernelTest {};

TEST_F(PositionTest, ElementAccess) {
  GPosition p = {1, 2, 3};
  const GPosition& cp = p;
  EXPECT_EQ(cp[0], 1);
  EXPECT_EQ(cp[1], 2);
  EXPECT_EQ(cp[2], 3);
  EXPECT_THAT(sink::Messages(), IsEmpty());
  for (unsigned int i : {3u, 5u, UINT_MAX}) {
    sink::Clear();
    EXPECT_EQ(cp[i], 3) << i;
    EXPECT_THAT(sink::Messages(), ElementsAre("GPosition: index out of bounds"));
  }
  sink::Clear();
  p[1] = 20;
  p[7] = 30;
  EXPECT_TRUE(SameXyz(p, GPosition{1, 20, 30}));
  EXPECT_THAT(sink::Messages(), ElementsAre("GPosition: index out of bounds"));
}

// With m12 = 10 the column reading translates x, while the row reading takes it as the weight of x; with m3 = 10
// the two readings swap. Quotients are numerators times the reciprocal of w.
TEST_F(PositionTest, HomogeneousReadings) {
  const GPosition p = {1, 2, 3};
  G4x4 translating = canon::kIdentity4x4;
  translating.m_matrix[12] = 10;
  G4x4 projective = canon::kIdentity4x4;
  projective.m_matrix[3] = 10;
  const double r = 1.0 / 11.0;
  const GPosition divided = {1 * r, 2 * r, 3 * r};
  EXPECT_TRUE(SameXyz(translating * p, GPosition{11, 2, 3}));
  EXPECT_TRUE(SameXyz(p * translating, divided));
  EXPECT_TRUE(SameXyz(projective * p, divided));
  EXPECT_TRUE(SameXyz(p * projective, GPosition{11, 2, 3}));
  GPosition q = p;
  q *= translating;  // in place is the column reading
  EXPECT_TRUE(SameXyz(q, GPosition{11, 2, 3}));
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// A general matrix: every element enters where the formulas put it.
TEST_F(PositionTest, HomogeneousReadingsOfAGeneralMatrix) {
  G4x4 m;
  for (int k = 0; k < 16; ++k) m.m_matrix[k] = k + 1;
  const GPosition p = {1, -1, 2};
  // column: w = 4 - 8 + 24 + 16 = 36; x = 1 - 5 + 18 + 13 = 27, y = 2 - 6 + 20 + 14 = 30, z = 3 - 7 + 22 + 15 = 33
  EXPECT_TRUE(SameXyz(m * p, GPosition{27 * (1.0 / 36), 30 * (1.0 / 36), 33 * (1.0 / 36)}));
  // row: w = 13 - 14 + 30 + 16 = 45; x = 1 - 2 + 6 + 4 = 9, y = 5 - 6 + 14 + 8 = 21, z = 9 - 10 + 22 + 12 = 33
  EXPECT_TRUE(SameXyz(p * m, GPosition{9 * (1.0 / 45), 21 * (1.0 / 45), 33 * (1.0 / 45)}));
}

TEST_F(PositionTest, VanishingWeightUsesTheHugeFactor) {
  G4x4 m = canon::kIdentity4x4;
  m.m_matrix[15] = 0;
  const GPosition p = {1, 2, 3};
  EXPECT_TRUE(SameXyz(m * p, GPosition{1 * 1e30, 2 * 1e30, 3 * 1e30}));
  EXPECT_TRUE(SameXyz(p * m, GPosition{1 * 1e30, 2 * 1e30, 3 * 1e30}));
  EXPECT_THAT(sink::Messages(), ElementsAre("GPosition: in multiplying G4x4, trying to divide by 0.0",
                                            "GPosition: in multiplying G4x4, trying to divide by 0.0"));
  // A weight of exactly DBL_EPSILON is not zero.
  sink::Clear();
  m.m_matrix[15] = canon::kEps;
  EXPECT_TRUE(SameXyz(m * GPosition{0, 0, 0}, GPosition{0, 0, 0}));
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

TEST_F(PositionTest, MatrixAndTransformationMappings) {
  GPosition p = {1, 2, 3};
  p *= canon::kDistinctMatrix;  // row product: (2 + 14 + 51, 3 + 22 + 57, 5 + 26 + 69)
  EXPECT_TRUE(SameXyz(p, GPosition{67, 82, 100}));
  const GTransf t = {canon::kDistinctMatrix, {0.5, -1, 2}, 2.0, 1, 1, 1};  // the flags are not consulted
  GPosition q = {1, 2, 3};
  q *= t;
  EXPECT_TRUE(SameXyz(q, GPosition{134.5, 163, 202}));
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

TEST_F(PositionTest, Interpolate) {
  EXPECT_TRUE(SameXyz(Interpolate(0.5, GPosition{0, 0, 0}, GPosition{2, 4, 6}), GPosition{1, 2, 3}));
  EXPECT_TRUE(SameXyz(Interpolate(2, GPosition{1, 1, 1}, GPosition{2, 3, 4}), GPosition{3, 5, 7}));
  EXPECT_TRUE(SameXyz(Interpolate(-1, GPosition{1, 1, 1}, GPosition{2, 3, 4}), GPosition{0, -1, -2}));
  // (b - a) * t + a, not a * (1 - t) + b * t: at t = 1 the result is b only up to rounding.
  EXPECT_TRUE(SameBits(Interpolate(1, GPosition{0.1, 0, 0}, GPosition{0.7, 0, 0}).m_x, (0.7 - 0.1) * 1 + 0.1));
}

// Equality within the distance tolerance, the boundary included.
TEST_F(PositionTest, IsEqualAndIsNull) {
  const GPosition origin = {0, 0, 0};
  EXPECT_EQ(origin.IsEqual(GPosition{1e-06, 0, 0}), 1);
  EXPECT_EQ(origin.IsEqual(GPosition{1.0000001e-06, 0, 0}), 0);
  // The Euclidean distance counts, not each coordinate on its own.
  EXPECT_EQ(origin.IsEqual(GPosition{5e-07, 5e-07, 5e-07}), 1);
  EXPECT_EQ(origin.IsEqual(GPosition{6e-07, 6e-07, 6e-07}), 0);
  EXPECT_EQ((GPosition{1e30, 1e30, 1e30}).IsNull(), 1);
  EXPECT_EQ((GPosition{1e30, 1e30, 0}).IsNull(), 0);
  EXPECT_EQ(origin.IsNull(), 0);
  SetTolerances(1e-10, 1e-03, 1e-03);
  EXPECT_EQ(origin.IsEqual(GPosition{1e-03, 0, 0}), 1);
  EXPECT_EQ(origin.IsEqual(GPosition{1.1e-03, 0, 0}), 0);
}

}  // namespace
