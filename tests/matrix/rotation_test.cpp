// The rotation and reflection matrices of 3D space.
#include <cmath>
#include <limits>
#include <random>

#include "math/elementary.h"
#include "support/canonical_values.h"
#include "support/eigen_bridge.h"
#include "support/kernel_test.h"
#include "support/mapped.h"
#include "support/matrix_assertions.h"
#include "support/random_geometry.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr const char* kOutOfRangeCosine = "GMatrix: abs(cosine or sine of angle) > 1.0";
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class RotationTest : public KernelTest {};

// The x axis, as a row vector, turns to the y axis under the quarter turn about z.
TEST_F(RotationTest, QuarterTurnAboutZ) {
  EXPECT_TRUE(SameMatrix(Rotation(0.0, 1.0, canon::kUnitZ), canon::kQuarterTurnZ));
  const GMatrix byAngle = Rotation(canon::kPi / 2, canon::kUnitZ);
  EXPECT_TRUE(NearMatrix(byAngle, canon::kQuarterTurnZ, 1e-16));
  EXPECT_TRUE(NearXyz(canon::kUnitX * byAngle, canon::kUnitY, 1e-16));
  EXPECT_TRUE(NearXyz(canon::kUnitY * byAngle, GVector{-1, 0, 0}, 1e-16));
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// The angle form is the cosine-and-sine form of cos(angle) and sin(angle).
TEST_F(RotationTest, AngleFormIsTheCosineSineForm) {
  std::mt19937_64 engine(3103);
  for (int i = 0; i < 100; ++i) {
    const double angle = random_geometry::Uniform(engine, -7, 7);
    const GUnitVector axis = random_geometry::Direction(engine);
    EXPECT_TRUE(SameMatrix(Rotation(angle, axis), Rotation(quenril::Cos(angle), quenril::Sin(angle), axis))) << angle;
  }
}

// Each element to the bit, in its own order of operations: between them, the two cases have every element where
// x*(y*t) is not (x*y)*t. The second axis and (c, s) pair are not unit, which the formulas take as they come.
TEST_F(RotationTest, ElementsInTheirOrderOfOperations) {
  EXPECT_TRUE(SameMatrix(Rotation(-0.6, 0.8, GUnitVector{0.48, 0.6, 0.64}),
                         GMatrix{{-0.23136, 0.9728, 0.01152000000000003, -0.05120000000000002, -0.02400000000000002,
                                  0.9984, 0.9715199999999999, 0.23039999999999994, 0.055360000000000076}}));
  EXPECT_TRUE(SameMatrix(Rotation(0.29, -0.25, GUnitVector{0.4, -0.82, -0.78}),
                         GMatrix{{0.40359999999999996, -0.03787999999999997, -0.42652, -0.42788, 0.767404, 0.354116,
                                  -0.016520000000000007, 0.5541159999999999, 0.7219639999999999}}));
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// Eigen's rotation matrix for column vectors is the transpose of the kernel's.
TEST_F(RotationTest, MatchesEigen) {
  std::mt19937_64 engine(3104);
  for (int i = 0; i < 500; ++i) {
    const double angle = random_geometry::Uniform(engine, -7, 7);
    const GUnitVector axis = random_geometry::Direction(engine);
    const Eigen::Matrix3d expected = Eigen::AngleAxisd(angle, eigen_bridge::Column(axis)).toRotationMatrix();
    EXPECT_TRUE(NearMatrix(Rotation(angle, axis).Transpose(), eigen_bridge::FromElements(expected), 1e-15)) << i;
  }
}

// |c| or |s| strictly above 1 is reported once; the matrix is still formed from the numbers given.
TEST_F(RotationTest, OutOfRangeCosineOrSine) {
  struct Case {
    double c, s;
    bool reported;
  };
  const double justAbove = std::nextafter(1.0, 2.0);
  const Case cases[] = {
      {1, 0, false},         {-1, 0, false},       {0, 1, false},         {0, -1, false},
      {1, 1, false},         {justAbove, 0, true}, {-justAbove, 0, true}, {0, justAbove, true},
      {0, -justAbove, true}, {2, 0, true},         {kNaN, 0, false},  // a NaN is not above 1
  };
  for (const Case& c : cases) {
    sink::Clear();
    Rotation(c.c, c.s, canon::kUnitZ);
    EXPECT_EQ(sink::Count(), c.reported ? 1u : 0u) << c.c << " " << c.s;
    if (c.reported) {
      EXPECT_THAT(sink::Messages(), ElementsAre(kOutOfRangeCosine));
    }
  }
  sink::Clear();
  EXPECT_TRUE(SameMatrix(Rotation(2.0, 0.0, canon::kUnitZ), GMatrix{{2, 0, 0, 0, 2, 0, 0, 0, 1}}));
  EXPECT_THAT(sink::Messages(), ElementsAre(kOutOfRangeCosine));
}

// The axis is used as given: an axis of length 2 does not give an orthogonal matrix, and nothing is reported.
TEST_F(RotationTest, AxisIsNotNormalised) {
  const GMatrix m = Rotation(0.0, 1.0, GUnitVector{0, 0, 2});
  EXPECT_TRUE(SameMatrix(m, GMatrix{{0, 2, 0, -2, 0, 0, 0, 0, 4}}));
  EXPECT_EQ(m.IsEuclidean(), 0);
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

TEST_F(RotationTest, Reflection) {
  EXPECT_TRUE(SameMatrix(Reflection(canon::kUnitZ), canon::kMirrorZ));
  EXPECT_TRUE(SameMatrix(Reflection(canon::kUnitX), GMatrix{{-1, 0, 0, 0, 1, 0, 0, 0, 1}}));
  EXPECT_TRUE(SameMatrix(Reflection(GUnitVector{0, 0, -1}), canon::kMirrorZ));
  EXPECT_TRUE(SameMatrix(Reflection(GUnitVector{0.36, 0.48, 0.8}),
                         GMatrix{{0.7408, -0.34559999999999996, -0.576, -0.34559999999999996, 0.5392, -0.768, -0.576,
                                  -0.768, -0.28000000000000025}}));
  // Not normalised: 1 - 2 * 2 * 2 = -7.
  EXPECT_TRUE(SameMatrix(Reflection(GUnitVector{2, 0, 0}), GMatrix{{-7, 0, 0, 0, 1, 0, 0, 0, 1}}));
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// I - 2 n n^T: symmetric to the bit, n goes to -n, the plane stays, twice is the identity, and Eigen agrees.
TEST_F(RotationTest, ReflectionProperties) {
  std::mt19937_64 engine(3105);
  for (int i = 0; i < 500; ++i) {
    const GUnitVector n = random_geometry::Direction(engine);
    const GMatrix m = Reflection(n);
    EXPECT_TRUE(SameMatrix(m, m.Transpose())) << i;
    EXPECT_TRUE(NearXyz(Mapped(GVector(n), m), GVector{-n.m_x, -n.m_y, -n.m_z}, 1e-15)) << i;
    const GUnitVector inPlane = GetPerpVector(n);
    EXPECT_TRUE(NearXyz(Mapped(GVector(inPlane), m), inPlane, 1e-15)) << i;
    EXPECT_TRUE(NearMatrix(m * m, canon::kIdentityMatrix, 4e-15)) << i;  // a few roundings of n n^T
    EXPECT_NEAR(GetDeterminant(m), -1, 1e-15) << i;
    const Eigen::Vector3d e = eigen_bridge::Column(n);
    const Eigen::Matrix3d expected = Eigen::Matrix3d::Identity() - 2 * e * e.transpose();
    EXPECT_TRUE(NearMatrix(m, eigen_bridge::FromElements(expected), 1e-15)) << i;
  }
}

}  // namespace
