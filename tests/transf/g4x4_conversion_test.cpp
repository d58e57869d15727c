// The conversion of a G4x4 into a GTransf: similarities, flags, tolerances and refusals.
#include <cmath>
#include <limits>
#include <random>

#include "support/canonical_values.h"
#include "support/kernel_test.h"
#include "support/matrix_assertions.h"
#include "support/random_geometry.h"

using ::testing::IsEmpty;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Not a decomposition's result: written into an output before a call that must leave it untouched.
constexpr GTransf kSentinelTransf = {canon::kDistinctMatrix, {9, 9, 9}, 7, 1, 1, 1};

G4x4 Converted(const GTransf& t) {
  G4x4 g;
  g = t;
  return g;
}

G4x4 Scaling(double sx, double sy, double sz) {
  long status = 0;
  G4x4 g;
  Scale4x4(sx, sy, sz, g, &status);
  return g;
}

// Unit columns, the second tilted by e towards the first.
G4x4 Tilted(double e) {
  G4x4 g = canon::kIdentity4x4;
  g.m_matrix[1] = std::sin(e);
  g.m_matrix[5] = std::cos(e);
  return g;
}

// The matrix that the decomposition starts from: every column of the linear part divided by its length.
GMatrix ColumnsDividedByTheirLengths(const G4x4& g) {
  const double* m = g.m_matrix;
  double lengths[3];
  for (int j = 0; j < 3; ++j) lengths[j] = std::sqrt(m[j] * m[j] + m[4 + j] * m[4 + j] + m[8 + j] * m[8 + j]);
  GMatrix matrix;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) matrix.m_matrix[3 * i + j] = m[4 * i + j] / lengths[j];
  return matrix;
}

GMatrix OneStep(const GMatrix& m) {
  long status = 7;
  GMatrix out;
  MakeOrthogonal(m, out, &status);
  EXPECT_EQ(status, 0);
  return out;
}

GMatrix Negated(const GMatrix& m) {
  GMatrix n;
  for (int k = 0; k < 9; ++k) n.m_matrix[k] = -m.m_matrix[k];
  return n;
}

class G4x4ConversionTest : public KernelTest {};

// A similarity decomposes back into itself, also after all sixteen elements are multiplied by one factor; the
// flags of the result are computed, not copied.
TEST_F(G4x4ConversionTest, SimilaritiesDecomposeBackIntoThemselves) {
  std::mt19937_64 engine(6401);
  for (int i = 0; i < 500; ++i) {
    GTransf t = random_geometry::RigidMotionWithScale(engine);
    if (i % 2) t *= ReflectTransf(random_geometry::Direction(engine), random_geometry::Position(engine, 5));
    t.m_hasShear = 1;
    G4x4 g = Converted(t);
    const double factor = (i % 3 ? 1 : -1) * random_geometry::Uniform(engine, 0.5, 3);
    if (i % 4 == 0)
      for (double& x : g.m_matrix) x *= factor;
    GTransf back = kSentinelTransf;
    ASSERT_EQ(ConvertG4x4ToGTransf(g, back), 0) << i;
    EXPECT_EQ(back.IsEqual(t), 1) << i;
    EXPECT_EQ(back.m_hasReflection, i % 2) << i;
    EXPECT_EQ(back.m_hasRotation, 1) << i;
    EXPECT_EQ(back.m_hasShear, 0) << i;
  }
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// Multiplying all sixteen elements by a power of two or by -1 is undone exactly by the division by the weight.
TEST_F(G4x4ConversionTest, ExactMultiplesDecomposeIdentically) {
  const GTransf t = RotateTransf(0.3, BuildUnitVector(1, 2, 3), {1, -2, 3}) * ScaleTransf(1.5);
  GTransf expected = kSentinelTransf;
  ASSERT_EQ(ConvertG4x4ToGTransf(Converted(t), expected), 0);
  for (double factor : {2.0, -1.0, 0.25, -8.0}) {
    G4x4 g = Converted(t);
    for (double& x : g.m_matrix) x *= factor;
    GTransf back = kSentinelTransf;
    EXPECT_EQ(ConvertG4x4ToGTransf(g, back), 0) << factor;
    EXPECT_TRUE(SameTransf(back, expected)) << factor;
  }
}

// The flags follow from the matrix: a rotation by 0 does not rotate, a negative scale factor becomes a positive one
// with the negated matrix, which mirrors.
TEST_F(G4x4ConversionTest, FlagsAndTheSignOfTheScaleFactor) {
  GTransf back = kSentinelTransf;
  EXPECT_EQ(ConvertG4x4ToGTransf(Converted(RotateTransf(0.0, canon::kUnitZ)), back), 0);
  EXPECT_EQ(back.m_hasRotation, 0);

  const GUnitVector axis = BuildUnitVector(2, -1, 2);
  const GTransf negative = {Rotation(0.8, axis), {1, 2, 3}, -2, 1, 0, 0};
  back = kSentinelTransf;
  EXPECT_EQ(ConvertG4x4ToGTransf(Converted(negative), back), 0);
  EXPECT_NEAR(back.m_scaling, 2, 1e-15);
  EXPECT_TRUE(NearMatrix(back.m_matrix, Negated(Rotation(0.8, axis)), 1e-15));
  EXPECT_TRUE(SameXyz(back.m_translation, GVector{1, 2, 3}));
  EXPECT_EQ(back.m_hasReflection, 1);
  EXPECT_EQ(back.m_hasRotation, 1);
  EXPECT_EQ(back.m_hasShear, 0);
}

TEST_F(G4x4ConversionTest, ScalingsAndTranslations) {
  long status = 0;
  G4x4 translation;
  Translate4x4({1, -2, 3}, translation, &status);
  struct Case {
    const char* name;
    G4x4 g;
    GTransf expected;
  } cases[] = {
      {"scaling by 3", Scaling(3, 3, 3), {canon::kIdentityMatrix, {0, 0, 0}, 3, 0, 0, 0}},
      {"translation", translation, {canon::kIdentityMatrix, {1, -2, 3}, 1, 0, 0, 0}},
      // The angle triple of -I turns by pi about Y.
      {"scaling by -1", Scaling(-1, -1, -1), {{{-1, 0, 0, 0, -1, 0, 0, 0, -1}}, {0, 0, 0}, 1, 1, 1, 0}},
  };
  for (const Case& c : cases) {
    GTransf back = kSentinelTransf;
    EXPECT_EQ(ConvertG4x4ToGTransf(c.g, back), 0) << c.name;
    EXPECT_TRUE(SameTransf(back, c.expected)) << c.name;
  }
  EXPECT_EQ(translation.HasRotation(), 0);
  EXPECT_EQ(Scaling(-1, -1, -1).HasRotation(), 1);
}

// Refused before anything is written: a weight of 0 or below the relative tolerance, a projective term, scale
// factors per axis, a first column shorter than the relative tolerance, a NaN.
TEST_F(G4x4ConversionTest, MatricesOfAnotherKindLeaveTheOutputUntouched) {
  G4x4 atInfinity = canon::kIdentity4x4, tinyWeight = canon::kIdentity4x4, nan = canon::kIdentity4x4;
  atInfinity.m_matrix[15] = 0;
  tinyWeight.m_matrix[15] = 1e-11;
  nan.m_matrix[0] = kNaN;
  G4x4 projective[3];
  for (int i = 0; i < 3; ++i) {
    projective[i] = canon::kIdentity4x4;
    projective[i].m_matrix[4 * i + 3] = 1e-9;
  }
  struct Case {
    const char* name;
    G4x4 g;
  } cases[] = {{"weight 0", atInfinity},
               {"weight below the tolerance", tinyWeight},
               {"m[3]", projective[0]},
               {"m[7]", projective[1]},
               {"m[11]", projective[2]},
               {"scaling per axis", Scaling(1, 2, 1)},
               {"third axis scaled", Scaling(1, 1 + 6e-10, 1 + 1.2e-9)},  // 6e-10 off the second, 1.2e-9 off the first
               {"no linear part", Scaling(0, 0, 0)},
               {"short first column", Scaling(1e-11, 1, 1)},
               {"NaN", nan}};
  for (const Case& c : cases) {
    GTransf back = kSentinelTransf;
    EXPECT_EQ(ConvertG4x4ToGTransf(c.g, back), 2) << c.name;
    EXPECT_TRUE(SameTransf(back, kSentinelTransf)) << c.name;
  }
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// Each bound of the relative tolerance is accepted: with the tolerance 2^-30 every deviation below is exact.
TEST_F(G4x4ConversionTest, BoundsOfTheTolerance) {
  const double tol = std::ldexp(1, -30);
  SetTolerances(tol, 1e-6, 1e-3);
  GTransf back = kSentinelTransf;
  // A weight within the tolerance of 1 is not divided out: the translation keeps its bits.
  G4x4 g = canon::kIdentity4x4;
  g.m_matrix[12] = 0.1;
  g.m_matrix[15] = 1 + tol;
  EXPECT_EQ(ConvertG4x4ToGTransf(g, back), 0);
  EXPECT_TRUE(SameBits(back.m_translation.m_x, 0.1));
  g.m_matrix[15] = 1 + 2 * tol;
  EXPECT_EQ(ConvertG4x4ToGTransf(g, back), 0);
  EXPECT_TRUE(SameBits(back.m_translation.m_x, 0.1 * (1 / (1 + 2 * tol))));
  // A projective term of the tolerance.
  g = canon::kIdentity4x4;
  g.m_matrix[7] = tol;
  EXPECT_EQ(ConvertG4x4ToGTransf(g, back), 0);
  g.m_matrix[7] = 2 * tol;
  EXPECT_EQ(ConvertG4x4ToGTransf(g, back), 2);
  // The second and the third column 10 tolerances longer or shorter than the first, but not 11.
  for (int j = 1; j < 3; ++j)
    for (double sign : {1.0, -1.0}) {
      double s[3] = {1, 1, 1};
      s[j] = 1 + sign * 10 * tol;
      EXPECT_EQ(ConvertG4x4ToGTransf(Scaling(s[0], s[1], s[2]), back), 0) << j << " " << sign;
      EXPECT_TRUE(SameMatrix(back.m_matrix, canon::kIdentityMatrix));
      EXPECT_TRUE(SameBits(back.m_scaling, (s[1] + s[0] + s[2]) / 3));
      s[j] = 1 + sign * 11 * tol;
      back = kSentinelTransf;
      EXPECT_EQ(ConvertG4x4ToGTransf(Scaling(s[0], s[1], s[2]), back), 2) << j << " " << sign;
      EXPECT_TRUE(SameTransf(back, kSentinelTransf));
    }
  // A first column of exactly the tolerance's length is long enough (and the others have to match it).
  EXPECT_EQ(ConvertG4x4ToGTransf(Scaling(tol, tol, tol), back), 0);
  EXPECT_EQ(back.m_scaling, tol);
}

// The weight is divided out by its reciprocal (5 / 3 would be 1.6666666666666667), and every column by its own
// length.
TEST_F(G4x4ConversionTest, DivisionsByTheWeightAndTheColumnLengths) {
  GTransf back = kSentinelTransf;
  EXPECT_EQ(ConvertG4x4ToGTransf(G4x4{{3, 0, 0, 0, 0, 3, 0, 0, 0, 0, 3, 0, 5, 7, 11, 3}}, back), 0);
  EXPECT_TRUE(SameXyz(back.m_translation, GVector{1.6666666666666665, 2.333333333333333, 3.6666666666666665}));
  EXPECT_TRUE(SameMatrix(back.m_matrix, canon::kIdentityMatrix));

  // A rotation whose columns are stretched by slightly different factors, all within the tolerances.
  G4x4 g = Converted(RotateTransf(0.9, BuildUnitVector(1, -2, 2)) * ScaleTransf(2));
  for (int i = 0; i < 3; ++i) {
    g.m_matrix[4 * i + 1] *= 1 + 3e-11;
    g.m_matrix[4 * i + 2] *= 1 - 4e-11;
  }
  const GMatrix divided = ColumnsDividedByTheirLengths(g);
  ASSERT_EQ(divided.IsEuclidean(), 1);
  back = kSentinelTransf;
  EXPECT_EQ(ConvertG4x4ToGTransf(g, back), 0);
  EXPECT_TRUE(SameMatrix(back.m_matrix, divided));
}

// Unit columns, the second tilted by e: the single orthogonalisation step repairs e = 1e-5; e = 1e-4 leaves a
// determinant about 7.5e-9 off 1, which the iteration repairs; e = 1e-3 leaves about 7.5e-7, which is refused with
// the matrix, the translation and the scale factor written and the flags as they were.
TEST_F(G4x4ConversionTest, TiltedColumns) {
  const double tol = GetRelativeTolerance();
  const GMatrix small = OneStep(ColumnsDividedByTheirLengths(Tilted(1e-5)));
  EXPECT_LE(std::fabs(std::fabs(GetDeterminant(small)) - 1), tol);
  GTransf back = kSentinelTransf;
  EXPECT_EQ(ConvertG4x4ToGTransf(Tilted(1e-5), back), 0);
  EXPECT_TRUE(SameMatrix(back.m_matrix, small));
  EXPECT_EQ(back.m_hasReflection, 0);
  EXPECT_EQ(back.m_hasShear, 0);

  const GMatrix medium = OneStep(ColumnsDividedByTheirLengths(Tilted(1e-4)));
  EXPECT_NEAR(std::fabs(1 - GetDeterminant(medium)), 7.5e-9, 0.1e-9);
  long status = 7;
  GMatrix iterated;
  MakeOrthogonalIt(medium, iterated, &status);
  ASSERT_EQ(status, 0);
  back = kSentinelTransf;
  EXPECT_EQ(ConvertG4x4ToGTransf(Tilted(1e-4), back), 0);
  EXPECT_TRUE(SameMatrix(back.m_matrix, iterated));
  EXPECT_LE(std::fabs(std::fabs(GetDeterminant(back.m_matrix)) - 1), tol);

  const G4x4 large = Tilted(1e-3);
  const GMatrix stepped = OneStep(ColumnsDividedByTheirLengths(large));
  EXPECT_NEAR(std::fabs(1 - GetDeterminant(stepped)), 7.5e-7, 0.1e-7);
  back = kSentinelTransf;
  EXPECT_EQ(ConvertG4x4ToGTransf(large, back), 2);
  EXPECT_TRUE(SameMatrix(back.m_matrix, stepped));
  EXPECT_TRUE(SameXyz(back.m_translation, GVector{0, 0, 0}));
  const double secondLength = std::sqrt(large.m_matrix[1] * large.m_matrix[1] + large.m_matrix[5] * large.m_matrix[5]);
  EXPECT_TRUE(SameBits(back.m_scaling, (secondLength + 1 + 1) / 3));
  EXPECT_EQ(back.m_hasRotation, 1);
  EXPECT_EQ(back.m_hasReflection, 1);
  EXPECT_EQ(back.m_hasShear, 1);
}

// The assignment is the decomposition, or the null transformation, which also replaces what a late failure wrote.
TEST_F(G4x4ConversionTest, Assignment) {
  const G4x4 g = Converted(RotateTransf(1.0, BuildUnitVector(1, 1, 1), {1, 2, 3}) * ScaleTransf(2));
  GTransf expected = kSentinelTransf;
  ASSERT_EQ(ConvertG4x4ToGTransf(g, expected), 0);
  GTransf t = kSentinelTransf;
  EXPECT_EQ(&(t = g), &t);
  EXPECT_TRUE(SameTransf(t, expected));
  for (const G4x4& refused : {Scaling(1, 2, 1), Tilted(1e-3), canon::kZero4x4}) {
    t = kSentinelTransf;
    t = refused;
    EXPECT_TRUE(SameTransf(t, canon::kNullTransf));
  }
}

TEST_F(G4x4ConversionTest, RotationAngles) {
  double x = 9, y = 9, z = 9;
  G4x4 g;
  long status = 0;
  Rotate4x4(0.5, canon::kUnitX, g, &status);
  EXPECT_EQ(GetRotationAngles(g, &x, &y, &z), 0);
  EXPECT_NEAR(x, 0.5, 1e-15);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(z, 0);

  // The angles of the decomposed transformation, and g stays as it was.
  const double pi = canon::kPi;
  g = RotateTransf(-2.5, canon::kUnitX) * RotateTransf(0.4, canon::kUnitY) * RotateTransf(-3.0, canon::kUnitZ) *
      TranslateTransf({4, 5, 6});
  const G4x4 original = g;
  GTransf t;
  ASSERT_EQ(ConvertG4x4ToGTransf(g, t), 0);
  double ex, ey, ez;
  GPosition translation;
  GetRotAngles(t, &ex, &ey, &ez, translation);
  EXPECT_EQ(GetRotationAngles(g, &x, &y, &z), 0);
  EXPECT_TRUE(SameBits(x, ex) && SameBits(y, ey) && SameBits(z, ez));
  EXPECT_NEAR(x, pi - 2.5, 1e-14);
  EXPECT_NEAR(y, pi - 0.4, 1e-14);
  EXPECT_NEAR(z, pi - 3.0, 1e-14);
  EXPECT_TRUE(SameBits4x4(g, original));

  g = Scaling(1, 2, 1);
  x = y = z = 9;
  EXPECT_EQ(GetRotationAngles(g, &x, &y, &z), 2);
  EXPECT_TRUE(SameBits(x, 0) && SameBits(y, 0) && SameBits(z, 0));
}

// 0 only for a matrix that decomposes with every angle below the relative tolerance; anything that does not
// decompose rotates.
TEST_F(G4x4ConversionTest, HasRotation) {
  G4x4 projective = canon::kIdentity4x4, atInfinity = canon::kIdentity4x4, tiny, small, half;
  projective.m_matrix[3] = 0.5;
  atInfinity.m_matrix[15] = 0;
  long status = 0;
  Rotate4x4(5e-11, canon::kUnitZ, tiny, &status);
  Rotate4x4(2e-10, canon::kUnitZ, small, &status);
  Rotate4x4(0.5, BuildUnitVector(1, 2, 3), {1, 1, 1}, half, &status);
  struct Case {
    const char* name;
    G4x4 g;
    int expected;
  } cases[] = {{"identity", canon::kIdentity4x4, 0},
               {"scaling by 3", Scaling(3, 3, 3), 0},
               {"angle 5e-11", tiny, 0},
               {"angle 2e-10", small, 1},
               {"half a radian", half, 1},
               {"scaling per axis", Scaling(1, 2, 1), 1},
               {"projective", projective, 1},
               {"weight 0", atInfinity, 1}};
  for (const Case& c : cases) EXPECT_EQ(c.g.HasRotation(), c.expected) << c.name;
}

}  // namespace
