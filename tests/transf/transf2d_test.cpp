// GTransf2d: composition, inversion, equality, the rotation angle and the mappings by the inverse.
#include <cmath>
#include <limits>
#include <random>

#include "support/canonical_values.h"
#include "support/kernel_test.h"
#include "support/mapped.h"
#include "support/matrix_assertions.h"
#include "support/random_geometry.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr const char* kZeroScale = "GTransf: m_scaling is 0.0";
constexpr const char* kShear = "GUnitVector2d: transformation has Shear";
constexpr double kPi = canon::kPi;

// A record with the given matrix and flags and otherwise the identity's fields.
GTransf2d WithFlags(int rotation, int reflection, int shear, const GMatrix2d& m = canon::kIdentityMatrix2d) {
  return BuildTransf2d(m, {0, 0}, 1, rotation, reflection, shear);
}

class Transf2dTest : public KernelTest {};

// Matrix a.M * b.M, translation (a.t x b.M) b.s + b.t, scale a.s * b.s.
TEST_F(Transf2dTest, CompositionFields) {
  const GTransf2d a = {canon::kDistinctMatrix2d, {1, 2}, 2, 0, 0, 0};
  const GTransf2d b = {canon::kQuarterTurn2d, {10, 20}, 3, 0, 0, 0};
  const GTransf2d ab = a * b;
  EXPECT_TRUE(SameMatrix2d(ab.m_matrix, canon::kDistinctMatrix2d * canon::kQuarterTurn2d));
  EXPECT_TRUE(SameXy(ab.m_translation, GVector2d{4, 23}));  // (1, 2) x quarter turn = (-2, 1); times 3 plus b.t
  EXPECT_EQ(ab.m_scaling, 6);
  const GTransf2d ba = b * a;
  EXPECT_TRUE(SameMatrix2d(ba.m_matrix, canon::kQuarterTurn2d * canon::kDistinctMatrix2d));
  // (10, 20) x distinct = (10*2 + 20*5, 10*3 + 20*7); times 2 plus a.t.
  EXPECT_TRUE(SameXy(ba.m_translation, GVector2d{241, 342}));
  GTransf2d inPlace = a;
  EXPECT_EQ(&(inPlace *= b), &inPlace);
  EXPECT_TRUE(SameTransf2d(inPlace, ab));
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// Mapping by a * b is mapping by a, then by b; and a transformation composed with its inverse is the identity.
TEST_F(Transf2dTest, CompositionAndInverseProperties) {
  std::mt19937_64 engine(4301);
  for (int i = 0; i < 500; ++i) {
    const GTransf2d a = random_geometry::RigidMotionWithScale2d(engine, i % 3 == 0);
    const GTransf2d b = random_geometry::RigidMotionWithScale2d(engine, i % 2 == 0);
    const GPosition2d p = random_geometry::Position2d(engine, 10);
    EXPECT_TRUE(NearXy(Mapped(p, a * b), Mapped(Mapped(p, a), b), 1e-12)) << i;
    EXPECT_TRUE((a * a.Inverse()).IsIdentity()) << i;
    EXPECT_TRUE((a.Inverse() * a).IsIdentity()) << i;
    EXPECT_TRUE(NearXy(Mapped(p, a) ^ a, p, 1e-12)) << i;
  }
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// Flags count as set when they are not 0; results are 0 or 1. m_hasRotation: set when exactly one operand rotates,
// without looking at the angle. m_hasReflection: exclusive or. m_hasShear: or.
TEST_F(Transf2dTest, CompositionFlagsFromTheOperands) {
  struct Case {
    int a[3], b[3], result[3];
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {{1, 0, 0}, {0, 0, 0}, {1, 0, 0}}, {{0, 0, 0}, {2, 0, 0}, {1, 0, 0}},
      {{0, 1, 0}, {0, 0, 0}, {0, 1, 0}}, {{0, 1, 0}, {0, 3, 0}, {0, 0, 0}}, {{0, 0, 1}, {0, 0, 0}, {0, 0, 1}},
      {{0, 0, 2}, {0, 0, 1}, {0, 0, 1}}, {{2, 0, 0}, {0, 3, 4}, {1, 1, 1}},
  };
  for (const Case& c : cases) {
    const GTransf2d ab = WithFlags(c.a[0], c.a[1], c.a[2]) * WithFlags(c.b[0], c.b[1], c.b[2]);
    EXPECT_EQ(ab.m_hasRotation, c.result[0]) << c.a[0] << c.a[1] << c.a[2] << " " << c.b[0] << c.b[1] << c.b[2];
    EXPECT_EQ(ab.m_hasReflection, c.result[1]) << c.a[0] << c.a[1] << c.a[2] << " " << c.b[0] << c.b[1] << c.b[2];
    EXPECT_EQ(ab.m_hasShear, c.result[2]) << c.a[0] << c.a[1] << c.a[2] << " " << c.b[0] << c.b[1] << c.b[2];
  }
}

// Both operands rotate: the product rotates when GiveRotAngle of it exceeds the relative tolerance (strict). A
// matrix with M0 = 1 and M1 = 1e-10 has the angle atan2(1e-10, 1) = 1e-10 exactly; a small negative angle lies just
// below 2 pi in [0, 2 pi) and counts as rotating.
TEST_F(Transf2dTest, CompositionOfTwoRotations) {
  const GTransf2d there = RotateTransf2d(0.8), back = RotateTransf2d(-0.8);
  EXPECT_EQ((there * back).m_hasRotation, 0);
  EXPECT_EQ((there * there).m_hasRotation, 1);
  const GTransf2d scaled = there * ScaleTransf2d(3);
  EXPECT_EQ(scaled.m_hasRotation, 1);  // one operand rotates: no angle test
  EXPECT_EQ(scaled.m_scaling, 3);
  EXPECT_EQ((RotateTransf2d(kPi / 2) * RotateTransf2d(kPi / 2)).m_hasRotation, 1);  // a half turn
  struct Case {
    double sine;
    int rotates;
  };
  const Case cases[] = {{1e-10, 0}, {1.5e-10, 1}, {-1e-11, 0}, {-1e-10, 1}, {-1.5e-10, 1}};
  for (const Case& c : cases) {
    const GTransf2d turned = WithFlags(1, 0, 0, GMatrix2d{{1, c.sine, -c.sine, 1}});
    EXPECT_EQ((WithFlags(1, 0, 0) * turned).m_hasRotation, c.rotates) << c.sine;
  }
}

TEST_F(Transf2dTest, InverseTransposesAndUndoesTheTranslation) {
  const GTransf2d t = {canon::kQuarterTurn2d, {1, 2}, 4, 1, 1, 1};
  const GTransf2d inverse = t.Inverse();
  EXPECT_TRUE(SameMatrix2d(inverse.m_matrix, canon::kQuarterTurn2d.Transpose()));
  EXPECT_EQ(inverse.m_scaling, 0.25);
  // ((-1, -2) x M^T) / 4 = (-2, 1) / 4.
  EXPECT_TRUE(SameXy(inverse.m_translation, GVector2d{-0.5, 0.25}));
  EXPECT_EQ(inverse.m_hasRotation, 1);
  EXPECT_EQ(inverse.m_hasReflection, 1);
  EXPECT_EQ(inverse.m_hasShear, 1);
  EXPECT_THAT(sink::Messages(), IsEmpty());
  // A scale factor below DBL_EPSILON (strict) is reported; 1e30 stands in for its reciprocal.
  for (double s : {0.0, -1e-17, std::nextafter(canon::kEps, 0.0)}) {
    sink::Clear();
    const GTransf2d zero = BuildTransf2d(canon::kIdentityMatrix2d, {1, 0}, s, 0, 0, 0).Inverse();
    EXPECT_EQ(zero.m_scaling, 1e30) << s;
    EXPECT_TRUE(SameXy(zero.m_translation, GVector2d{-1e30, 0})) << s;
    EXPECT_THAT(sink::Messages(), ElementsAre(kZeroScale)) << s;
  }
  sink::Clear();
  EXPECT_EQ(BuildTransf2d(canon::kIdentityMatrix2d, {0, 0}, canon::kEps, 0, 0, 0).Inverse().m_scaling, 1 / canon::kEps);
  EXPECT_TRUE(SameXy(ScaleTransf2d(0).Inverse().m_translation, GVector2d{0, 0}));
  EXPECT_THAT(sink::Messages(), ElementsAre(kZeroScale));
}

// The scale factors must differ by less than the relative tolerance: unlike the 3D form, a difference equal to it
// is not equal. |0 - 1e-10| is 1e-10 exactly.
TEST_F(Transf2dTest, EqualityComparesTheScaleStrictly) {
  const auto scaled2d = [](double s) { return BuildTransf2d(canon::kIdentityMatrix2d, {0, 0}, s, 0, 0, 0); };
  const auto scaled3d = [](double s) { return BuildTransf(canon::kIdentityMatrix, {0, 0, 0}, s, 0, 0, 0); };
  EXPECT_EQ(scaled2d(0).IsEqual(scaled2d(1e-10)), 0);
  EXPECT_EQ(scaled3d(0).IsEqual(scaled3d(1e-10)), 1);
  EXPECT_EQ(scaled2d(0).IsEqual(scaled2d(std::nextafter(1e-10, 0.0))), 1);
  EXPECT_EQ(scaled2d(1).IsEqual(scaled2d(std::numeric_limits<double>::quiet_NaN())), 0);
  EXPECT_EQ(scaled2d(1 + 5e-11).IsIdentity(), 1);
  const auto zeroMatrix = [](double s) { return BuildTransf2d(canon::kZeroMatrix2d, {0, 0}, s, 0, 0, 0); };
  EXPECT_EQ(zeroMatrix(5e-11).IsNull(), 1);
  EXPECT_EQ(zeroMatrix(1e-10).IsNull(), 0);
}

// The reflection flag, the translations (GVector2d::IsEqual) and the matrices (relative tolerance) are compared;
// the rotation and shear flags are not.
TEST_F(Transf2dTest, EqualityOfTheOtherFields) {
  const GTransf2d t = {canon::kQuarterTurn2d, {1, 2}, 2, 1, 0, 0};
  GTransf2d other = t;
  other.m_hasRotation = 0;
  other.m_hasShear = 1;
  EXPECT_EQ(t.IsEqual(other), 1);
  other = t;
  other.m_hasReflection = 1;
  EXPECT_EQ(t.IsEqual(other), 0);
  other = t;
  other.m_translation = {1 + 2e-07, 2 + 4e-07};  // along the translation, within the distance tolerance
  EXPECT_EQ(t.IsEqual(other), 1);
  other.m_translation = {1 + 1e-06, 2 + 2e-06};
  EXPECT_EQ(t.IsEqual(other), 0);
  other.m_translation = {1, 2 + 5e-07};  // near, but not colinear
  EXPECT_EQ(t.IsEqual(other), 0);
  other = t;
  other.m_matrix.m_matrix[3] = 1e-10;
  EXPECT_EQ(t.IsEqual(other), 1);
  other.m_matrix.m_matrix[3] = 2e-10;
  EXPECT_EQ(t.IsEqual(other), 0);
  EXPECT_EQ(canon::kIdentityTransf2d.IsIdentity(), 1);
  EXPECT_EQ(canon::kNullTransf2d.IsNull(), 1);
  EXPECT_EQ(t.IsIdentity(), 0);
}

TEST_F(Transf2dTest, IsInvertible) {
  EXPECT_EQ(RotateTransf2d(0.3).IsInvertible(), 1);
  EXPECT_EQ(ReflectTransf2d(GUnitVector2d{0.6, 0.8}).IsInvertible(), 1);
  EXPECT_EQ(BuildTransf2d(canon::kQuarterTurn2d, {0, 0}, canon::kEps, 0, 0, 0).IsInvertible(), 1);  // bound included
  EXPECT_EQ(BuildTransf2d(canon::kQuarterTurn2d, {0, 0}, -std::nextafter(canon::kEps, 0.0), 0, 0, 0).IsInvertible(), 0);
  EXPECT_EQ(BuildTransf2d(GMatrix2d{{1, 0, 0.5, 1}}, {0, 0}, 1, 0, 0, 1).IsInvertible(), 0);
}

// atan2(M01, M00) in [0, 2 pi): 0 within the relative tolerance (strict), 2 pi added to a negative angle. The status
// is never written.
TEST_F(Transf2dTest, GiveRotAngle) {
  struct Case {
    GTransf2d t;
    double angle;
  };
  const Case cases[] = {
      {RotateTransf2d(-kPi / 2), 3 * kPi / 2},
      {RotateTransf2d(1e-11), 0},
      {RotateTransf2d(-1e-11), 0},
      {WithFlags(0, 0, 0, GMatrix2d{{1, 1e-10, 0, 1}}), 1e-10},
      {WithFlags(0, 0, 0, GMatrix2d{{1, -1e-10, 0, 1}}), -1e-10 + 6.283185307179586},
      {BuildTransf2d(canon::kQuarterTurn2d, {5, 5}, 0, 0, 1, 1), kPi / 2},  // scale and flags are not read
      {WithFlags(0, 0, 0, GMatrix2d{{-1, 0, 0, -1}}), kPi},
      {WithFlags(0, 0, 0, GMatrix2d{{-1, -0.0, 0, -1}}), kPi},  // -pi + 2 pi
  };
  for (const Case& c : cases) {
    long status = 7;
    EXPECT_TRUE(SameBits(GiveRotAngle(c.t, &status), c.angle)) << c.angle << ": " << GiveRotAngle(c.t, &status);
    EXPECT_EQ(status, 7);
  }
  std::mt19937_64 engine(4302);
  for (int i = 0; i < 200; ++i) {
    const double angle = random_geometry::Uniform(engine, 0.001, 2 * kPi - 0.001);
    long status = 0;
    EXPECT_NEAR(GiveRotAngle(RotateTransf2d(angle), &status), angle, 1e-14) << angle;
  }
}

// With a relative tolerance below half a unit in the last place of 2 pi, a tiny negative angle plus 2 pi would round to
// 2 pi, outside [0, 2 pi): it gives the double just below, and the product of two rotations still rotates.
TEST_F(Transf2dTest, GiveRotAngleStaysBelowTwoPi) {
  SetTolerances(0, 1e-06, 0.001);
  long status = 0;
  const GTransf2d tiny = WithFlags(1, 0, 0, GMatrix2d{{1, -1e-300, 1e-300, 1}});
  EXPECT_TRUE(SameBits(GiveRotAngle(tiny, &status), std::nextafter(2 * kPi, 0.0)));
  EXPECT_TRUE(SameBits(GiveRotAngle(WithFlags(0, 0, 0, GMatrix2d{{1, -1e-15, 0, 1}}), &status), -1e-15 + 2 * kPi));
  EXPECT_EQ((tiny * WithFlags(1, 0, 0, canon::kIdentityMatrix2d)).m_hasRotation, 1);
}

// A position and a vector map by the inverse, with and without its translation; a unit vector by the transposed
// matrix alone, without forming the inverse.
TEST_F(Transf2dTest, MappingsByTheInverse) {
  const GTransf2d t = {canon::kQuarterTurn2d, {5, -7}, 2, 1, 0, 0};
  const GPosition2d p = {1, 2};
  EXPECT_TRUE(SameXy(p ^ t, p * t.Inverse()));
  EXPECT_TRUE(SameXy(GPosition2d{5, -5} ^ t, GPosition2d{1, 0}));  // (1, 0) * t is (0, 2) + (5, -7)
  EXPECT_TRUE(SameXy(GVector2d{0, 2} ^ t, GVector2d{1, 0}));
  EXPECT_TRUE(SameXy(GUnitVector2d{0, 1} ^ t, GUnitVector2d{1, 0}));
  EXPECT_TRUE(SameXy(GUnitVector2d{1, 0} * t, GUnitVector2d{0, 1}));
  EXPECT_THAT(sink::Messages(), IsEmpty());
  // A sheared transformation with a zero scale: the unit vector reports only the shear, the position only the scale.
  const GTransf2d degenerate = {GMatrix2d{{2, 0, 1, 1}}, {0, 0}, 0, 0, 0, 1};
  EXPECT_TRUE(SameXy(GUnitVector2d{1, 0} ^ degenerate, BuildUnitVector2d(2, 1)));  // u x M^T, scale unused
  EXPECT_TRUE(SameXy(GUnitVector2d{0, 1} ^ degenerate, GUnitVector2d{0, 1}));
  EXPECT_THAT(sink::Messages(), ElementsAre(kShear, kShear));
  sink::Clear();
  EXPECT_TRUE(SameXy(GPosition2d{1, 1} ^ degenerate, GPosition2d{2e30, 2e30}));
  EXPECT_TRUE(SameXy(GVector2d{1, 0} ^ degenerate, GVector2d{2e30, 1e30}));
  EXPECT_THAT(sink::Messages(), ElementsAre(kZeroScale, kZeroScale));
}

}  // namespace
