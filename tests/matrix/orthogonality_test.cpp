// Orthogonality of GMatrix: IsEuclidean, CheckOrthogonal and the polar steps of MakeOrthogonal and MakeOrthogonalIt.
#include <Eigen/SVD>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <random>

#include "support/canonical_values.h"
#include "support/eigen_bridge.h"
#include "support/kernel_test.h"
#include "support/matrix_assertions.h"
#include "support/random_geometry.h"

using ::testing::IsEmpty;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// A relative tolerance that is a power of two, so that the bounds 2 r and r are hit exactly: (1 + r)^2 rounds to
// 1 + 2 r.
constexpr double kBinaryTolerance = 0x1p-34;

GMatrix Diagonal(double a, double b, double c) { return {{a, 0, 0, 0, b, 0, 0, 0, c}}; }

class OrthogonalityTest : public KernelTest {};

TEST_F(OrthogonalityTest, IsEuclidean) {
  EXPECT_EQ(canon::kIdentityMatrix.IsEuclidean(), 1);
  EXPECT_EQ(canon::kQuarterTurnZ.IsEuclidean(), 1);
  EXPECT_EQ(canon::kMirrorZ.IsEuclidean(), 1);  // the sign of the determinant is not tested
  EXPECT_EQ(Rotation(0.7, BuildUnitVector(1, 2, 3)).IsEuclidean(), 1);
  EXPECT_EQ(Diagonal(2, 2, 2).IsEuclidean(), 0);
  EXPECT_EQ(canon::kZeroMatrix.IsEuclidean(), 0);
  EXPECT_EQ(Diagonal(1, 1, kNaN).IsEuclidean(), 0);
  // Unit rows that are not perpendicular.
  const double h = std::sqrt(0.5);
  EXPECT_EQ((GMatrix{{1, 0, 0, h, h, 0, 0, 0, 1}}).IsEuclidean(), 0);
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// A squared row length may differ from 1 by 2 r, bound included, on either side and in every row; with the default
// tolerance 1e-10 a first row of squared length 1 + 1.5e-10 passes.
TEST_F(OrthogonalityTest, IsEuclideanRowLengthBound) {
  for (int row = 0; row < 3; ++row) {
    GMatrix m = canon::kIdentityMatrix;
    m.m_matrix[4 * row] = std::sqrt(1 + 1.5e-10);
    EXPECT_EQ(m.IsEuclidean(), 1) << row;
    m.m_matrix[4 * row] = std::sqrt(1 + 2.5e-10);
    EXPECT_EQ(m.IsEuclidean(), 0) << row;
    m.m_matrix[4 * row] = std::sqrt(1 - 2.5e-10);
    EXPECT_EQ(m.IsEuclidean(), 0) << row;
  }
  SetTolerances(kBinaryTolerance, 1e-6, 1e-3);
  const double onTheBound = 1 + kBinaryTolerance;  // squared: 1 + 2 r exactly
  EXPECT_EQ(Diagonal(1, onTheBound, 1).IsEuclidean(), 1);
  EXPECT_EQ(Diagonal(1, std::nextafter(onTheBound, 2.0), 1).IsEuclidean(), 0);
}

// Each pair of rows may have a dot product of magnitude r, bound included; a negative product counts by magnitude.
TEST_F(OrthogonalityTest, IsEuclideanDotProductBound) {
  SetTolerances(kBinaryTolerance, 1e-6, 1e-3);
  const double r = kBinaryTolerance;
  const int pairs[3][2] = {{0, 1}, {0, 2}, {1, 2}};
  for (const auto& pair : pairs) {
    for (double d : {r, -r, std::nextafter(r, 1.0), -std::nextafter(r, 1.0)}) {
      // Row pair[1] gets the component d along the axis of row pair[0]; its squared length 1 + d^2 rounds to 1.
      GMatrix m = canon::kIdentityMatrix;
      m.m_matrix[3 * pair[1] + pair[0]] = d;
      EXPECT_EQ(m.IsEuclidean(), std::fabs(d) <= r ? 1 : 0) << pair[0] << pair[1] << " " << d;
    }
  }
}

TEST_F(OrthogonalityTest, IsEuclideanReadsTheCurrentTolerance) {
  const GMatrix drifted = Diagonal(1, std::sqrt(1 + 1e-9), 1);
  EXPECT_EQ(drifted.IsEuclidean(), 0);
  SetTolerances(1e-9, 1e-6, 1e-3);
  EXPECT_EQ(drifted.IsEuclidean(), 1);
}

// The first output is the largest |1 - |row|^2|, the second the largest MAGNITUDE of the three row dot products.
TEST_F(OrthogonalityTest, CheckOrthogonal) {
  struct Case {
    GMatrix m;
    double lengthDeviation, dotProduct;
  };
  const Case cases[] = {
      {canon::kIdentityMatrix, 0, 0},
      {canon::kMirrorZ, 0, 0},
      {Diagonal(2, 1, 1), 3, 0},
      {Diagonal(1, 0.5, 1), 0.75, 0},
      {Diagonal(1, 1, 0), 1, 0},
      {canon::kZeroMatrix, 1, 0},
      // The only defect a negative dot product: the signed largest would be 0.
      {{{1, 0, 0, -0.25, 1, 0, 0, 0, 1}}, 0.0625, 0.25},
      {{{1, 0, 0, 0, 1, 0, -0.5, 0, 1}}, 0.25, 0.5},
      {{{1, 0, 0, 0, 1, 0, 0, -0.5, 1}}, 0.25, 0.5},
      // One positive and one larger negative product.
      {{{1, 0, 0, 0.25, 1, 0, 0, -0.5, 1}}, 0.25, 0.5},
      {{{1, 0.5, 0, 0, 1, 0, 0, -0.25, 1}}, 0.25, 0.5},
  };
  for (const Case& c : cases) {
    double lengthDeviation = kNaN, dotProduct = kNaN;
    CheckOrthogonal(c.m, &lengthDeviation, &dotProduct);
    EXPECT_EQ(lengthDeviation, c.lengthDeviation) << c.m.m_matrix[3] << " " << c.m.m_matrix[7];
    EXPECT_EQ(dotProduct, c.dotProduct) << c.m.m_matrix[3] << " " << c.m.m_matrix[7];
  }
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

TEST_F(OrthogonalityTest, MakeOrthogonalCopiesAnOrthogonalMatrix) {
  for (const GMatrix& m :
       {canon::kIdentityMatrix, canon::kMirrorZ, Rotation(0.7, BuildUnitVector(1, 2, 3)), Diagonal(1 + 4e-15, 1, 1)}) {
    GMatrix out = Diagonal(7, 7, 7);
    long status = 7;
    MakeOrthogonal(m, out, &status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(SameMatrix(out, m));
  }
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// Just outside the 1e-14 window of m^T m the step is taken: (1 + 1e-14)^2 - 1 is about 2e-14.
TEST_F(OrthogonalityTest, MakeOrthogonalStepsOutsideTheWindow) {
  GMatrix out;
  long status = 7;
  MakeOrthogonal(Diagonal(1 + 1e-14, 1, 1), out, &status);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(SameMatrix(out, canon::kIdentityMatrix));
}

// One step is M (3 I - M^T M) / 2, all rows corrected at once; the independent Eigen evaluation agrees to rounding.
TEST_F(OrthogonalityTest, MakeOrthogonalIsOnePolarStep) {
  std::mt19937_64 engine(3101);
  for (int i = 0; i < 200; ++i) {
    GMatrix m = Rotation(random_geometry::Uniform(engine, -3, 3), random_geometry::Direction(engine));
    for (double& e : m.m_matrix) e += random_geometry::Uniform(engine, -0.05, 0.05);
    const Eigen::Matrix3d e = eigen_bridge::Elements(m);
    const Eigen::Matrix3d expected = e * (3 * Eigen::Matrix3d::Identity() - e.transpose() * e) / 2;
    GMatrix out;
    long status = 7;
    MakeOrthogonal(m, out, &status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(NearMatrix(out, eigen_bridge::FromElements(expected), 1e-15)) << i;
  }
  // The singular value 0.5 of a scaled identity goes to 0.5 (3 - 0.25) / 2 = 0.6875.
  GMatrix out;
  long status = 7;
  MakeOrthogonal(Diagonal(0.5, 0.5, 0.5), out, &status);
  EXPECT_TRUE(SameMatrix(out, Diagonal(0.6875, 0.6875, 0.6875)));
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

TEST_F(OrthogonalityTest, MakeOrthogonalInPlace) {
  GMatrix m = {{1, 0.1, 0, 0, 1.1, 0, 0.05, 0, 0.9}};
  GMatrix expected;
  long status = 7;
  MakeOrthogonal(m, expected, &status);
  status = 7;
  MakeOrthogonal(m, m, &status);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(SameMatrix(m, expected));
}

TEST_F(OrthogonalityTest, MakeOrthogonalItSettledCases) {
  struct Case {
    GMatrix in, out;
  };
  const Case cases[] = {
      {canon::kIdentityMatrix, canon::kIdentityMatrix},
      {canon::kZeroMatrix, canon::kZeroMatrix},   // one step changes nothing
      {Diagonal(2, 2, 2), Diagonal(-1, -1, -1)},  // 2 goes to -1 in one step, then nothing changes
      {canon::kMirrorZ, canon::kMirrorZ},
  };
  for (const Case& c : cases) {
    GMatrix out;
    long status = 7;
    MakeOrthogonalIt(c.in, out, &status);
    EXPECT_EQ(status, 0) << c.in.m_matrix[0];
    EXPECT_TRUE(SameMatrix(out, c.out)) << c.in.m_matrix[0];
  }
}

// At most six steps. The singular value 1.2 changes by more than 1e-14 in each of the first five steps and
// settles in the sixth; 1.24 still moves in the sixth, as do the far values 1.5 and 0.1: the input comes back with
// status 2 and no message.
TEST_F(OrthogonalityTest, MakeOrthogonalItStopsAfterSixSteps) {
  GMatrix out;
  long status = 7;
  MakeOrthogonalIt(Diagonal(1.2, 1, 1), out, &status);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(SameMatrix(out, canon::kIdentityMatrix));
  for (double s : {1.24, 1.5, 0.1}) {
    const GMatrix in = Diagonal(s, 1, 1);
    status = 7;
    out = canon::kZeroMatrix;
    MakeOrthogonalIt(in, out, &status);
    EXPECT_EQ(status, 2) << s;
    EXPECT_TRUE(SameMatrix(out, in)) << s;
  }
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

TEST_F(OrthogonalityTest, MakeOrthogonalItInPlace) {
  GMatrix drifted = Diagonal(1.2, 1, 1);
  long status = 7;
  MakeOrthogonalIt(drifted, drifted, &status);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(SameMatrix(drifted, canon::kIdentityMatrix));
  GMatrix far = Diagonal(1.5, 1, 1);
  MakeOrthogonalIt(far, far, &status);
  EXPECT_EQ(status, 2);
  EXPECT_TRUE(SameMatrix(far, Diagonal(1.5, 1, 1)));
}

// A rotation or reflection drifted by up to 1e-6 per element comes back orthonormal, close to where it was, and
// equal to the orthogonal polar factor U V^T of its singular value decomposition.
TEST_F(OrthogonalityTest, MakeOrthogonalItHealsDrift) {
  std::mt19937_64 engine(3102);
  for (int i = 0; i < 500; ++i) {
    const GUnitVector axis = random_geometry::Direction(engine);
    GMatrix exact = Rotation(random_geometry::Uniform(engine, -3.2, 3.2), axis);
    if (i % 2) exact *= Reflection(axis);
    GMatrix drifted = exact;
    for (double& e : drifted.m_matrix) e += random_geometry::Uniform(engine, -1e-6, 1e-6);
    GMatrix healed;
    long status = 7;
    MakeOrthogonalIt(drifted, healed, &status);
    ASSERT_EQ(status, 0) << i;
    double lengthDeviation, dotProduct;
    CheckOrthogonal(healed, &lengthDeviation, &dotProduct);
    EXPECT_LE(lengthDeviation, 1e-14) << i;
    EXPECT_LE(dotProduct, 1e-14) << i;
    EXPECT_TRUE(NearMatrix(healed, exact, 5e-6)) << i;
    const Eigen::JacobiSVD<Eigen::Matrix3d> svd(eigen_bridge::Elements(drifted),
                                                Eigen::ComputeFullU | Eigen::ComputeFullV);
    EXPECT_TRUE(NearMatrix(healed, eigen_bridge::FromElements(svd.matrixU() * svd.matrixV().transpose()), 1e-14)) << i;
  }
}

// A NaN or an infinity never settles: the input comes back with status 2. The measures carry the NaN on.
TEST_F(OrthogonalityTest, NonFiniteElements) {
  for (double bad : {kNaN, std::numeric_limits<double>::infinity(), 1e308}) {
    const GMatrix in = Diagonal(1, bad, 1);
    GMatrix out;
    long status = 7;
    MakeOrthogonalIt(in, out, &status);
    EXPECT_EQ(status, 2) << bad;
    EXPECT_TRUE(SameMatrix(out, in)) << bad;
    EXPECT_EQ(in.IsEuclidean(), 0) << bad;
  }
  double lengthDeviation = 0, dotProduct = 0;
  CheckOrthogonal(Diagonal(kNaN, 1, 1), &lengthDeviation, &dotProduct);
  EXPECT_TRUE(std::isnan(lengthDeviation));
  EXPECT_TRUE(std::isnan(dotProduct));
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

}  // namespace
