// G4x4: conversion from a transformation, products, equality, invertibility and reflection.
#include <Eigen/Dense>
#include <cmath>
#include <limits>
#include <random>

#include "support/canonical_values.h"
#include "support/kernel_test.h"
#include "support/matrix_assertions.h"
#include "support/random_geometry.h"
#include "transf/g4x4_values.h"

using ::testing::IsEmpty;

namespace {

using g4x4_values::Converted;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The column-vector matrix that the sixteen elements hold column by column.
Eigen::Matrix4d Columns(const G4x4& g) { return Eigen::Map<const Eigen::Matrix4d>(g.m_matrix); }

G4x4 FromColumns(const Eigen::Matrix4d& e) {
  G4x4 g;
  Eigen::Map<Eigen::Matrix4d>(g.m_matrix) = e;
  return g;
}

// A matrix with every kind of element: a general linear part, a translation, small projective terms and a weight
// in [1, 2], so that positions in the unit cube and their images under one such matrix keep their weights away
// from 0.
G4x4 RandomProjective(std::mt19937_64& engine) {
  G4x4 g;
  for (int k = 0; k < 16; ++k) g.m_matrix[k] = random_geometry::Uniform(engine, -2, 2);
  for (int k : {3, 7, 11}) g.m_matrix[k] = random_geometry::Uniform(engine, -0.01, 0.01);
  g.m_matrix[15] = random_geometry::Uniform(engine, 1, 2);
  return g;
}

class G4x4Test : public KernelTest {};

// Row i of the scaled matrix goes to m[4i]..m[4i + 2]; the flags are dropped and the projective terms cleared.
TEST_F(G4x4Test, ConversionFromATransformation) {
  const GTransf t = BuildTransf(canon::kDistinctMatrix, {-1, 2.5, 3}, 2, 1, 1, 1);
  EXPECT_TRUE(SameBits4x4(Converted(t), G4x4{{4, 6, 10, 0, 14, 22, 26, 0, 34, 38, 46, 0, -1, 2.5, 3, 1}}));
  EXPECT_TRUE(SameBits4x4(Converted(canon::kNullTransf), G4x4{{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}}));
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// The converted matrix maps positions as the transformation does.
TEST_F(G4x4Test, ConversionMapsPositionsAsTheTransformation) {
  std::mt19937_64 engine(6201);
  for (int i = 0; i < 300; ++i) {
    GTransf t = random_geometry::RigidMotionWithScale(engine);
    if (i % 2) t *= ReflectTransf(random_geometry::Direction(engine), random_geometry::Position(engine, 5));
    GPosition expected = random_geometry::Position(engine, 10);
    const GPosition p = expected;
    expected *= t;
    EXPECT_TRUE(NearXyz(Converted(t) * p, expected, 1e-11)) << i;
  }
}

TEST_F(G4x4Test, ProductMatchesTheColumnVectorProduct) {
  const G4x4 a = canon::kDistinct4x4;
  G4x4 b;
  for (int k = 0; k < 16; ++k) b.m_matrix[k] = k % 3 - k;  // integers: every product is exact
  EXPECT_TRUE(Same4x4(a * b, FromColumns(Columns(a) * Columns(b))));
  EXPECT_TRUE(Same4x4(b * a, FromColumns(Columns(b) * Columns(a))));
  EXPECT_TRUE(Same4x4(canon::kIdentity4x4 * a, a));
  EXPECT_TRUE(Same4x4(a * canon::kIdentity4x4, a));
}

// m[0] of a * b is a0 b0 + a4 b1 + a8 b2 + a12 b3, summed left to right: (0.1 + 0.2) + 0.3 is 0.6000000000000001.
TEST_F(G4x4Test, ProductSumsInOrder) {
  G4x4 ones = canon::kZero4x4;
  ones.m_matrix[0] = ones.m_matrix[4] = ones.m_matrix[8] = 1;
  G4x4 tenths = canon::kZero4x4;
  tenths.m_matrix[0] = 0.1, tenths.m_matrix[1] = 0.2, tenths.m_matrix[2] = 0.3;
  EXPECT_TRUE(SameBits((ones * tenths).m_matrix[0], 0.6000000000000001));
  tenths.m_matrix[0] = 0.3, tenths.m_matrix[2] = 0.1;
  EXPECT_TRUE(SameBits((ones * tenths).m_matrix[0], 0.6));
}

// b acts first: (translation * scaling) scales, then translates.
TEST_F(G4x4Test, ProductAppliesTheRightOperandFirst) {
  long status = 0;
  G4x4 translation, scaling;
  Translate4x4({1, 2, 3}, translation, &status);
  Scale4x4(2, scaling, &status);
  EXPECT_TRUE(Same4x4(translation * scaling, G4x4{{2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 1, 2, 3, 1}}));
  EXPECT_TRUE(Same4x4(scaling * translation, G4x4{{2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 2, 4, 6, 1}}));

  std::mt19937_64 engine(6202);
  for (int i = 0; i < 300; ++i) {
    const G4x4 a = RandomProjective(engine), b = RandomProjective(engine);
    const GPosition p = random_geometry::Position(engine, 1);
    const GPosition expected = a * (b * p);
    const double magnitude =
        std::fmax(std::fabs(expected.m_x), std::fmax(std::fabs(expected.m_y), std::fabs(expected.m_z)));
    EXPECT_TRUE(NearXyz((a * b) * p, expected, 1e-12 * (1 + magnitude))) << i;
  }
}

// For transformations the order is the reverse of their composition: (T1 * T2) converted is T2 * T1 converted.
TEST_F(G4x4Test, ProductOfConvertedTransformations) {
  std::mt19937_64 engine(6203);
  for (int i = 0; i < 300; ++i) {
    const GTransf t1 = random_geometry::RigidMotionWithScale(engine);
    GTransf t2 = random_geometry::RigidMotionWithScale(engine);
    if (i % 2) t2 *= ReflectTransf(random_geometry::Direction(engine), random_geometry::Position(engine, 5));
    EXPECT_TRUE(Near4x4(Converted(t1 * t2), Converted(t2) * Converted(t1), 1e-11)) << i;
  }
}

// The mixed products convert the transformation; the in-place forms equal the binary ones, also on themselves.
TEST_F(G4x4Test, MixedAndInPlaceProducts) {
  const G4x4 a = canon::kDistinct4x4;
  const GTransf t = {canon::kQuarterTurnZ, {1, -2, 3}, 2, 1, 0, 0};
  EXPECT_TRUE(SameBits4x4(a * t, a * Converted(t)));
  EXPECT_TRUE(SameBits4x4(t * a, Converted(t) * a));
  G4x4 m = a;
  EXPECT_EQ(&(m *= Converted(t)), &m);
  EXPECT_TRUE(SameBits4x4(m, a * Converted(t)));
  m = a;
  EXPECT_EQ(&(m *= t), &m);
  EXPECT_TRUE(SameBits4x4(m, a * Converted(t)));
  m = a;
  m *= m;
  EXPECT_TRUE(SameBits4x4(m, a * a));
}

// Each matrix is divided by its own weight: a multiple of a matrix, a negative one included, is equal to it.
TEST_F(G4x4Test, EqualityAfterDividingByTheWeight) {
  const G4x4 a = canon::kDistinct4x4;
  for (double factor : {2.0, -1.0, 0.5}) {
    G4x4 b = a;
    for (double& x : b.m_matrix) x *= factor;
    EXPECT_EQ(a.IsEqual(b), 1) << factor;
    EXPECT_EQ(b.IsEqual(a), 1) << factor;
  }
  EXPECT_EQ(a.IsEqual(a), 1);
  EXPECT_EQ(a.IsEqual(canon::kIdentity4x4), 0);
}

// Elements 0-11 are compared within the relative tolerance, 12-14 within the distance tolerance (5e-7 in m[12] is
// equal, in m[0] it is not), and element 15 only through the division.
TEST_F(G4x4Test, EqualityUsesTheToleranceOfEachElement) {
  for (int k = 0; k < 15; ++k) {
    G4x4 b = canon::kIdentity4x4;
    b.m_matrix[k] += 5e-7;
    EXPECT_EQ(canon::kIdentity4x4.IsEqual(b), k < 12 ? 0 : 1) << k;
    b.m_matrix[k] = canon::kIdentity4x4.m_matrix[k] + 5e-11;
    EXPECT_EQ(canon::kIdentity4x4.IsEqual(b), 1) << k;
  }
  G4x4 weighted = canon::kIdentity4x4;
  weighted.m_matrix[15] = 1 + 1e-3;
  EXPECT_EQ(canon::kIdentity4x4.IsEqual(weighted), 0);  // the linear part is divided by the weight
  G4x4 nan = canon::kIdentity4x4;
  nan.m_matrix[14] = kNaN;
  EXPECT_EQ(canon::kIdentity4x4.IsEqual(nan), 0);
  EXPECT_EQ(nan.IsEqual(nan), 0);
}

// Differences of exactly the tolerance are equal: with power-of-two tolerances every difference below is exact.
TEST_F(G4x4Test, EqualityIncludesTheBounds) {
  const double relative = std::ldexp(1, -30), distance = std::ldexp(1, -20);
  SetTolerances(relative, distance, 1e-3);
  for (int k = 0; k < 15; ++k) {
    const double bound = k < 12 ? relative : distance;
    G4x4 b = canon::kIdentity4x4;
    b.m_matrix[k] += bound;
    EXPECT_EQ(canon::kIdentity4x4.IsEqual(b), 1) << k;
    b.m_matrix[k] += bound;
    EXPECT_EQ(canon::kIdentity4x4.IsEqual(b), 0) << k;
  }
}

// A weight of 0 has no reciprocal. Two such matrices are compared as they stand, so a multiple is not equal; a
// weight of 0 and a non-zero weight are never equal.
TEST_F(G4x4Test, EqualityOfMatricesAtInfinity) {
  G4x4 a = canon::kDistinct4x4;
  a.m_matrix[15] = 0;
  G4x4 b = a;
  EXPECT_EQ(a.IsEqual(b), 1);
  b.m_matrix[12] += 5e-7;
  b.m_matrix[0] += 5e-11;
  EXPECT_EQ(a.IsEqual(b), 1);
  b.m_matrix[0] += 5e-10;
  EXPECT_EQ(a.IsEqual(b), 0);
  b = a;
  b.m_matrix[15] = -0.0;
  EXPECT_EQ(a.IsEqual(b), 1);
  for (double& x : b.m_matrix) x *= 2;
  EXPECT_EQ(a.IsEqual(b), 0);
  G4x4 finite = a;
  for (double weight : {1.0, 1e-300}) {
    finite.m_matrix[15] = weight;
    EXPECT_EQ(a.IsEqual(finite), 0) << weight;
    EXPECT_EQ(finite.IsEqual(a), 0) << weight;
  }
  EXPECT_EQ(canon::kZero4x4.IsEqual(canon::kIdentity4x4), 0);
  EXPECT_EQ(canon::kZero4x4.IsEqual(canon::kZero4x4), 1);
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// |D * m[15]| strictly above the cube of the relative tolerance; the projective terms and the translation do not
// enter. With the relative tolerance 2^-10, Scale4x4(2^-10) has D = 2^-30, exactly the bound.
TEST_F(G4x4Test, InvertibilityIsTheDeterminantTest) {
  const double tol = std::ldexp(1, -10);
  SetTolerances(tol, tol, 1e-3);
  long status = 0;
  G4x4 identityWithExtras = canon::kIdentity4x4, atInfinity, atBound, atBoundWeighted, translationOnly;
  identityWithExtras.m_matrix[3] = 5, identityWithExtras.m_matrix[12] = 7;
  Scale4x4(2, atInfinity, &status);
  atInfinity.m_matrix[15] = 0;
  Scale4x4(tol, atBound, &status);
  atBoundWeighted = atBound;
  atBoundWeighted.m_matrix[15] = 2;
  Translate4x4({1, 2, 3}, translationOnly, &status);
  for (int k : {0, 5, 10}) translationOnly.m_matrix[k] = 0;
  G4x4 nan = canon::kIdentity4x4;
  nan.m_matrix[5] = kNaN;
  struct Case {
    const char* name;
    G4x4 m;
    int expected;
  } cases[] = {{"identity", canon::kIdentity4x4, 1},
               {"projective terms and translation", identityWithExtras, 1},
               {"weight 0", atInfinity, 0},
               {"determinant at the bound", atBound, 0},
               {"twice the bound", atBoundWeighted, 1},
               {"no linear part", translationOnly, 0},
               {"distinct primes", canon::kDistinct4x4, 1},
               {"NaN", nan, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.m.IsInvertible(), c.expected) << c.name;
    EXPECT_EQ(c.m.IsValid(), c.expected) << c.name;
  }
}

// The linear part mirrors when its determinant is not positive; a first row shorter than the relative tolerance
// says nothing. With the tolerance 2^-10 a first row of exactly that length counts.
TEST_F(G4x4Test, Reflection) {
  const double tol = std::ldexp(1, -10);
  SetTolerances(tol, tol, 1e-3);
  struct Case {
    double sx, sy, sz;
    int expected;
  } cases[] = {{1, 1, 1, 0},        {-1, 1, 1, 1},  {1, 1, 0, 1},
               {0, 0, 0, 0},        {-1, -1, 1, 0}, {-1, -1, -1, 1},
               {3, 3, 3, 0},        {tol, 1, 1, 0}, {-tol, 1, 1, 1},
               {-tol / 2, 1, 1, 0}, {0, -1, 1, 0},  {1e300, 1e300, 1e300, 1}};  // an overflowing determinant gives NaN
  for (const Case& c : cases) {
    long status = 0;
    G4x4 m;
    Scale4x4(c.sx, c.sy, c.sz, m, &status);
    EXPECT_EQ(m.HasReflection(), c.expected) << c.sx << " " << c.sy << " " << c.sz;
  }
  G4x4 mirror;
  long status = 0;
  Reflect4x4(BuildUnitVector(1, 2, 3), {1, 1, 1}, mirror, &status);
  EXPECT_EQ(mirror.HasReflection(), 1);
  Rotate4x4(2.0, BuildUnitVector(1, 2, 3), mirror, &status);
  EXPECT_EQ(mirror.HasReflection(), 0);
  // The first three elements decide whether the test is made, whatever the other rows hold.
  G4x4 firstRowZero = canon::kDistinct4x4;
  firstRowZero.m_matrix[0] = firstRowZero.m_matrix[1] = firstRowZero.m_matrix[2] = 0;
  EXPECT_EQ(firstRowZero.HasReflection(), 0);
}

}  // namespace
