// The builders of G4x4: sixteen values copied, scalings and translations written element by element, and the
// rotations, reflections and frames as their transformation builders converted, with their refusals and tolerances.
#include <cmath>
#include <limits>

#include "math/elementary.h"
#include "support/canonical_values.h"
#include "support/kernel_test.h"
#include "support/matrix_assertions.h"
#include "transf/g4x4_values.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using g4x4_values::Converted;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr const char* kInvalidCosineAndSine = "u4x4: rotation cosine and sine invalid\n";
constexpr const char* kColinearAxes = "u4x4: new axis vectors are collinear\n";

class G4x4BuildersTest : public KernelTest {};

TEST_F(G4x4BuildersTest, BuildCopiesSixteenValues) {
  const double values[16] = {1, -0.0, kNaN, 1e308, -1e308, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  const G4x4 m = Build4x4(values);
  for (int k = 0; k < 16; ++k) EXPECT_TRUE(SameBits(m.m_matrix[k], values[k])) << k;
}

// The scaling builders write every element; about a position the translation keeps that position fixed.
TEST_F(G4x4BuildersTest, Scalings) {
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

TEST_F(G4x4BuildersTest, Translation) {
  long status = 7;
  G4x4 m = canon::kSentinel4x4;
  Translate4x4({1, -2, 3}, m, &status);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(SameBits4x4(m, G4x4{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, -2, 3, 1}}));
}

// Each rotation, reflection and frame builder is its transformation builder converted.
TEST_F(G4x4BuildersTest, GeometricBuildersConvertTheirTransformations) {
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
TEST_F(G4x4BuildersTest, RotationsAndReflectionsAssertTheirUnitVector) {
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
TEST_F(G4x4BuildersTest, RotationByInvalidCosineAndSineFails) {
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
TEST_F(G4x4BuildersTest, CosineAndSineToleranceIncludesItsBound) {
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
TEST_F(G4x4BuildersTest, FrameWithColinearAxesFails) {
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

}  // namespace
