// GMatrix2d: rows, products, building from axes, the determinant, the comparisons and orthonormality.
#include <cmath>
#include <limits>

#include "support/canonical_values.h"
#include "support/kernel_test.h"
#include "support/matrix_assertions.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class Matrix2dTest : public KernelTest {};

TEST_F(Matrix2dTest, RowsAndIndexOutOfRange) {
  const GMatrix2d& m = canon::kDistinctMatrix2d;
  EXPECT_TRUE(SameXy(m[0], GVector2d{2, 3}));
  EXPECT_TRUE(SameXy(m[1], GVector2d{5, 7}));
  EXPECT_THAT(sink::Messages(), IsEmpty());
  EXPECT_TRUE(SameXy(m[2], GVector2d{5, 7}));
  EXPECT_TRUE(SameXy(m[9], GVector2d{5, 7}));
  EXPECT_THAT(sink::Messages(), ElementsAre("GMatrix2d: index out of range", "GMatrix2d: index out of range"));
}

TEST_F(Matrix2dTest, ProductAndTranspose) {
  const GMatrix2d a = canon::kDistinctMatrix2d;
  const GMatrix2d b = {{11, 13, 17, 19}};
  // (2*11 + 3*17, 2*13 + 3*19, 5*11 + 7*17, 5*13 + 7*19)
  EXPECT_TRUE(SameMatrix2d(a * b, GMatrix2d{{73, 83, 174, 198}}));
  EXPECT_TRUE(SameMatrix2d(b * a, GMatrix2d{{87, 124, 129, 184}}));
  GMatrix2d c = a;
  EXPECT_EQ(&(c *= b), &c);
  EXPECT_TRUE(SameMatrix2d(c, a * b));
  EXPECT_TRUE(SameMatrix2d(a.Transpose(), GMatrix2d{{2, 5, 3, 7}}));
  // Mapping by a product is mapping by its factors in turn (row vectors: a first).
  const GVector2d v = {1, -2};
  EXPECT_TRUE(SameXy(v * (a * b), (v * a) * b));
}

TEST_F(Matrix2dTest, BuildFromRowsOrColumns) {
  EXPECT_TRUE(SameMatrix2d(BuildMatrix2d(GVector2d{1, 2}, GVector2d{3, 4}, 0), GMatrix2d{{1, 2, 3, 4}}));
  EXPECT_TRUE(SameMatrix2d(BuildMatrix2d(GVector2d{1, 2}, GVector2d{3, 4}, 1), GMatrix2d{{1, 3, 2, 4}}));
  EXPECT_TRUE(SameMatrix2d(BuildMatrix2d(GVector2d{1, 2}, GVector2d{3, 4}, -5), GMatrix2d{{1, 3, 2, 4}}));
  // Unit vectors are used as they are, not normalised.
  EXPECT_TRUE(
      SameMatrix2d(BuildMatrix2d(GUnitVector2d{3, 0}, GUnitVector2d{0.6, 0.8}, 0), GMatrix2d{{3, 0, 0.6, 0.8}}));
  EXPECT_TRUE(
      SameMatrix2d(BuildMatrix2d(GUnitVector2d{3, 0}, GUnitVector2d{0.6, 0.8}, 1), GMatrix2d{{3, 0.6, 0, 0.8}}));
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

TEST_F(Matrix2dTest, Determinant) {
  EXPECT_EQ(GetDeterminant(GMatrix2d{{1, 2, 3, 4}}), -2);
  EXPECT_EQ(GetDeterminant(canon::kIdentityMatrix2d), 1);
  EXPECT_EQ(GetDeterminant(Reflection2d(GUnitVector2d{1, 0})), -1);
  EXPECT_EQ(GetDeterminant(GMatrix2d{{2, 4, 1, 2}}), 0);
  EXPECT_EQ(GetDeterminant(GMatrix2d{{0, 3, 5, 0}}), -15);  // the off-diagonal term enters
}

// Every element within the relative tolerance, the bound included; a NaN is within none.
TEST_F(Matrix2dTest, EqualityElementByElement) {
  for (int k = 0; k < 4; ++k) {
    GMatrix2d m = canon::kZeroMatrix2d;
    m.m_matrix[k] = 1e-10;
    EXPECT_EQ(m.IsNull(), 1) << k;
    EXPECT_EQ(canon::kZeroMatrix2d.IsEqual(m), 1) << k;
    m.m_matrix[k] = 1.5e-10;
    EXPECT_EQ(m.IsNull(), 0) << k;
    m.m_matrix[k] = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(m.IsNull(), 0) << k;
    GMatrix2d nearIdentity = canon::kIdentityMatrix2d;
    nearIdentity.m_matrix[k] += 1e-11;
    EXPECT_EQ(nearIdentity.IsIdentity(), 1) << k;
    nearIdentity.m_matrix[k] += 2e-10;
    EXPECT_EQ(nearIdentity.IsIdentity(), 0) << k;
  }
}

// Rows of unit length within 2 r and perpendicular within r (bounds included); reflections pass.
TEST_F(Matrix2dTest, IsEuclidean) {
  struct Case {
    GMatrix2d m;
    int euclidean;
  };
  const double longRow = std::sqrt(1 + 1.5e-10), tooLongRow = std::sqrt(1 + 3e-10);
  const Case cases[] = {
      {canon::kIdentityMatrix2d, 1}, {{{1, 0, 0, -1}}, 1},           {canon::kQuarterTurn2d, 1},
      {{{2, 0, 0, 2}}, 0},           {{{1, 0, 0, longRow}}, 1},      {{{1, 0, 0, tooLongRow}}, 0},
      {{{tooLongRow, 0, 0, 1}}, 0},  {{{1, 0, 1e-10, 1}}, 1},  // the rows' dot product on its bound
      {{{1, 0, 1.5e-10, 1}}, 0},     {{{std::nan(""), 0, 0, 1}}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(c.m.IsEuclidean(), c.euclidean) << c.m.m_matrix[0] << " " << c.m.m_matrix[3];
}

// One step of the polar iteration; status 0 whatever happens, in and out may be one matrix.
TEST_F(Matrix2dTest, MakeOrthogonalTakesOneStep) {
  struct Case {
    GMatrix2d in, out;
  };
  const Case cases[] = {
      {canon::kIdentityMatrix2d, canon::kIdentityMatrix2d},
      {{{2, 0, 0, 2}}, {{-1, 0, 0, -1}}},
      {{{1.5, 0, 0, 1}}, {{0.5625, 0, 0, 1}}},  // one step, not an orthogonal matrix
      {canon::kZeroMatrix2d, canon::kZeroMatrix2d},
      {canon::kQuarterTurn2d, canon::kQuarterTurn2d},
  };
  for (const Case& c : cases) {
    long status = 7;
    GMatrix2d out;
    MakeOrthogonal(c.in, out, &status);
    EXPECT_TRUE(SameMatrix2d(out, c.out));
    EXPECT_EQ(status, 0);
    GMatrix2d same = c.in;
    MakeOrthogonal(same, same, &status);
    EXPECT_TRUE(SameMatrix2d(same, c.out));
  }
  // A drifted rotation, stepped repeatedly, settles on the rotation; each step is one of the 3x3 matrix's.
  const double c = std::cos(0.7), s = std::sin(0.7);
  GMatrix2d drifted = {{c * 1.01, s * 1.01 + 0.02, -s * 0.98, c * 0.98}};
  const GMatrix drifted3d = {
      {drifted.m_matrix[0], drifted.m_matrix[1], 0, drifted.m_matrix[2], drifted.m_matrix[3], 0, 0, 0, 1}};
  long status;
  GMatrix stepped3d;
  MakeOrthogonal(drifted3d, stepped3d, &status);
  GMatrix2d stepped;
  MakeOrthogonal(drifted, stepped, &status);
  EXPECT_TRUE(SameMatrix2d(stepped, GMatrix2d{{stepped3d.m_matrix[0], stepped3d.m_matrix[1], stepped3d.m_matrix[3],
                                               stepped3d.m_matrix[4]}}));
  for (int step = 0; step < 6; ++step) MakeOrthogonal(drifted, drifted, &status);
  EXPECT_EQ(drifted.IsEuclidean(), 1);
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

}  // namespace
