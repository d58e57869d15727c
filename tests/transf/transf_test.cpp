// GTransf: composition and its flags, inversion, equality and the mappings by the inverse.
#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "support/canonical_values.h"
#include "support/eigen_bridge.h"
#include "support/kernel_test.h"
#include "support/mapped.h"
#include "support/matrix_assertions.h"
#include "support/random_geometry.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr const char* kZeroScale = "GTransf: m_scaling is 0.0";
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A record with the given flags and otherwise the identity's fields.
GTransf WithFlags(int rotation, int reflection, int shear) {
  return BuildTransf(canon::kIdentityMatrix, {0, 0, 0}, 1, rotation, reflection, shear);
}

class TransfTest : public KernelTest {};

// Matrix a.M * b.M, translation b.s (a.t x b.M) + b.t, scale a.s * b.s.
TEST_F(TransfTest, CompositionFields) {
  const GTransf a = {canon::kDistinctMatrix, {1, 2, 3}, 2, 0, 0, 0};
  const GTransf b = {canon::kQuarterTurnZ, {10, 20, 30}, 3, 0, 0, 0};
  const GTransf ab = a * b;
  EXPECT_TRUE(SameMatrix(ab.m_matrix, canon::kDistinctMatrix * canon::kQuarterTurnZ));
  // (1, 2, 3) x quarter turn = (-2, 1, 3); times 3 plus (10, 20, 30).
  EXPECT_TRUE(SameXyz(ab.m_translation, GVector{4, 23, 39}));
  EXPECT_EQ(ab.m_scaling, 6);
  const GTransf ba = b * a;
  EXPECT_TRUE(SameMatrix(ba.m_matrix, canon::kQuarterTurnZ * canon::kDistinctMatrix));
  // (10, 20, 30) x distinct = (10*2 + 20*7 + 30*17, 10*3 + 20*11 + 30*19, 10*5 + 20*13 + 30*23); times 2 plus a.t.
  EXPECT_TRUE(SameXyz(ba.m_translation, GVector{2 * 670 + 1, 2 * 820 + 2, 2 * 1000 + 3}));
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// Mapping by a * b is mapping by a, then by b.
TEST_F(TransfTest, CompositionAppliesTheLeftOperandFirst) {
  std::mt19937_64 engine(4101);
  for (int i = 0; i < 500; ++i) {
    const GTransf a = random_geometry::RigidMotionWithScale(engine);
    GTransf b = random_geometry::RigidMotionWithScale(engine);
    if (i % 2) b *= ReflectTransf(random_geometry::Direction(engine), random_geometry::Position(engine, 5));
    const GPosition p = random_geometry::Position(engine, 10);
    EXPECT_TRUE(NearXyz(Mapped(p, a * b), Mapped(Mapped(p, a), b), 1e-12)) << i;
  }
}

// Eigen composes column-vector maps right to left: the kernel's a * b is Eigen's b * a.
TEST_F(TransfTest, CompositionMatchesEigen) {
  std::mt19937_64 engine(4102);
  for (int i = 0; i < 500; ++i) {
    const GTransf a = random_geometry::RigidMotionWithScale(engine);
    const GTransf b = random_geometry::RigidMotionWithScale(engine) * ReflectTransf(random_geometry::Direction(engine));
    const Eigen::Affine3d expected = eigen_bridge::Affine(b) * eigen_bridge::Affine(a);
    const Eigen::Affine3d actual = eigen_bridge::Affine(a * b);
    EXPECT_TRUE(actual.linear().isApprox(expected.linear(), 1e-14)) << i;
    EXPECT_LE((actual.translation() - expected.translation()).norm(), 1e-12) << i;
  }
}

// Flags count as set when they are not 0; results are 0 or 1. m_hasRotation: set when exactly one operand rotates,
// without looking at the angles. m_hasReflection: exclusive or. m_hasShear: or.
TEST_F(TransfTest, CompositionFlagsFromTheOperands) {
  struct Case {
    int a[3], b[3], result[3];
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {{1, 0, 0}, {0, 0, 0}, {1, 0, 0}}, {{0, 0, 0}, {2, 0, 0}, {1, 0, 0}},
      {{0, 1, 0}, {0, 0, 0}, {0, 1, 0}}, {{0, 0, 0}, {0, 2, 0}, {0, 1, 0}}, {{0, 1, 0}, {0, 1, 0}, {0, 0, 0}},
      {{0, 2, 0}, {0, 1, 0}, {0, 0, 0}}, {{0, 0, 1}, {0, 0, 0}, {0, 0, 1}}, {{0, 0, 0}, {0, 0, 3}, {0, 0, 1}},
      {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}}, {{2, 0, 0}, {0, 3, 4}, {1, 1, 1}},
  };
  for (const Case& c : cases) {
    const GTransf ab = WithFlags(c.a[0], c.a[1], c.a[2]) * WithFlags(c.b[0], c.b[1], c.b[2]);
    EXPECT_EQ(ab.m_hasRotation, c.result[0]) << c.a[0] << c.a[1] << c.a[2] << " " << c.b[0] << c.b[1] << c.b[2];
    EXPECT_EQ(ab.m_hasReflection, c.result[1]) << c.a[0] << c.a[1] << c.a[2] << " " << c.b[0] << c.b[1] << c.b[2];
    EXPECT_EQ(ab.m_hasShear, c.result[2]) << c.a[0] << c.a[1] << c.a[2] << " " << c.b[0] << c.b[1] << c.b[2];
  }
}

TEST_F(TransfTest, CompositionOfARotationWithAnother) {
  const GUnitVector axis = BuildUnitVector(1, -2, 2);
  const GTransf there = RotateTransf(0.8, axis), back = RotateTransf(-0.8, axis);
  const GTransf none = there * back;  // every angle within the tolerance
  EXPECT_EQ(none.m_hasRotation, 0);
  EXPECT_EQ(none.m_hasReflection, 0);
  EXPECT_EQ((there * there).m_hasRotation, 1);
  // Exactly one operand rotates: no angle test, even when the product does not turn.
  const GTransf scaled = there * ScaleTransf(2);
  EXPECT_EQ(scaled.m_hasRotation, 1);
  EXPECT_EQ(scaled.m_scaling, 2);
  EXPECT_EQ((RotateTransf(0.0, axis) * canon::kIdentityTransf).m_hasRotation, 1);
  // Products that turn far: a half turn about z (M(0,0) = -1) and a quarter turn about y (the gimbal-lock case).
  EXPECT_EQ((RotateTransf(canon::kPi / 2, canon::kUnitZ) * RotateTransf(canon::kPi / 2, canon::kUnitZ)).m_hasRotation,
            1);
  EXPECT_EQ((RotateTransf(canon::kPi / 4, canon::kUnitY) * RotateTransf(canon::kPi / 4, canon::kUnitY)).m_hasRotation,
            1);
  EXPECT_EQ((RotateTransf(2.0, canon::kUnitX) * RotateTransf(1.0, canon::kUnitX)).m_hasRotation, 1);
  // Two rotation flags on matrices that do not turn.
  EXPECT_EQ((WithFlags(1, 0, 0) * WithFlags(2, 0, 0)).m_hasRotation, 0);
  // Mirroring twice in one plane: no reflection, no rotation, the identity matrix.
  const GTransf mirror = ReflectTransf(axis);
  const GTransf twice = mirror * mirror;
  EXPECT_EQ(twice.m_hasReflection, 0);
  EXPECT_EQ(twice.m_hasRotation, 0);
  EXPECT_TRUE(NearMatrix(twice.m_matrix, canon::kIdentityMatrix, 1e-15));
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// Both operands rotate: the product still rotates when one of its angles is strictly above the relative tolerance
// in magnitude. A turn by 1e-10 about z has the angle atan2(1e-10, 1) = 1e-10 about Z exactly.
TEST_F(TransfTest, CompositionRotationAngleBound) {
  const GTransf still = RotateTransf(0.0, canon::kUnitZ);
  const double r = 1e-10;
  EXPECT_EQ((RotateTransf(r, canon::kUnitZ) * still).m_hasRotation, 0);
  EXPECT_EQ((still * RotateTransf(-r, canon::kUnitZ)).m_hasRotation, 0);
  EXPECT_EQ((RotateTransf(std::nextafter(r, 1.0), canon::kUnitZ) * still).m_hasRotation, 1);
  EXPECT_EQ((still * RotateTransf(-std::nextafter(r, 1.0), canon::kUnitZ)).m_hasRotation, 1);
  // About X and about Y as well.
  EXPECT_EQ((RotateTransf(1.5e-10, canon::kUnitX) * still).m_hasRotation, 1);
  EXPECT_EQ((RotateTransf(-1.5e-10, canon::kUnitY) * still).m_hasRotation, 1);
  EXPECT_EQ((RotateTransf(0.5e-10, canon::kUnitY) * still).m_hasRotation, 0);
  // The tolerance is read when the product is formed.
  SetTolerances(1e-9, 1e-6, 1e-3);
  EXPECT_EQ((RotateTransf(1.5e-10, canon::kUnitX) * still).m_hasRotation, 0);
  // A coarse tolerance, where an angle and its tangent part: 0.39 about z stays below 0.4, 0.41 does not.
  SetTolerances(0.4, 0.4, 0.5);
  EXPECT_EQ((RotateTransf(0.2, canon::kUnitZ) * RotateTransf(0.19, canon::kUnitZ)).m_hasRotation, 0);
  EXPECT_EQ((RotateTransf(0.2, canon::kUnitZ) * RotateTransf(0.21, canon::kUnitZ)).m_hasRotation, 1);
  EXPECT_EQ((RotateTransf(0.2, canon::kUnitX) * RotateTransf(0.19, canon::kUnitX)).m_hasRotation, 0);
  EXPECT_EQ((RotateTransf(-0.2, canon::kUnitY) * RotateTransf(-0.21, canon::kUnitY)).m_hasRotation, 1);
}

// Over a sample of products of two rotations, many of them close to the identity by about the tolerance, the flag
// says whether GetRotAngles of the product has an angle strictly above the tolerance in magnitude.
TEST_F(TransfTest, CompositionRotationFlagAgreesWithTheAngles) {
  std::mt19937_64 engine(4105);
  for (double tol : {1e-10, 1e-6, 0.3}) {
    SetTolerances(tol, std::max(tol, 1e-6), 0.5);
    int rotating = 0;
    for (int i = 0; i < 2000; ++i) {
      const GUnitVector axis = random_geometry::Direction(engine);
      const double angle = random_geometry::Uniform(engine, -3.2, 3.2);
      const double rest = i % 4 == 0 ? random_geometry::Uniform(engine, -3.2, 3.2)
                                     : random_geometry::Uniform(engine, -3 * tol, 3 * tol);
      const GTransf ab = RotateTransf(angle, axis) * RotateTransf(rest - angle, axis);
      double x, y, z;
      GPosition position;
      GetRotAngles(ab, &x, &y, &z, position);
      const int expected = std::fabs(x) > tol || std::fabs(y) > tol || std::fabs(z) > tol;
      EXPECT_EQ(ab.m_hasRotation, expected) << tol << " " << i;
      rotating += expected;
    }
    // Both answers are well represented in the sample.
    EXPECT_GT(rotating, 500) << tol;
    EXPECT_LT(rotating, 1800) << tol;
  }
}

// A NaN or an infinity in one column of the second operand spreads over that column of the product. The flag still
// follows the triple GetRotAngles gives: with a NaN in the third column both sums are NaN and the second triple is
// taken, whose angle about Z is small for a turn by nearly pi about Z, although the product's first row alone
// suggests a large one.
TEST_F(TransfTest, CompositionRotationFlagWithNonFiniteColumns) {
  const double pi = canon::kPi;
  int rotating = 0, still = 0;
  for (double angle : {pi - 1e-11, -(pi - 1e-11), 3.0, 0.5, 1e-11}) {
    for (const GUnitVector& axis : {canon::kUnitZ, canon::kUnitX, BuildUnitVector(1, 2, 3)}) {
      for (int element : {0, 1, 2, 4, 5, 8}) {
        for (double value : {kNaN, std::numeric_limits<double>::infinity()}) {
          GMatrix m = canon::kIdentityMatrix;
          m.m_matrix[element] = value;
          const GTransf ab = RotateTransf(angle, axis) * BuildTransf(m, GVector{0, 0, 0}, 1, 1, 0, 0);
          double x, y, z;
          GPosition position;
          GetRotAngles(ab, &x, &y, &z, position);
          const double tol = 1e-10;
          const int expected = std::fabs(x) > tol || std::fabs(y) > tol || std::fabs(z) > tol;
          EXPECT_EQ(ab.m_hasRotation, expected) << angle << " " << element << " " << value;
          (expected ? rotating : still)++;
        }
      }
    }
  }
  EXPECT_GT(still, 0);
  EXPECT_GT(rotating, 0);
}

TEST_F(TransfTest, CompositionInPlace) {
  const GTransf b = {canon::kQuarterTurnZ, {10, 20, 30}, 3, 1, 0, 1};
  GTransf a = {canon::kDistinctMatrix, {1, 2, 3}, 2, 0, 1, 0};
  const GTransf expected = a * b;
  GTransf& result = (a *= b);
  EXPECT_EQ(&result, &a);
  EXPECT_TRUE(SameTransf(a, expected));
  GTransf square = b;
  square *= square;
  EXPECT_TRUE(SameTransf(square, b * b));
}

// The transpose, the reciprocal scale factor, and s' ((-t) x M^T) as the translation; the flags as they were.
TEST_F(TransfTest, Inverse) {
  const GTransf t = {canon::kQuarterTurnZ, {1, 2, 3}, 4, 2, 3, 4};
  const GTransf inverse = t.Inverse();
  // (-1, -2, -3) x quarter turn^T = (-2, 1, -3), times 1/4.
  EXPECT_TRUE(SameTransf(inverse, GTransf{canon::kQuarterTurnZ.Transpose(), {-0.5, 0.25, -0.75}, 0.25, 2, 3, 4}));
  EXPECT_TRUE(SameXyz(Mapped(Mapped(GPosition{1, 0, 0}, t), inverse), GPosition{1, 0, 0}));
  // For a sheared matrix the transpose is not the inverse, and none other is formed.
  const GTransf sheared = {canon::kDistinctMatrix, {0, 0, 0}, 1, 0, 0, 1};
  EXPECT_TRUE(SameMatrix(sheared.Inverse().m_matrix, canon::kDistinctMatrix.Transpose()));
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// A scale factor strictly below DBL_EPSILON in magnitude is reported and inverted as 1e30.
TEST_F(TransfTest, InverseOfAVanishingScale) {
  struct Case {
    double s, inverse;
    bool reported;
  };
  const double eps = canon::kEps;
  const Case cases[] = {
      {eps, 1 / eps, false},  {-eps, -1 / eps, false}, {std::nextafter(eps, 0.0), 1e30, true},
      {-eps / 2, 1e30, true}, {0, 1e30, true},         {-0.0, 1e30, true},
      {kNaN, kNaN, false},  // a NaN is not below DBL_EPSILON
  };
  for (const Case& c : cases) {
    sink::Clear();
    const GTransf t = {canon::kIdentityMatrix, {1, 2, 3}, c.s, 0, 0, 0};
    const GTransf inverse = t.Inverse();
    EXPECT_TRUE(SameNumber(inverse.m_scaling, c.inverse)) << c.s;
    EXPECT_TRUE(SameXyz(inverse.m_translation, GVector{-1 * c.inverse, -2 * c.inverse, -3 * c.inverse})) << c.s;
    if (c.reported) {
      EXPECT_THAT(sink::Messages(), ElementsAre(kZeroScale)) << c.s;
    } else {
      EXPECT_THAT(sink::Messages(), IsEmpty()) << c.s;
    }
  }
  sink::Clear();
  const GTransf inverse = ScaleTransf(0).Inverse();
  EXPECT_TRUE(SameTransf(inverse, GTransf{canon::kIdentityMatrix, {0, 0, 0}, 1e30, 0, 0, 0}));
  EXPECT_THAT(sink::Messages(), ElementsAre(kZeroScale));
}

// A rotation (with a reflection, a scaling and a translation) composed with its inverse, on either side, is the
// identity.
TEST_F(TransfTest, InverseUndoes) {
  std::mt19937_64 engine(4103);
  for (int i = 0; i < 500; ++i) {
    GTransf t = random_geometry::RigidMotionWithScale(engine);
    if (i % 2) t *= ReflectTransf(random_geometry::Direction(engine), random_geometry::Position(engine, 5));
    EXPECT_EQ((t * t.Inverse()).IsIdentity(), 1) << i;
    EXPECT_EQ((t.Inverse() * t).IsIdentity(), 1) << i;
    EXPECT_EQ((t * t.Inverse()).m_hasRotation, 0) << i;
  }
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// Scale factors within the relative tolerance (bound included), the same m_hasReflection (by whether it is set),
// the translations by GVector::IsEqual, the matrices by GMatrix::IsEqual; m_hasRotation and m_hasShear are ignored.
TEST_F(TransfTest, IsEqual) {
  const GTransf base = {canon::kQuarterTurnZ, {1, 0, 0}, 0, 1, 1, 0};
  struct Case {
    const char* what;
    GTransf other;
    int equal;
  };
  auto changed = [&base](auto change) {
    GTransf t = base;
    change(t);
    return t;
  };
  const Case cases[] = {
      {"itself", base, 1},
      {"rotation flag", changed([](GTransf& t) { t.m_hasRotation = 0; }), 1},
      {"shear flag", changed([](GTransf& t) { t.m_hasShear = 1; }), 1},
      {"reflection flag", changed([](GTransf& t) { t.m_hasReflection = 0; }), 0},
      {"reflection flag 2", changed([](GTransf& t) { t.m_hasReflection = 2; }), 1},
      {"scale + r", changed([](GTransf& t) { t.m_scaling = 1e-10; }), 1},
      {"scale - r", changed([](GTransf& t) { t.m_scaling = -1e-10; }), 1},
      {"scale + 1.5 r", changed([](GTransf& t) { t.m_scaling = 1.5e-10; }), 0},
      {"scale NaN", changed([](GTransf& t) { t.m_scaling = kNaN; }), 0},
      {"translation along", changed([](GTransf& t) { t.m_translation.m_x = 1 + 5e-7; }), 1},
      {"translation apart", changed([](GTransf& t) { t.m_translation.m_x = 1 + 2e-6; }), 0},
      // Within the distance tolerance, but not colinear: GVector::IsEqual, not the distance of two positions.
      {"translation aside", changed([](GTransf& t) { t.m_translation.m_y = 1e-7; }), 0},
      {"matrix + r", changed([](GTransf& t) { t.m_matrix.m_matrix[0] = 1e-10; }), 1},
      {"matrix + 1.5 r", changed([](GTransf& t) { t.m_matrix.m_matrix[8] = 1 + 1.5e-10; }), 0},
      {"matrix NaN", changed([](GTransf& t) { t.m_matrix.m_matrix[4] = kNaN; }), 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(base.IsEqual(c.other), c.equal) << c.what;
    EXPECT_EQ(c.other.IsEqual(base), c.equal) << c.what;
  }
  // Translations shorter than the distance tolerance are all equal.
  GTransf small = canon::kIdentityTransf, tiny = canon::kIdentityTransf;
  small.m_translation = {5e-7, 0, 0};
  tiny.m_translation = {0, -5e-7, 0};
  EXPECT_EQ(small.IsEqual(tiny), 1);
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

TEST_F(TransfTest, IsIdentityAndIsNull) {
  EXPECT_EQ(canon::kIdentityTransf.IsIdentity(), 1);
  EXPECT_EQ(canon::kIdentityTransf.IsNull(), 0);
  EXPECT_EQ(WithFlags(1, 0, 1).IsIdentity(), 1);  // rotation and shear flags are not compared
  EXPECT_EQ(WithFlags(0, 1, 0).IsIdentity(), 0);
  EXPECT_EQ(ScaleTransf(1 + 0.5e-10).IsIdentity(), 1);
  EXPECT_EQ(ScaleTransf(1 + 2e-10).IsIdentity(), 0);
  EXPECT_EQ(TranslateTransf({5e-7, 0, 0}).IsIdentity(), 1);
  EXPECT_EQ(TranslateTransf({2e-6, 0, 0}).IsIdentity(), 0);
  EXPECT_EQ(canon::kQuarterTurnZTransf.IsIdentity(), 0);
  EXPECT_EQ(canon::kMirrorZTransf.IsIdentity(), 0);

  EXPECT_EQ(canon::kNullTransf.IsNull(), 1);
  EXPECT_EQ(canon::kNullTransf.IsIdentity(), 0);
  EXPECT_EQ(ScaleTransf(0).IsNull(), 0);  // the identity matrix
  GTransf null = canon::kNullTransf;
  null.m_hasRotation = 1;
  null.m_hasShear = 1;
  EXPECT_EQ(null.IsNull(), 1);
  null.m_hasReflection = 1;
  EXPECT_EQ(null.IsNull(), 0);
  null = canon::kNullTransf;
  null.m_scaling = 1.5e-10;
  EXPECT_EQ(null.IsNull(), 0);
}

// |m_scaling| >= DBL_EPSILON (bound included) and an orthonormal matrix.
TEST_F(TransfTest, IsInvertible) {
  struct Case {
    GMatrix m;
    double s;
    int invertible;
  };
  const double eps = canon::kEps;
  const Case cases[] = {
      {canon::kIdentityMatrix, 1, 1},
      {canon::kIdentityMatrix, eps, 1},
      {canon::kIdentityMatrix, -eps, 1},
      {canon::kIdentityMatrix, std::nextafter(eps, 0.0), 0},
      {canon::kIdentityMatrix, 0, 0},
      {canon::kIdentityMatrix, 1e308, 1},
      {canon::kIdentityMatrix, kNaN, 0},
      {canon::kMirrorZ, 1, 1},
      {canon::kQuarterTurnZ, -3, 1},
      {canon::kDistinctMatrix, 1, 0},
      {{{2, 0, 0, 0, 2, 0, 0, 0, 2}}, 1, 0},  // the scale belongs in m_scaling
      {canon::kZeroMatrix, 1, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ((GTransf{c.m, {0, 0, 0}, c.s, 0, 0, 0}).IsInvertible(), c.invertible) << c.s << " " << c.m.m_matrix[1];
  }
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// The three ^ forms map by the inverse exactly as the mappings by a transformation do.
TEST_F(TransfTest, MappingsByTheInverse) {
  std::mt19937_64 engine(4104);
  for (int i = 0; i < 200; ++i) {
    const GTransf t = random_geometry::RigidMotionWithScale(engine);
    const GTransf inverse = t.Inverse();
    const GPosition p = random_geometry::Position(engine, 10);
    EXPECT_TRUE(SameXyz(p ^ t, Mapped(p, inverse))) << i;
    EXPECT_TRUE(NearXyz(Mapped(p, t) ^ t, p, 1e-12)) << i;
    const GVector v = random_geometry::Vector(engine, 10);
    EXPECT_TRUE(SameXyz(v ^ t, v * inverse)) << i;
    const GUnitVector u = random_geometry::Direction(engine);
    EXPECT_TRUE(SameXyz(u ^ t, u * inverse)) << i;
    EXPECT_TRUE(NearXyz((u * t) ^ t, u, 1e-15)) << i;
  }
  // A vector is not translated; a unit vector is neither translated nor scaled.
  const GTransf moved = {canon::kQuarterTurnZ, {5, 6, 7}, 2, 1, 0, 0};
  EXPECT_TRUE(SameXyz(GVector{0, 2, 0} ^ moved, GVector{1, 0, 0}));
  EXPECT_TRUE(SameXyz(canon::kUnitY ^ moved, canon::kUnitX));
  EXPECT_TRUE(SameXyz(GPosition{5, 8, 7} ^ moved, GPosition{1, 0, 0}));
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

TEST_F(TransfTest, MappingsByTheInverseReport) {
  // The inverse of a sheared transformation keeps the flag: the unit-vector mapping reports it.
  const GTransf sheared = {canon::kQuarterTurnZ, {0, 0, 0}, 1, 1, 0, 1};
  EXPECT_TRUE(SameXyz(canon::kUnitY ^ sheared, canon::kUnitX));
  EXPECT_THAT(sink::Messages(), ElementsAre("GUnitVector: multiplying by trans, trans has Shear"));
  sink::Clear();
  EXPECT_TRUE(SameXyz(GVector{1, 0, 0} ^ sheared, GVector{0, -1, 0}));
  EXPECT_THAT(sink::Messages(), IsEmpty());
  // A vanishing scale factor is reported by the inverse, which then maps by 1e30.
  EXPECT_TRUE(SameXyz(GPosition{1, 2, 3} ^ ScaleTransf(0), GPosition{1e30, 1e30 * 2, 1e30 * 3}));
  EXPECT_THAT(sink::Messages(), ElementsAre(kZeroScale));
}

// NaN, infinities and 1e308 go through the formulas. The product of two NaN-carrying turns has a NaN in every
// element of its first row and column: both sums of angle magnitudes are NaN, so GetRotAngles takes the second
// triple, whose angle about X is atan2(-0, -1) = -pi, and the product rotates.
TEST_F(TransfTest, NonFiniteValues) {
  const GTransf nan = {{{kNaN, 0, 0, 0, 1, 0, 0, 0, 1}}, {kNaN, 0, 0}, kNaN, 1, 0, 0};
  const GTransf both = nan * nan;
  double x, y, z;
  GPosition position;
  EXPECT_EQ(GetRotAngles(both, &x, &y, &z, position), 0);
  EXPECT_TRUE(SameBits(x, -canon::kPi));
  EXPECT_TRUE(std::isnan(y));
  EXPECT_TRUE(std::isnan(z));
  EXPECT_EQ(both.m_hasRotation, 1);
  EXPECT_TRUE(std::isnan(both.m_scaling));
  EXPECT_TRUE(std::isnan(both.m_translation.m_x));
  EXPECT_EQ(both.IsEqual(both), 0);
  EXPECT_EQ(both.IsInvertible(), 0);
  EXPECT_TRUE(std::isnan(nan.Inverse().m_translation.m_x));
  const GTransf huge = {canon::kIdentityMatrix, {1e308, 0, 0}, 1e308, 0, 0, 0};
  const GTransf square = huge * huge;
  EXPECT_TRUE(std::isinf(square.m_scaling));
  EXPECT_TRUE(std::isinf(square.m_translation.m_x));
  EXPECT_EQ(huge.Inverse().m_scaling, 1 / 1e308);  // a subnormal reciprocal, no fallback
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

}  // namespace
