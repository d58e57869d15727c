// GetRotAngles: the three angles about the fixed axes, the choice of triple and the gimbal lock.
#include <cmath>
#include <initializer_list>
#include <random>

#include "math/elementary.h"
#include "support/canonical_values.h"
#include "support/eigen_bridge.h"
#include "support/kernel_test.h"
#include "support/matrix_assertions.h"
#include "support/random_geometry.h"

using ::testing::IsEmpty;

namespace {

constexpr double kPi = canon::kPi;
constexpr double kHalfPi = 1.5707963267948966;

struct Angles {
  double x, y, z;
};

Angles RotAngles(const GTransf& t) {
  Angles a = {7, 7, 7};
  GPosition position;
  EXPECT_EQ(GetRotAngles(t, &a.x, &a.y, &a.z, position), 0);
  return a;
}

// Rotations about the fixed X, Y and Z axes, applied in that order.
GTransf FromAngles(const Angles& a) {
  return RotateTransf(a.x, canon::kUnitX) * RotateTransf(a.y, canon::kUnitY) * RotateTransf(a.z, canon::kUnitZ);
}

// An angle moved by pi into [-pi, pi].
double Opposite(double angle) { return angle > 0 ? angle - kPi : angle + kPi; }

class RotationAnglesTest : public KernelTest {};

TEST_F(RotationAnglesTest, Identity) {
  const Angles a = RotAngles(canon::kIdentityTransf);
  EXPECT_EQ(a.x, 0);
  EXPECT_EQ(a.y, 0);
  EXPECT_EQ(a.z, 0);
}

// Small angles: the first triple, whose sum of magnitudes is the smaller.
TEST_F(RotationAnglesTest, SmallAngles) {
  const Angles a = RotAngles(FromAngles({0.1, -0.2, 0.3}));
  EXPECT_NEAR(a.x, 0.1, 1e-15);
  EXPECT_NEAR(a.y, -0.2, 1e-15);
  EXPECT_NEAR(a.z, 0.3, 1e-15);
}

// (-2.5, 0.4, -3.0) and (pi - 2.5, pi - 0.4, pi - 3.0) are the same rotation; the second has the smaller sum.
TEST_F(RotationAnglesTest, TakesTheTripleWithTheSmallerSum) {
  const Angles a = RotAngles(FromAngles({-2.5, 0.4, -3.0}));
  EXPECT_NEAR(a.x, kPi - 2.5, 4e-16);
  EXPECT_NEAR(a.y, kPi - 0.4, 4e-16);
  EXPECT_NEAR(a.z, kPi - 3.0, 4e-16);
}

// On a tie the second triple is taken. Here the first is (3 pi/4, -0, 3 pi/4) and the second (-pi/4, -pi, -pi/4),
// whose magnitudes add up to the same double.
TEST_F(RotationAnglesTest, TieTakesTheSecondTriple) {
  const GTransf t = BuildTransf({{-1, 1, 0, 0, 0, 1, 0, 0, -1}}, {0, 0, 0}, 1, 1, 0, 0);
  const double firstSum = quenril::Atan2(1, -1) + 0 + quenril::Atan2(1, -1);
  const double secondSum = -quenril::Atan2(-1, 1) + kPi - quenril::Atan2(-1, 1);
  ASSERT_EQ(firstSum, secondSum);
  const Angles a = RotAngles(t);
  EXPECT_TRUE(SameBits(a.x, quenril::Atan2(-1, 1)));
  EXPECT_TRUE(SameBits(a.y, -kPi));
  EXPECT_TRUE(SameBits(a.z, quenril::Atan2(-1, 1)));
}

// |sin(angle about Y)| within 1e-12 of 1 (strict): no Z angle, Y exactly +-pi/2, and X carries what X and Z did.
TEST_F(RotationAnglesTest, GimbalLock) {
  const Angles up = RotAngles(RotateTransf(kPi / 2, canon::kUnitY));
  EXPECT_EQ(up.x, 0);
  EXPECT_TRUE(SameBits(up.y, kHalfPi));
  EXPECT_TRUE(SameBits(up.z, 0.0));
  struct Case {
    double y, x;
  };
  // About +Y the X and Z turns subtract (0.3 - 0.2), about -Y they add.
  for (const Case& c : {Case{kPi / 2, 0.1}, Case{-kPi / 2, 0.5}}) {
    const GTransf t = FromAngles({0.3, c.y, 0.2});
    const Angles a = RotAngles(t);
    EXPECT_TRUE(SameBits(a.y, c.y > 0 ? kHalfPi : -kHalfPi)) << c.y;
    EXPECT_TRUE(SameBits(a.z, 0.0)) << c.y;
    EXPECT_NEAR(a.x, c.x, 1e-15) << c.y;
    EXPECT_TRUE(NearMatrix(FromAngles(a).m_matrix, t.m_matrix, 1e-15)) << c.y;
  }
}

// A Y angle delta away from +-pi/2 leaves |sin| - 1 at about delta^2 / 2: 5e-13 is inside the band, 2e-12 outside.
TEST_F(RotationAnglesTest, GimbalLockBand) {
  for (double sign : {1.0, -1.0}) {
    const Angles inside = RotAngles(FromAngles({0.3, sign * (kPi / 2 - 1e-6), 0}));
    EXPECT_TRUE(SameBits(inside.y, sign * kHalfPi)) << sign;
    EXPECT_TRUE(SameBits(inside.z, 0.0)) << sign;
    const Angles outside = RotAngles(FromAngles({0.3, sign * (kPi / 2 - 2e-6), 0}));
    EXPECT_NEAR(outside.y, sign * (kPi / 2 - 2e-6), 1e-9) << sign;
    EXPECT_NEAR(outside.x, 0.3, 1e-9) << sign;
    EXPECT_NEAR(outside.z, 0, 1e-9) << sign;
  }
}

// Only the matrix counts for the angles; the position is the translation; the result is always 0.
TEST_F(RotationAnglesTest, ScaleAndFlagsIgnored) {
  const GTransf t = FromAngles({0.4, 0.5, -0.6});
  GTransf other = t;
  other.m_scaling = -5;
  other.m_hasRotation = 0;
  other.m_hasReflection = 1;
  other.m_hasShear = 1;
  other.m_translation = {1, -2, 3};
  const Angles a = RotAngles(t), b = RotAngles(other);
  EXPECT_TRUE(SameBits(a.x, b.x));
  EXPECT_TRUE(SameBits(a.y, b.y));
  EXPECT_TRUE(SameBits(a.z, b.z));
  double x, y, z;
  GPosition position = {9, 9, 9};
  EXPECT_EQ(GetRotAngles(other, &x, &y, &z, position), 0);
  EXPECT_TRUE(SameXyz(position, GPosition{1, -2, 3}));
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// Over a sample of triples: the angles lie in [-pi, pi], rebuild the same matrix, and have a sum of magnitudes no
// larger than the other triple of the same rotation.
TEST_F(RotationAnglesTest, RebuildTheMatrix) {
  std::mt19937_64 engine(4301);
  for (int i = 0; i < 2000; ++i) {
    const Angles drawn = {random_geometry::Uniform(engine, -kPi, kPi), random_geometry::Uniform(engine, -kPi, kPi),
                          random_geometry::Uniform(engine, -kPi, kPi)};
    const GTransf t = FromAngles(drawn);
    const Angles a = RotAngles(t);
    for (double angle : {a.x, a.y, a.z}) {
      EXPECT_LE(std::fabs(angle), kPi) << i;
    }
    EXPECT_TRUE(NearMatrix(FromAngles(a).m_matrix, t.m_matrix, 1e-14)) << i;
    const Angles other = {Opposite(a.x), a.y > 0 ? kPi - a.y : -kPi - a.y, Opposite(a.z)};
    EXPECT_TRUE(NearMatrix(FromAngles(other).m_matrix, t.m_matrix, 1e-14)) << i;
    EXPECT_LE(std::fabs(a.x) + std::fabs(a.y) + std::fabs(a.z),
              std::fabs(other.x) + std::fabs(other.y) + std::fabs(other.z) + 1e-14)
        << i;
  }
}

// The three turns composed in the kernel are Eigen's Z * Y * X for column vectors (X acts first), transposed.
TEST_F(RotationAnglesTest, CompositionOfTurnsMatchesEigen) {
  std::mt19937_64 engine(4302);
  for (int i = 0; i < 500; ++i) {
    const Angles a = {random_geometry::Uniform(engine, -kPi, kPi), random_geometry::Uniform(engine, -kPi, kPi),
                      random_geometry::Uniform(engine, -kPi, kPi)};
    const Eigen::Matrix3d expected =
        (Eigen::AngleAxisd(a.z, Eigen::Vector3d::UnitZ()) * Eigen::AngleAxisd(a.y, Eigen::Vector3d::UnitY()) *
         Eigen::AngleAxisd(a.x, Eigen::Vector3d::UnitX()))
            .toRotationMatrix();
    EXPECT_TRUE(NearMatrix(FromAngles(a).m_matrix.Transpose(), eigen_bridge::FromElements(expected), 1e-15)) << i;
  }
}

}  // namespace
