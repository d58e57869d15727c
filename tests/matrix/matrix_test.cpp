// GMatrix: rows, products, transposes, builders, determinants and the equality, identity and null tests.
#include <climits>
#include <cmath>
#include <limits>

#include "support/canonical_values.h"
#include "support/kernel_test.h"
#include "support/matrix_assertions.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class MatrixTest : public KernelTest {};

TEST_F(MatrixTest, RowAccess) {
  const GMatrix& m = canon::kDistinctMatrix;
  EXPECT_TRUE(SameXyz(m[0], GVector{2, 3, 5}));
  EXPECT_TRUE(SameXyz(m[1], GVector{7, 11, 13}));
  EXPECT_TRUE(SameXyz(m[2], GVector{17, 19, 23}));
  EXPECT_THAT(sink::Messages(), IsEmpty());
  for (unsigned int i : {3u, 4u, UINT_MAX}) {
    sink::Clear();
    EXPECT_TRUE(SameXyz(m[i], GVector{17, 19, 23})) << i;
    EXPECT_THAT(sink::Messages(), ElementsAre("GMatrix: index out of range")) << i;
  }
}

// Row i of a * b combines the rows of b with the elements of row i of a; the order of the factors shows.
TEST_F(MatrixTest, Product) {
  EXPECT_TRUE(SameMatrix(canon::kDistinctMatrix * canon::kQuarterTurnZ, GMatrix{{-3, 2, 5, -11, 7, 13, -19, 17, 23}}));
  EXPECT_TRUE(SameMatrix(canon::kQuarterTurnZ * canon::kDistinctMatrix, GMatrix{{7, 11, 13, -2, -3, -5, 17, 19, 23}}));
  EXPECT_TRUE(SameMatrix(canon::kIdentityMatrix * canon::kDistinctMatrix, canon::kDistinctMatrix));
  EXPECT_TRUE(SameMatrix(canon::kDistinctMatrix * canon::kIdentityMatrix, canon::kDistinctMatrix));
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// The three terms are summed left to right: (0.1 + 0.2) + 0.3 is 0.6000000000000001, 0.1 + (0.2 + 0.3) is 0.6.
TEST_F(MatrixTest, ProductSumsInOrder) {
  const GMatrix ones = {{1, 1, 1, 0, 0, 0, 0, 0, 0}};
  const GMatrix tenths = {{0.1, 0, 0, 0.2, 0, 0, 0.3, 0, 0}};
  EXPECT_TRUE(SameBits((ones * tenths).m_matrix[0], 0.6000000000000001));
  const GMatrix reversed = {{0.3, 0, 0, 0.2, 0, 0, 0.1, 0, 0}};
  EXPECT_TRUE(SameBits((ones * reversed).m_matrix[0], 0.6));
}

TEST_F(MatrixTest, ProductInPlace) {
  GMatrix m = canon::kDistinctMatrix;
  GMatrix& result = (m *= canon::kQuarterTurnZ);
  EXPECT_EQ(&result, &m);
  EXPECT_TRUE(SameMatrix(m, canon::kDistinctMatrix * canon::kQuarterTurnZ));
  // The matrix itself as the factor: the product is formed from the old values.
  GMatrix square = canon::kDistinctMatrix;
  square *= square;
  EXPECT_TRUE(SameMatrix(square, canon::kDistinctMatrix * canon::kDistinctMatrix));
}

TEST_F(MatrixTest, Transpose) {
  EXPECT_TRUE(SameMatrix(canon::kDistinctMatrix.Transpose(), GMatrix{{2, 7, 17, 3, 11, 19, 5, 13, 23}}));
  EXPECT_TRUE(SameMatrix(canon::kDistinctMatrix.Transpose().Transpose(), canon::kDistinctMatrix));
  // The transpose of a rotation undoes it.
  EXPECT_TRUE(SameMatrix(canon::kQuarterTurnZ * canon::kQuarterTurnZ.Transpose(), canon::kIdentityMatrix));
}

// A zero flag gives rows, any other flag columns; the vectors are taken as they are, unit vectors included.
TEST_F(MatrixTest, BuildMatrix) {
  const GVector a = {1, 2, 3}, b = {4, 5, 6}, c = {7, 8, 9};
  const GMatrix rows = {{1, 2, 3, 4, 5, 6, 7, 8, 9}};
  EXPECT_TRUE(SameMatrix(BuildMatrix(a, b, c, 0), rows));
  for (int asColumns : {1, 2, -1, 256}) {
    EXPECT_TRUE(SameMatrix(BuildMatrix(a, b, c, asColumns), rows.Transpose())) << asColumns;
  }
  const GUnitVector ua = {3, 0, 4}, ub = {0, 0.5, 0}, uc = {1e-20, 0, 0};  // not normalised on purpose
  EXPECT_TRUE(SameMatrix(BuildMatrix(ua, ub, uc, 0), GMatrix{{3, 0, 4, 0, 0.5, 0, 1e-20, 0, 0}}));
  EXPECT_TRUE(SameMatrix(BuildMatrix(ua, ub, uc, 1), GMatrix{{3, 0, 1e-20, 0, 0.5, 0, 4, 0, 0}}));
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

TEST_F(MatrixTest, Determinant) {
  EXPECT_EQ(GetDeterminant(canon::kIdentityMatrix), 1);
  EXPECT_EQ(GetDeterminant(canon::kMirrorZ), -1);
  EXPECT_EQ(GetDeterminant(Reflection(canon::kUnitZ)), -1);
  EXPECT_EQ(GetDeterminant(canon::kQuarterTurnZ), 1);
  EXPECT_EQ(GetDeterminant(canon::kDistinctMatrix), -78);
  EXPECT_EQ(GetDeterminant(GMatrix{{1, 2, 3, 4, 5, 6, 1, 2, 3}}), 0);  // two equal rows
  EXPECT_EQ(GetDeterminant(canon::kZeroMatrix), 0);
}

// The fixed order of operations, to the bit, on matrices where it matters: for the tenths 0.1 ... 0.9 the six
// products summed as the formula reads give -1.3877787807814457e-17 and a cofactor expansion 1.734723475976807e-17,
// but the fixed order gives 0.
TEST_F(MatrixTest, DeterminantOrderOfOperations) {
  EXPECT_TRUE(SameBits(GetDeterminant(GMatrix{{0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9}}), 0.0));
  // Here the formula read left to right gives -0.08300000000000005 and the cofactors -0.08299999999999999.
  EXPECT_TRUE(
      SameBits(GetDeterminant(GMatrix{{0.5, -0.5, -0.8, 0.2, -0.3, -0.9, -0.7, 0.1, -0.7}}), -0.08300000000000002));
}

TEST_F(MatrixTest, NonFiniteElementsPassThrough) {
  EXPECT_TRUE(std::isnan(GetDeterminant(GMatrix{{kNaN, 0, 0, 0, 1, 0, 0, 0, 1}})));
  const GMatrix huge = {{1e308, 0, 0, 0, 1e308, 0, 0, 0, 1}};
  EXPECT_TRUE(std::isinf(GetDeterminant(huge)));
  EXPECT_TRUE(std::isinf((huge * huge).m_matrix[0]));
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// Every element is compared, each difference within the relative tolerance with the bound included, in either
// direction; a NaN is within no tolerance.
TEST_F(MatrixTest, IsEqualPerElement) {
  struct Case {
    double difference;
    int equal;
  };
  const Case cases[] = {{1e-10, 1}, {-1e-10, 1}, {0.9e-10, 1}, {1.5e-10, 0}, {-1.5e-10, 0}, {kNaN, 0}};
  for (int k = 0; k < 9; ++k) {
    for (const Case& c : cases) {
      GMatrix m = canon::kZeroMatrix;
      m.m_matrix[k] = c.difference;
      EXPECT_EQ(m.IsEqual(canon::kZeroMatrix), c.equal) << k << " " << c.difference;
      EXPECT_EQ(canon::kZeroMatrix.IsEqual(m), c.equal) << k << " " << c.difference;
      EXPECT_EQ(m.IsNull(), c.equal) << k << " " << c.difference;
    }
  }
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

TEST_F(MatrixTest, IsIdentityAndIsNull) {
  EXPECT_EQ(canon::kIdentityMatrix.IsIdentity(), 1);
  EXPECT_EQ(canon::kIdentityMatrix.IsNull(), 0);
  EXPECT_EQ(canon::kZeroMatrix.IsNull(), 1);
  EXPECT_EQ(canon::kZeroMatrix.IsIdentity(), 0);
  EXPECT_EQ(canon::kMirrorZ.IsIdentity(), 0);
  GMatrix nearIdentity = canon::kIdentityMatrix;
  nearIdentity.m_matrix[5] = 1e-10;
  nearIdentity.m_matrix[8] = 1 - 0.5e-10;
  EXPECT_EQ(nearIdentity.IsIdentity(), 1);
  nearIdentity.m_matrix[8] = 1 - 2e-10;
  EXPECT_EQ(nearIdentity.IsIdentity(), 0);
  nearIdentity.m_matrix[8] = 1;
  nearIdentity.m_matrix[6] = -1.5e-10;
  EXPECT_EQ(nearIdentity.IsIdentity(), 0);
}

// The tolerance is read when the comparison is made.
TEST_F(MatrixTest, ComparisonsReadTheCurrentTolerance) {
  GMatrix m = canon::kIdentityMatrix;
  m.m_matrix[1] = 1e-9;
  EXPECT_EQ(m.IsIdentity(), 0);
  SetTolerances(1e-8, 1e-6, 1e-3);
  EXPECT_EQ(m.IsIdentity(), 1);
  EXPECT_EQ(m.IsEqual(canon::kIdentityMatrix), 1);
  SetTolerances(1e-10, 1e-6, 1e-3);
  EXPECT_EQ(m.IsEqual(canon::kIdentityMatrix), 0);
}

}  // namespace
