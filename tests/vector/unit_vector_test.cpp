// GUnitVector: the normalisation rule, the perpendicular, mappings, direction tests and orthogonalisation.
#include <cmath>
#include <random>

#include "support/canonical_values.h"
#include "support/kernel_test.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr const char* kNullUnitVector = "GUnitVector: tried to create a NULL unit vector";
constexpr double kEps = canon::kEps;

class UnitVectorTest : public KernelTest {};

// Multiplication by the reciprocal of the length, not division by the length.
TEST_F(UnitVectorTest, BuildMultipliesByTheReciprocal) {
  EXPECT_TRUE(SameXyz(BuildUnitVector(3, 0, 4), GUnitVector{0.6000000000000001, 0, 0.8}));
  EXPECT_TRUE(SameXyz(BuildUnitVector(2e-14, 0, 0), GUnitVector{1, 0, 0}));
  EXPECT_TRUE(
      SameXyz(BuildUnitVector(GPosition{1, 1, 1}, GPosition{4, 1, 5}), GUnitVector{0.6000000000000001, 0, 0.8}));
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// A squared length inside [1 - 50 eps, 1 + 50 eps], both bounds included, comes back unchanged; (1 + k eps)^2
// rounds to 1 + 2k eps and (1 - k eps)^2 to 1 - 2k eps.
TEST_F(UnitVectorTest, UnitWindow) {
  struct Case {
    double x;
    bool unchanged;
  };
  const Case cases[] = {
      {1 + 20 * kEps, true}, {1 + 25 * kEps, true},    {1 + 26 * kEps, false},   {1 + 30 * kEps, false},
      {1 - 25 * kEps, true}, {1 - 25.5 * kEps, false}, {-(1 + 25 * kEps), true}, {1, true},
  };
  for (const Case& c : cases) {
    const GUnitVector u = BuildUnitVector(c.x, 0, 0);
    if (c.unchanged) {
      EXPECT_TRUE(SameXyz(u, GUnitVector{c.x, 0, 0})) << c.x;
    } else {
      EXPECT_TRUE(SameXyz(u, GUnitVector{1.0 / std::sqrt(c.x * c.x) * c.x, 0, 0})) << c.x;
    }
  }
  // Normalising a unit vector again returns it bit for bit.
  const GUnitVector u = BuildUnitVector(1, 2, 3);
  EXPECT_TRUE(SameXyz(BuildUnitVector(u.m_x, u.m_y, u.m_z), u));
}

// A length at most 50 eps (the bound included) gives the null unit vector and the message.
TEST_F(UnitVectorTest, TooShortGivesTheNullUnitVector) {
  for (double x : {0.0, 1e-15, 1.1102230246251565e-14, -1e-14}) {
    sink::Clear();
    EXPECT_TRUE(SameXyz(BuildUnitVector(x, 0, 0), GUnitVector{0, 0, 0})) << x;
    EXPECT_THAT(sink::Messages(), ElementsAre(kNullUnitVector)) << x;
  }
  sink::Clear();
  EXPECT_TRUE(SameXyz(BuildUnitVector(std::nextafter(1.1102230246251565e-14, 1.0), 0, 0), GUnitVector{1, 0, 0}));
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// Components beyond about 1e154 overflow the squared length; the vector still normalises (its reciprocal length of 0
// gave the null unit vector without a message), through the power of two that brings it near 1: (3, 0, 4) scaled by
// 2^k gives the bits of (3, 0, 4) itself. A mapping that makes such a vector normalises it too.
TEST_F(UnitVectorTest, TooLongForItsSquareStillNormalises) {
  const double k = std::ldexp(1.0, 1000);
  EXPECT_TRUE(SameXyz(BuildUnitVector(3 * k, 0, 4 * k), BuildUnitVector(3, 0, 4)));
  EXPECT_TRUE(SameXyz(BuildUnitVector(-1e200, 0, 0), GUnitVector{-1, 0, 0}));
  EXPECT_TRUE(SameXyz(BuildUnitVector(1e300, 1e-300, 0), GUnitVector{1, 0, 0}));
  const GUnitVector u = BuildUnitVector(DBL_MAX, -DBL_MAX, DBL_MAX);  // a length beyond DBL_MAX
  EXPECT_NEAR(u.m_x, 1 / std::sqrt(3.0), 4 * kEps);
  EXPECT_EQ(u.m_y, -u.m_x);
  const GMatrix huge = {{1e200, 0, 0, 0, 1e200, 0, 0, 0, 1e200}};
  EXPECT_TRUE(NearXyz(GUnitVector{0.6, 0.8, 0} * huge, GUnitVector{0.6, 0.8, 0}, 2 * kEps));
  EXPECT_THAT(sink::Messages(), IsEmpty());
  // The status form compares the whole length with the caller's null length.
  long status = 7;
  EXPECT_TRUE(SameXyz(BuildUnitVector(1e200, 0, 0, 1e300, &status), GUnitVector{0, 0, 0}));
  EXPECT_EQ(status, 2);
  EXPECT_TRUE(SameXyz(BuildUnitVector(1e200, 0, 0, 1e199, &status), GUnitVector{1, 0, 0}));
  EXPECT_EQ(status, 0);
  EXPECT_THAT(sink::Messages(), ElementsAre(kNullUnitVector));
}

TEST_F(UnitVectorTest, BuildWithToleranceAndStatus) {
  struct Case {
    double x, y, z, tol;
    GUnitVector result;
    long status;
  };
  const Case cases[] = {
      {0, 0, 1e-3, 1e-2, {0, 0, 0}, 2},
      {0, 0, 1e-3, 1e-4, {0, 0, 1}, 0},
      {0, 0, 1e-3, 1e-3, {0, 0, 0}, 2},  // a length equal to tol is null
      {0, 1, 0, 5, {0, 1, 0}, 0},        // inside the window, whatever tol is
      {0, 3, 4, 1, {0, 0.6000000000000001, 0.8}, 0},
      // A zero vector has no direction, whatever the caller's null length (the reciprocal of 0 made the NaN vector).
      {0, 0, 0, -1, {0, 0, 0}, 2},
      {-0.0, 0, 0, std::nan(""), {0, 0, 0}, 2},
      {0, 0, 1e-3, -1, {0, 0, 1}, 0},
  };
  for (const Case& c : cases) {
    sink::Clear();
    long status = 7;
    EXPECT_TRUE(SameXyz(BuildUnitVector(c.x, c.y, c.z, c.tol, &status), c.result)) << c.z << " " << c.tol;
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(sink::Count(), c.status == 2 ? 1u : 0u);
    if (c.status == 2) {
      EXPECT_EQ(sink::Messages()[0], kNullUnitVector);
    }
  }
}

TEST_F(UnitVectorTest, GetPerpVector) {
  EXPECT_TRUE(SameXyz(GetPerpVector(GUnitVector{0, 0, 1}), GUnitVector{1, 0, 0}));
  EXPECT_TRUE(SameXyz(GetPerpVector(GUnitVector{1, 0, 0}), GUnitVector{0, 1, 0}));
  EXPECT_TRUE(SameXyz(GetPerpVector(GUnitVector{0, 1, 0}), GUnitVector{1, 0, 0}));
  EXPECT_TRUE(SameXyz(GetPerpVector(GUnitVector{0, 0, -1}), GUnitVector{1, 0, 0}));
  const GUnitVector diagonal = BuildUnitVector(1, 1, 1);
  const double s6 = std::sqrt(6.0);
  EXPECT_TRUE(NearXyz(GetPerpVector(diagonal), GVector{2 / s6, -1 / s6, -1 / s6}, 1e-15));
  // The axis of the smallest component is chosen: for (3, -1, 2) it is y.
  const GUnitVector u = BuildUnitVector(3, -1, 2);
  const GUnitVector perp = GetPerpVector(u);
  EXPECT_GT(perp.m_y, 0.9);
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// Over a sample of directions, the perpendicular is a unit vector perpendicular to the input.
TEST_F(UnitVectorTest, GetPerpVectorProperty) {
  std::mt19937_64 random(20261222);
  std::uniform_real_distribution<double> coordinate(-1.0, 1.0);
  for (int i = 0; i < 1000; ++i) {
    const GUnitVector u = BuildUnitVector(coordinate(random), coordinate(random), coordinate(random));
    const GUnitVector p = GetPerpVector(u);
    EXPECT_NEAR(p.m_x * u.m_x + p.m_y * u.m_y + p.m_z * u.m_z, 0.0, 1e-15);
    EXPECT_NEAR(p.m_x * p.m_x + p.m_y * p.m_y + p.m_z * p.m_z, 1.0, 1e-15);
  }
}

TEST_F(UnitVectorTest, MatrixMappingsNormalise) {
  const GUnitVector x = {1, 0, 0};
  EXPECT_TRUE(SameXyz(x * canon::kQuarterTurnZ, GUnitVector{0, 1, 0}));
  EXPECT_TRUE(SameXyz(canon::kQuarterTurnZ * x, GUnitVector{0, -1, 0}));  // the column product turns the other way
  const GMatrix stretch = {{3, 0, 0, 0, 1, 0, 4, 0, 3}};
  EXPECT_TRUE(SameXyz(GUnitVector{1, 0, 0} * stretch, GUnitVector{1, 0, 0}));  // (3, 0, 0) normalised
  EXPECT_TRUE(SameXyz(stretch * GUnitVector{0, 0, 1}, GUnitVector{0, 0, 1}));
  EXPECT_TRUE(SameXyz(GUnitVector{0, 0, 1} * stretch, GUnitVector{0.8, 0, 0.6000000000000001}));
  GUnitVector u = {0, 0, 1};
  u *= stretch;
  EXPECT_TRUE(SameXyz(u, GUnitVector{0.8, 0, 0.6000000000000001}));
  EXPECT_THAT(sink::Messages(), IsEmpty());
  const GMatrix zero = {};
  EXPECT_TRUE(SameXyz(x * zero, GUnitVector{0, 0, 0}));
  EXPECT_THAT(sink::Messages(), ElementsAre(kNullUnitVector));
}

// The scale factor and the translation do not act on a direction; a sheared transformation is reported, then
// applied all the same.
TEST_F(UnitVectorTest, TransformationMapping) {
  const GTransf scaled = {canon::kQuarterTurnZ, {5, 6, 7}, 2.0, 1, 0, 0};
  EXPECT_TRUE(SameXyz(GUnitVector{1, 0, 0} * scaled, GUnitVector{0, 1, 0}));
  EXPECT_THAT(sink::Messages(), IsEmpty());
  GTransf sheared = scaled;
  sheared.m_hasShear = 1;
  GUnitVector u = {0, 0, 1};
  u *= sheared;
  EXPECT_TRUE(SameXyz(u, GUnitVector{0, 0, 1}));
  EXPECT_THAT(sink::Messages(), ElementsAre("GUnitVector: multiplying by trans, trans has Shear"));
}

TEST_F(UnitVectorTest, HomogeneousMappings) {
  G4x4 m = canon::kIdentity4x4;
  m.m_matrix[1] = 3;   // x row of the column reading: (1, 3, 0, 0)
  m.m_matrix[12] = 9;  // translation, never applied to a direction
  m.m_matrix[15] = 2;  // the weight divides, but normalisation takes it out again
  const GUnitVector x = {1, 0, 0};
  const GUnitVector column = BuildUnitVector(0.5, 1.5, 0);
  EXPECT_TRUE(SameXyz(m * x, column));
  GUnitVector u = x;
  u *= m;
  EXPECT_TRUE(SameXyz(u, column));
  // The row reading takes m12 as the weight of x: (1, 0, 0) / (9 + 2), then normalised.
  EXPECT_TRUE(SameXyz(x * m, GUnitVector{1, 0, 0}));
  EXPECT_THAT(sink::Messages(), IsEmpty());
  m.m_matrix[15] = 0;
  m.m_matrix[3] = 0;
  EXPECT_TRUE(SameXyz(m * x, BuildUnitVector(1 * 1e30, 3 * 1e30, 0)));
  EXPECT_THAT(sink::Messages(), ElementsAre("GVector: multiplying by G4x4, trying to divide by 0.0"));
}

TEST_F(UnitVectorTest, AddAndSubtract) {
  GUnitVector u = {1, 0, 0};
  u += GVector{-1, 1, 0};
  EXPECT_TRUE(SameXyz(u, GUnitVector{0, 1, 0}));
  u -= GVector{0, -2, 0};
  EXPECT_TRUE(SameXyz(u, GUnitVector{0, 1, 0}));
  EXPECT_THAT(sink::Messages(), IsEmpty());
  u -= GVector{0, 1, 0};
  EXPECT_TRUE(SameXyz(u, GUnitVector{0, 0, 0}));
  EXPECT_THAT(sink::Messages(), ElementsAre(kNullUnitVector));
}

TEST_F(UnitVectorTest, ConversionAndElementAccess) {
  GUnitVector u = {0.6, 0, 0.8};
  const GVector v = u;
  EXPECT_TRUE(SameXyz(v, u));
  EXPECT_EQ(u[2], 0.8);
  u[5] = 1;
  EXPECT_EQ(u.m_z, 1);
  const GUnitVector& cu = u;
  EXPECT_EQ(cu[3], 1);
  EXPECT_THAT(sink::Messages(), ElementsAre("GVector: index is out of range", "GVector: index is out of range"));
}

TEST_F(UnitVectorTest, Tests) {
  EXPECT_EQ((GUnitVector{5e-7, 5e-7, 5e-7}).IsNull(), 1);
  EXPECT_EQ((GUnitVector{1e-6, 0, 0}).IsNull(), 0);  // strict
  const GUnitVector x = {1, 0, 0};
  EXPECT_EQ(x.IsEqual(GVector{1, 1e-11, 0}), 1);
  EXPECT_EQ(x.IsEqual(GVector{1, 1e-9, 0}), 0);
  EXPECT_EQ(x.IsEqual(GVector{1, 1e-10, 0}), 1);  // the bound is included
  EXPECT_EQ(x.IsEqual(GVector{2, 0, 0}), 0);      // the argument is not normalised
  EXPECT_EQ(x.IsColinear(GVector{-7, 0, 0}), 1);  // it is for the direction tests
  EXPECT_EQ(x.IsColinear(GVector{7, 7e-9, 0}), 0);
  EXPECT_EQ(x.IsOrthogonal(GVector{0, 7, 7}), 1);
  EXPECT_EQ(x.IsOrthogonal(GVector{7e-9, 7, 0}), 0);
  EXPECT_THAT(sink::Messages(), IsEmpty());
  EXPECT_EQ(x.IsColinear(GVector{0, 0, 0}), 1);
  EXPECT_EQ(x.IsOrthogonal(GVector{0, 0, 0}), 1);
  EXPECT_THAT(sink::Messages(), ElementsAre(kNullUnitVector, kNullUnitVector));
}

TEST_F(UnitVectorTest, ModifyOrthoVectorKeepsTheLength) {
  const GVector z = {0, 0, 1};
  GVector b = {3, 0, 4};
  ModifyOrthoVector(z, b);
  EXPECT_TRUE(SameXyz(b, GVector{5, 0, 0}));
  b = {0, 0, 2};  // parallel: the perpendicular of z stands in
  ModifyOrthoVector(z, b);
  EXPECT_TRUE(SameXyz(b, GVector{2, 0, 0}));
  EXPECT_THAT(sink::Messages(), IsEmpty());
  b = {0, 3, 0};
  ModifyOrthoVector(GVector{0, 0, 0}, b);
  EXPECT_TRUE(SameXyz(b, GVector{3, 0, 0}));
  // unit(a) of the null a, and again inside GetPerpVector.
  EXPECT_THAT(sink::Messages(), ElementsAre(kNullUnitVector, kNullUnitVector));
}

TEST_F(UnitVectorTest, ModifyOrthoVectorOfAUnitVector) {
  const GVector z = {0, 0, 1};
  GUnitVector u = {0, 0.6, 0.8};
  ModifyOrthoVector(z, u);
  EXPECT_TRUE(SameXyz(u, GUnitVector{0, 1, 0}));
  u = {0, 0, -1};
  ModifyOrthoVector(GVector{0, 0, 5}, u);
  EXPECT_TRUE(SameXyz(u, GUnitVector{1, 0, 0}));
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

}  // namespace
