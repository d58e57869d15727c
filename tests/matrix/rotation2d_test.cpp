// The 2D rotation and reflection matrices: the cosine and sine normalised first, out-of-range and null arguments,
// and the mirror line along the argument.
#include <cmath>
#include <random>

#include "math/elementary.h"
#include "support/canonical_values.h"
#include "support/kernel_test.h"
#include "support/matrix_assertions.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr const char* kNullUnitVector2d = "GUnitVector2d: tried to create a NULL unit vector";
constexpr const char* kCosineMessage = "GMatrix2d: abs(cosine or sine of angle) > 1.0";
constexpr double kPi = canon::kPi;

class Rotation2dTest : public KernelTest {};

// Unlike the 3D rotation, the cosine and sine are normalised first: the rows are unit(c, s) and unit(-s, c).
TEST_F(Rotation2dTest, RotationNormalisesItsCosineAndSine) {
  EXPECT_TRUE(SameMatrix2d(Rotation2d(0.6, 0.8), GMatrix2d{{0.6, 0.8, -0.8, 0.6}}));
  EXPECT_TRUE(SameMatrix2d(Rotation2d(0.3, 0.4), GMatrix2d{{0.6, 0.8, -0.8, 0.6}}));
  EXPECT_TRUE(SameXy(GVector2d{1, 0} * Rotation2d(0.6, 0.8), GVector2d{0.6, 0.8}));  // counter-clockwise
  EXPECT_TRUE(SameMatrix2d(Rotation2d(0.25), Rotation2d(quenril::Cos(0.25), quenril::Sin(0.25))));
  EXPECT_TRUE(NearXy(GVector2d{1, 0} * Rotation2d(kPi / 2), GVector2d{0, 1}, 1e-16));
  EXPECT_THAT(sink::Messages(), IsEmpty());
  // Out of range: reported, then normalised all the same.
  EXPECT_TRUE(SameMatrix2d(Rotation2d(2.0, 0.0), canon::kIdentityMatrix2d));
  EXPECT_THAT(sink::Messages(), ElementsAre(kCosineMessage));
  sink::Clear();
  EXPECT_TRUE(SameMatrix2d(Rotation2d(3, -4), GMatrix2d{{0.6000000000000001, -0.8, 0.8, 0.6000000000000001}}));
  EXPECT_THAT(sink::Messages(), ElementsAre(kCosineMessage));
  sink::Clear();
  EXPECT_TRUE(SameMatrix2d(Rotation2d(0.0, 0.0), canon::kZeroMatrix2d));
  EXPECT_THAT(sink::Messages(), ElementsAre(kNullUnitVector2d, kNullUnitVector2d));
}

// The argument is the mirror line's direction: it maps to itself and its perpendicular to the opposite. (The 3D
// Reflection takes the normal of its plane.)
TEST_F(Rotation2dTest, ReflectionAtTheLineAlongItsArgument) {
  EXPECT_TRUE(SameMatrix2d(Reflection2d(GUnitVector2d{1, 0}), GMatrix2d{{1, 0, 0, -1}}));
  EXPECT_TRUE(SameMatrix2d(Reflection2d(GUnitVector2d{0, 1}), GMatrix2d{{-1, 0, 0, 1}}));
  EXPECT_TRUE(SameMatrix2d(Reflection2d(GUnitVector2d{0, 2}), Reflection2d(GUnitVector2d{0, 1})));  // normalised
  std::mt19937_64 engine(3202);
  std::uniform_real_distribution<double> angle(-kPi, kPi);
  for (int i = 0; i < 200; ++i) {
    const double a = angle(engine);
    const GUnitVector2d n = {std::cos(a), std::sin(a)};
    const GMatrix2d m = Reflection2d(n);
    EXPECT_TRUE(NearXy(n * m, n, 1e-15)) << a;
    EXPECT_TRUE(NearXy(GetPerpVector2d(n) * m, GVector2d{n.m_y, -n.m_x}, 1e-15)) << a;
    EXPECT_EQ(m.m_matrix[1], m.m_matrix[2]) << a;  // symmetric
    EXPECT_NEAR(GetDeterminant(m), -1, 1e-15) << a;
  }
  EXPECT_THAT(sink::Messages(), IsEmpty());
  EXPECT_TRUE(SameMatrix2d(Reflection2d(GUnitVector2d{0, 0}), canon::kIdentityMatrix2d));
  EXPECT_THAT(sink::Messages(), ElementsAre(kNullUnitVector2d));
}

}  // namespace
