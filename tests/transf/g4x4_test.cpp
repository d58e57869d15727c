// G4x4: conversion from a transformation, products, the builders, equality and invertibility.
#include <Eigen/Dense>
#include <cmath>
#include <limits>
#include <random>

#include "math/elementary.h"
#include "support/canonical_values.h"
#include "support/kernel_test.h"
#include "support/matrix_assertions.h"
#include "support/random_geometry.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr const char* kInvalidCosineAndSine = "u4x4: rotation cosine and sine invalid\n";
constexpr const char* kColinearAxes = "u4x4: new axis vectors are collinear\n";

G4x4 Converted(const GTransf& t) {
  G4x4 g = canon::kSentinel4x4;
  g = t;
  return g;
}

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

TEST_F(G4x4Test, BuildCopiesSixteenValues) {
  const double values[16] = {1, -0.0, kNaN, 1e308, -1e308, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  const G4x4 m = Build4x4(values);
  for (int k = 0; k < 16; ++k) EXPECT_TRUE(SameBits(m.m_matrix[k], values[k])) << k;
}

// The scaling builders write every element; about a position the translation keeps that position fixed.
TEST_F(G4x4Test, Scalings) {
  const GPosition p = {1, -2, 0.5};
  const GPosition q = {1, 2, 3};
  struct Case {
    G4x4 built;
    G4x4 expected;
  } cases[4];
  long status[4] = {7, 7, 7, 7};
  Scale4x4(5, cases[0].built, &status[0]);
  cases[0].expected = {{5, 0, 0, 0, 0, 5, 0, 0, 0, 0, 5, 0, 0, 0, 0, 1}};
  Scale4x4(3, p, cases[1].built, &status[1]);  // p (1 - 3)
  cases[1].expected = {{3, 0, 0, 0, 0, 3, 0, 0, 0, 0, 3, 0, -2, 4, -1, 1}};
  Scale4x4(2, -1, 0, cases[2].built, &status[2]);
  cases[2].expected = {{2, 0, 0, 0, 0, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}};
  Scale4x4(2, -1, 0, q, cases[3].built, &status[3]);  // (1 (1 - 2), 2 (1 + 1), 3 (1 - 0))
  cases[3].expected = {{2, 0, 0, 0, 0, -1, 0, 0, 0, 0, 0, 0, -1, 4, 3, 1}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(status[i], 0) << i;
    EXPECT_TRUE(SameBits4x4(cases[i].built, cases[i].expected)) << i;
  }
  EXPECT_TRUE(SameXyz(cases[1].built * p, p));
  EXPECT_TRUE(SameXyz(cases[3].built * q, q));
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

TEST_F(G4x4Test, Translation) {
  long status = 7;
  G4x4 m = canon::kSentinel4x4;
  Translate4x4({1, -2, 3}, m, &status);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(SameBits4x4(m, G4x4{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, -2, 3, 1}}));
}

// Each rotation, reflection and frame builder is its transformation builder converted.
TEST_F(G4x4Test, GeometricBuildersConvertTheirTransformations) {
  const GUnitVector axis = BuildUnitVector(1, 2, 2);
  const GUnitVector y = BuildUnitVector(1, 1, 0.5);
  const GPosition p = {1, -2, 3};
  const double angle = 0.7;
  long status[7] = {7, 7, 7, 7, 7, 7, 7};
  G4x4 built[7];
  Rotate4x4(angle, axis, built[0], &status[0]);
  Rotate4x4(angle, axis, p, built[1], &status[1]);
  Rotate4x4(0.6, 0.8, axis, built[2], &status[2]);
  Rotate4x4(0.6, -0.8, axis, p, built[3], &status[3]);
  Reflect4x4(axis, built[4], &status[4]);
  Reflect4x4(axis, p, built[5], &status[5]);
  Coordinate4x4(p, canon::kUnitX, y, built[6], &status[6]);
  const GTransf expected[7] = {RotateTransf(angle, axis),
                               RotateTransf(quenril::Cos(angle), quenril::Sin(angle), axis, p),
                               RotateTransf(0.6, 0.8, axis),
                               RotateTransf(0.6, -0.8, axis, p),
                               ReflectTransf(axis),
                               ReflectTransf(axis, p),
                               CoordinateTransf(p, canon::kUnitX, y)};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(status[i], 0) << i;
    EXPECT_TRUE(SameBits4x4(built[i], Converted(expected[i]))) << i;
  }
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// The rotations and reflections assert their unit vector first, once per call, and build all the same; the
// assertion's message comes before a refused cosine and sine.
TEST_F(G4x4Test, RotationsAndReflectionsAssertTheirUnitVector) {
  constexpr const char* kNotUnit = "GUnitVector: vector is not a unit vector";
  const GUnitVector axis = {1, 1, 0};
  const GPosition p = {1, 2, 3};
  long status[6] = {7, 7, 7, 7, 7, 7};
  G4x4 built[6];
  Rotate4x4(0.5, axis, built[0], &status[0]);
  Rotate4x4(0.5, axis, p, built[1], &status[1]);
  Rotate4x4(0.6, 0.8, axis, built[2], &status[2]);
  Rotate4x4(0.6, 0.8, axis, p, built[3], &status[3]);
  Reflect4x4(axis, built[4], &status[4]);
  Reflect4x4(axis, p, built[5], &status[5]);
  EXPECT_THAT(sink::Messages(), ElementsAre(kNotUnit, kNotUnit, kNotUnit, kNotUnit, kNotUnit, kNotUnit));
  for (int i = 0; i < 6; ++i) EXPECT_EQ(status[i], 0) << i;
  EXPECT_TRUE(SameBits4x4(built[3], Converted(RotateTransf(0.6, 0.8, axis, p))));
  EXPECT_TRUE(SameBits4x4(built[5], Converted(ReflectTransf(axis, p))));
  sink::Clear();
  G4x4 m = canon::kSentinel4x4;
  Rotate4x4(1, 1, GUnitVector{0, 0, 0}, p, m, &status[0]);
  EXPECT_EQ(status[0], 2);
  EXPECT_THAT(sink::Messages(), ElementsAre("GUnitVector: using a NULL unit vector", kInvalidCosineAndSine));
}

// (1, 1) is no cosine and sine; the result keeps what it held. The form with an angle and a position goes through
// the same test, so a NaN angle fails there, while the form without a position takes it as it is.
TEST_F(G4x4Test, RotationByInvalidCosineAndSineFails) {
  const GPosition p = {1, 2, 3};
  struct Case {
    double cosine, sine;
  } cases[] = {{1, 1}, {0, 0}, {0.6, 0.81}, {kNaN, 0}};
  for (const Case& c : cases) {
    for (int withPosition = 0; withPosition < 2; ++withPosition) {
      sink::Clear();
      long status = 7;
      G4x4 m = canon::kSentinel4x4;
      if (withPosition)
        Rotate4x4(c.cosine, c.sine, canon::kUnitZ, p, m, &status);
      else
        Rotate4x4(c.cosine, c.sine, canon::kUnitZ, m, &status);
      EXPECT_EQ(status, 2) << c.cosine << " " << c.sine << " " << withPosition;
      EXPECT_TRUE(SameBits4x4(m, canon::kSentinel4x4));
      EXPECT_THAT(sink::Messages(), ElementsAre(kInvalidCosineAndSine));
    }
  }
  sink::Clear();
  long status = 7;
  G4x4 m = canon::kSentinel4x4;
  Rotate4x4(kNaN, canon::kUnitZ, p, m, &status);
  EXPECT_EQ(status, 2);
  EXPECT_TRUE(SameBits4x4(m, canon::kSentinel4x4));
  EXPECT_THAT(sink::Messages(), ElementsAre(kInvalidCosineAndSine));
  sink::Clear();
  Rotate4x4(kNaN, canon::kUnitZ, m, &status);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(std::isnan(m.m_matrix[0]));
}

// |c^2 + s^2 - 1| equal to the relative tolerance is accepted: with s = 2^-20 the deviation is exactly 2^-40.
TEST_F(G4x4Test, CosineAndSineToleranceIncludesItsBound) {
  const double s = std::ldexp(1, -20), deviation = std::ldexp(1, -40);
  long status = 7;
  G4x4 m = canon::kSentinel4x4;
  SetTolerances(deviation, 1e-6, 1e-3);
  Rotate4x4(1, s, canon::kUnitX, m, &status);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(SameBits4x4(m, Converted(RotateTransf(1, s, canon::kUnitX))));
  SetTolerances(std::nextafter(deviation, 0), 1e-6, 1e-3);
  m = canon::kSentinel4x4;
  Rotate4x4(1, s, canon::kUnitX, m, &status);
  EXPECT_EQ(status, 2);
  EXPECT_TRUE(SameBits4x4(m, canon::kSentinel4x4));
  EXPECT_THAT(sink::Messages(), ElementsAre(kInvalidCosineAndSine));
}

// Parallel, antiparallel and nearly parallel axes fail and leave the result; a null y axis is colinear after its
// normalisation's own message, a null x axis without one.
TEST_F(G4x4Test, FrameWithColinearAxesFails) {
  const GPosition origin = {1, 2, 3};
  const GUnitVector parallel[] = {canon::kUnitX, {-1, 0, 0}, BuildUnitVector(1, 1e-11, 0)};
  for (const GUnitVector& y : parallel) {
    sink::Clear();
    long status = 7;
    G4x4 m = canon::kSentinel4x4;
    Coordinate4x4(origin, canon::kUnitX, y, m, &status);
    EXPECT_EQ(status, 2) << y.m_x << " " << y.m_y;
    EXPECT_TRUE(SameBits4x4(m, canon::kSentinel4x4));
    EXPECT_THAT(sink::Messages(), ElementsAre(kColinearAxes));
  }
  sink::Clear();
  long status = 7;
  G4x4 m = canon::kSentinel4x4;
  Coordinate4x4(origin, canon::kUnitX, {0, 0, 0}, m, &status);
  EXPECT_EQ(status, 2);
  EXPECT_TRUE(SameBits4x4(m, canon::kSentinel4x4));
  EXPECT_THAT(sink::Messages(), ElementsAre("GUnitVector: tried to create a NULL unit vector", kColinearAxes));
  // The x axis is taken as it is, without a normalisation of its own: a null one is colinear without that message.
  sink::Clear();
  Coordinate4x4(origin, {0, 0, 0}, canon::kUnitY, m, &status);
  EXPECT_EQ(status, 2);
  EXPECT_TRUE(SameBits4x4(m, canon::kSentinel4x4));
  EXPECT_THAT(sink::Messages(), ElementsAre(kColinearAxes));
  // A y axis 1e-9 off the x axis is far enough.
  sink::Clear();
  const GUnitVector y = BuildUnitVector(1, 1e-9, 0);
  Coordinate4x4(origin, canon::kUnitX, y, m, &status);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(SameBits4x4(m, Converted(CoordinateTransf(origin, canon::kUnitX, y))));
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
