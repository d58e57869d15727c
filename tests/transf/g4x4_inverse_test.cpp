// G4x4::Inverse: Gauss-Jordan elimination with full pivoting, singular matrices, and Eigen's inverse beside it.
#include <Eigen/Dense>
#include <Eigen/LU>
#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <utility>

#include "support/canonical_values.h"
#include "support/kernel_test.h"
#include "support/matrix_assertions.h"
#include "support/random_geometry.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr const char* kSingular = "Can't find inverse since the g4x4 is singular";

// The column-vector matrix that the sixteen elements hold column by column; its inverse is held the same way.
Eigen::Matrix4d Columns(const G4x4& g) { return Eigen::Map<const Eigen::Matrix4d>(g.m_matrix); }

double LargestMagnitude(const G4x4& g) {
  double largest = 0;
  for (double x : g.m_matrix) largest = std::max(largest, std::fabs(x));
  return largest;
}

// Well conditioned: entries in [-1, 1] on a diagonal of magnitude 4 to 5 with random signs, rows and columns then
// permuted, so that pivots are found off the diagonal too.
G4x4 RandomWellConditioned(std::mt19937_64& engine) {
  double d[4][4];
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) d[r][c] = random_geometry::Uniform(engine, -1, 1);
  for (int i = 0; i < 4; ++i) d[i][i] = (engine() % 2 ? 1 : -1) * random_geometry::Uniform(engine, 4, 5);
  int rows[4] = {0, 1, 2, 3}, columns[4] = {0, 1, 2, 3};
  std::shuffle(rows, rows + 4, engine);
  std::shuffle(columns, columns + 4, engine);
  G4x4 g;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) g.m_matrix[4 * r + c] = d[rows[r]][columns[c]];
  return g;
}

// Small integers: many elements of equal magnitude, so the order of the pivot search decides.
G4x4 RandomSmallIntegers(std::mt19937_64& engine) {
  G4x4 g;
  for (double& x : g.m_matrix) x = static_cast<double>(static_cast<int>(engine() % 7) - 3);
  return g;
}

// The elimination as its steps are written: the 4x8 array, the pivot search from a candidate of 0 replaced only by
// a strictly greater magnitude, the exchange of whole rows, the division by the pivot, the elimination of rows above
// and then below, and the exchange sort of the right halves by their pivot columns. Independent of the library's
// loops, so that the bits of both can be compared; a singular matrix gives false.
bool EliminationAsWritten(const G4x4& m, G4x4& inverse) {
  double w[4][8];
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 8; ++c) w[r][c] = c < 4 ? m.m_matrix[4 * r + c] : (c - 4 == r ? 1.0 : 0.0);
  int pivotColumn[4];
  for (int k = 0; k < 4; ++k) {
    double candidate = 0;
    int row = k, column = 0;
    for (int r = k; r <= 3; ++r)
      for (int c = 0; c <= 3; ++c)
        if (std::fabs(w[r][c]) > candidate) candidate = std::fabs(w[r][c]), row = r, column = c;
    if (candidate < 1e-20) return false;
    pivotColumn[k] = column;
    if (row != k)
      for (int c = 0; c < 8; ++c) std::swap(w[row][c], w[k][c]);
    const double pivot = w[k][column];
    for (int c = 0; c < 8; ++c) w[k][c] = w[k][c] / pivot;
    for (int r = 0; r < k; ++r) {
      const double f = w[r][column];
      for (int c = 0; c < 8; ++c) w[r][c] = w[k][c] * -f + w[r][c];
    }
    for (int r = k + 1; r < 4; ++r) {
      const double f = w[r][column];
      for (int c = 0; c < 8; ++c) w[r][c] = w[k][c] * -f + w[r][c];
    }
  }
  for (int i = 0; i <= 2; ++i)
    for (int j = i + 1; j <= 3; ++j)
      if (pivotColumn[i] > pivotColumn[j]) {
        for (int c = 4; c < 8; ++c) std::swap(w[i][c], w[j][c]);
        std::swap(pivotColumn[i], pivotColumn[j]);
      }
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) inverse.m_matrix[4 * r + c] = w[r][4 + c];
  return true;
}

class G4x4InverseTest : public KernelTest {};

TEST_F(G4x4InverseTest, DiagonalMatrices) {
  long status = 0;
  G4x4 scaling;
  Scale4x4(2, 4, 8, scaling, &status);
  EXPECT_TRUE(SameBits4x4(scaling.Inverse(), G4x4{{0.5, 0, 0, 0, 0, 0.25, 0, 0, 0, 0, 0.125, 0, 0, 0, 0, 1}}));
  // The first pivot is the 5 in row 2: rows 0 and 2 change places, and the reordering puts them back.
  Scale4x4(1, 1, 5, scaling, &status);
  EXPECT_TRUE(SameBits4x4(scaling.Inverse(), G4x4{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0.2, 0, 0, 0, 0, 1}}));
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// A permutation, also with signs and a factor, is inverted exactly into its transpose (divided by the factor
// squared).
TEST_F(G4x4InverseTest, PermutationsInvertIntoTheirTransposes) {
  G4x4 cyclic = canon::kZero4x4, signedScaled = canon::kZero4x4;
  const double signs[4] = {2, -2, -2, 2};
  for (int r = 0; r < 4; ++r) {
    cyclic.m_matrix[4 * r + (r + 1) % 4] = 1;
    signedScaled.m_matrix[4 * r + (r + 3) % 4] = signs[r];
  }
  G4x4 cyclicTransposed, signedTransposed;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      cyclicTransposed.m_matrix[4 * r + c] = cyclic.m_matrix[4 * c + r];
      signedTransposed.m_matrix[4 * r + c] = signedScaled.m_matrix[4 * c + r] / 4;
    }
  EXPECT_TRUE(Same4x4(cyclic.Inverse(), cyclicTransposed));
  EXPECT_TRUE(Same4x4(signedScaled.Inverse(), signedTransposed));
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// Every pivot of magnitude below 1e-20 (strict) makes the matrix singular: the message, and the identity.
TEST_F(G4x4InverseTest, SingularMatricesGiveTheIdentity) {
  G4x4 dependentRows = canon::kDistinct4x4;
  for (int c = 0; c < 4; ++c) dependentRows.m_matrix[8 + c] = 2 * dependentRows.m_matrix[c];
  G4x4 allNaN;
  for (double& x : allNaN.m_matrix) x = kNaN;
  G4x4 belowThePivotBound = canon::kIdentity4x4;
  belowThePivotBound.m_matrix[10] = std::nextafter(1e-20, 0);
  for (const G4x4& m : {canon::kZero4x4, dependentRows, allNaN, belowThePivotBound}) {
    sink::Clear();
    EXPECT_TRUE(SameBits4x4(m.Inverse(), canon::kIdentity4x4));
    EXPECT_THAT(sink::Messages(), ElementsAre(kSingular));
  }
  // A pivot of exactly 1e-20 is still one.
  sink::Clear();
  G4x4 atThePivotBound = canon::kIdentity4x4;
  atThePivotBound.m_matrix[10] = 1e-20;
  G4x4 expected = canon::kIdentity4x4;
  expected.m_matrix[10] = 1.0 / 1e-20;
  EXPECT_TRUE(SameBits4x4(atThePivotBound.Inverse(), expected));
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// A singular source is a failure of the free Inverse: status 2 beside the identity and the message. Otherwise the
// status is 0, and the source, which may be the destination, is not changed.
TEST_F(G4x4InverseTest, FreeInverseReportsASingularSource) {
  G4x4 source = canon::kZero4x4, destination = canon::kSentinel4x4;
  long status = 7;
  Inverse(source, destination, &status);
  EXPECT_EQ(status, 2);
  EXPECT_TRUE(SameBits4x4(destination, canon::kIdentity4x4));
  EXPECT_TRUE(SameBits4x4(source, canon::kZero4x4));
  EXPECT_THAT(sink::Messages(), ElementsAre(kSingular));

  sink::Clear();
  source = canon::kDistinct4x4;
  Inverse(source, destination, &status);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(SameBits4x4(destination, canon::kDistinct4x4.Inverse()));
  EXPECT_TRUE(SameBits4x4(source, canon::kDistinct4x4));
  status = 7;
  Inverse(source, source, &status);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(SameBits4x4(source, canon::kDistinct4x4.Inverse()));
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// The bits of the elimination as written, over matrices with many ties and over general ones.
TEST_F(G4x4InverseTest, FollowsTheEliminationStepByStep) {
  std::mt19937_64 engine(6301);
  int singular = 0;
  for (int i = 0; i < 2000; ++i) {
    const G4x4 m = i % 2 ? RandomSmallIntegers(engine) : RandomWellConditioned(engine);
    G4x4 expected;
    sink::Clear();
    const G4x4 inverse = m.Inverse();
    if (EliminationAsWritten(m, expected)) {
      EXPECT_TRUE(SameBits4x4(inverse, expected)) << i;
      EXPECT_THAT(sink::Messages(), IsEmpty()) << i;
    } else {
      ++singular;
      EXPECT_TRUE(SameBits4x4(inverse, canon::kIdentity4x4)) << i;
      EXPECT_THAT(sink::Messages(), ElementsAre(kSingular)) << i;
    }
  }
  EXPECT_GT(singular, 0);  // the sample reaches the singular branch too
}

// The inverse undoes the matrix from either side, for well-conditioned matrices and for converted similarities
// with projective terms.
TEST_F(G4x4InverseTest, InverseTimesMatrixIsTheIdentity) {
  std::mt19937_64 engine(6302);
  for (int i = 0; i < 1000; ++i) {
    G4x4 m;
    if (i % 2) {
      m = RandomWellConditioned(engine);
    } else {
      m = random_geometry::RigidMotionWithScale(engine);
      for (int k : {3, 7, 11}) m.m_matrix[k] = random_geometry::Uniform(engine, -0.05, 0.05);
    }
    const G4x4 inverse = m.Inverse();
    const double tol = 1e-13 * LargestMagnitude(m) * LargestMagnitude(inverse);
    EXPECT_TRUE(Near4x4(inverse * m, canon::kIdentity4x4, tol)) << i;
    EXPECT_TRUE(Near4x4(m * inverse, canon::kIdentity4x4, tol)) << i;
  }
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// Eigen's inverse of the column-vector matrix, by cofactors and by full-pivoting LU, held column by column.
TEST_F(G4x4InverseTest, MatchesEigen) {
  std::mt19937_64 engine(6303);
  for (int i = 0; i < 1000; ++i) {
    const G4x4 m = RandomWellConditioned(engine);
    const G4x4 inverse = m.Inverse();
    const Eigen::Matrix4d kernel = Columns(inverse);
    const double tol = 1e-14 * LargestMagnitude(inverse);
    EXPECT_LE((kernel - Columns(m).inverse()).cwiseAbs().maxCoeff(), tol) << i;
    EXPECT_LE((kernel - Eigen::FullPivLU<Eigen::Matrix4d>(Columns(m)).inverse()).cwiseAbs().maxCoeff(), tol) << i;
  }
}

// Infinities and huge values pass through without a fault; what comes out is what the elimination gives (NaNs
// included, whose bits are not compared).
TEST_F(G4x4InverseTest, NonFiniteElements) {
  G4x4 infinite = canon::kIdentity4x4;
  infinite.m_matrix[5] = std::numeric_limits<double>::infinity();
  G4x4 huge = canon::kIdentity4x4;
  huge.m_matrix[0] = 1e308;
  huge.m_matrix[1] = -1e308;
  for (const G4x4& m : {infinite, huge}) {
    G4x4 expected;
    const bool invertible = EliminationAsWritten(m, expected);
    EXPECT_TRUE(Same4x4(m.Inverse(), invertible ? expected : canon::kIdentity4x4));
  }
}

}  // namespace
