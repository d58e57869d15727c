// GVector: elements, homogeneous readings, mappings, division, the null and equality tests, angles and directions.
#include <cmath>
#include <limits>

#include "support/canonical_values.h"
#include "support/kernel_test.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Runs GVector's operators and predicates on small literal inputs and compares the results with
// values worked out by hand. Reports collect in a message sink, and several tests compare its
// whole content in order, so an extra report fails them even when the numbers are right. A check
// for an empty sink partway through a test ties the later messages to the calls after it.
constexpr const char* kNullUnitVector = "GUnitVector: tried to create a NULL unit vector";

class VectorTest : public KernelTest {};

TEST_F(VectorTest, ElementAccess) {
  GVector v = {1, 2, 3};
  const GVector& cv = v;
  EXPECT_EQ(cv[0] + cv[1] + cv[2], 6);
  EXPECT_THAT(sink::Messages(), IsEmpty());
  // An index past the end falls back to z, for reading here and for writing below, with one
  // message per access.
  EXPECT_EQ(cv[7], 3);
  v[3] = 9;
  EXPECT_EQ(v.m_z, 9);
  EXPECT_THAT(sink::Messages(), ElementsAre("GVector: index is out of range", "GVector: index is out of range"));
}

// Vectors take no translation terms but are divided by the weight like positions.
TEST_F(VectorTest, HomogeneousReadings) {
  G4x4 m;
  // Sixteen different entries make a swapped index visible. Adding the translation would also
  // show: the column reading's x would be 14 + 13 = 27 instead of 14.
  for (int k = 0; k < 16; ++k) m.m_matrix[k] = k + 1;
  const GVector v = {1, -1, 2};
  // column: w = 4 - 8 + 24 + 16 = 36; x = 1 - 5 + 18, y = 2 - 6 + 20, z = 3 - 7 + 22
  const GVector column = {14 * (1.0 / 36), 16 * (1.0 / 36), 18 * (1.0 / 36)};
  // Expected values are products with 1.0 / 36, since 14 / 36 may differ in the last bit.
  EXPECT_TRUE(SameXyz(m * v, column));
  // row: w = 13 - 14 + 30 + 16 = 45; x = 1 - 2 + 6, y = 5 - 6 + 14, z = 9 - 10 + 22
  EXPECT_TRUE(SameXyz(v * m, GVector{5 * (1.0 / 45), 13 * (1.0 / 45), 21 * (1.0 / 45)}));
  GVector w = v;
  // The in-place form takes the column reading, so it matches m * v and not v * m.
  w *= m;
  EXPECT_TRUE(SameXyz(w, column));
  m.m_matrix[15] = -20;  // w = 0 in the column reading
  // The weight is 4 - 8 + 24 - 20 = 0, so 1e30 stands in for its reciprocal and the components
  // stay finite.
  EXPECT_TRUE(SameXyz(m * v, GVector{14 * 1e30, 16 * 1e30, 18 * 1e30}));
  EXPECT_THAT(sink::Messages(), ElementsAre("GVector: multiplying by G4x4, trying to divide by 0.0"));
}

TEST_F(VectorTest, MatrixAndTransformationMappings) {
  GVector v = {1, 2, 3};
  v *= canon::kDistinctMatrix;
  EXPECT_TRUE(SameXyz(v, GVector{67, 82, 100}));
  // The scale of 2 doubles (67, 82, 100); a translation added on top would give 134.5 for x.
  const GTransf t = {canon::kDistinctMatrix, {0.5, -1, 2}, 2.0, 0, 0, 0};
  EXPECT_TRUE(SameXyz(GVector{1, 2, 3} * t, GVector{134, 164, 200}));  // no translation
  GVector u = {1, 2, 3};
  u *= t;
  EXPECT_TRUE(SameXyz(u, GVector{134, 164, 200}));
}

TEST_F(VectorTest, Division) {
  struct Case {
    GVector v;
    double d;
    GVector quotient;
    bool reported;
  };
  // A divisor of 1e-17 counts as zero, while kEps still divides. In the replaced quotient, only a
  // component above zero gives +1e30; 0 and -0.0 give -1e30.
  const Case cases[] = {
      {{1, 0, -1}, 0.0, {1e30, -1e30, -1e30}, true},
      {{1, 2, 3}, 1e-17, {1e30, 1e30, 1e30}, true},
      {{1, 2, 3}, -1e-17, {1e30, 1e30, 1e30}, true},  // the dividend's signs decide, not the divisor's
      {{-0.0, 5, -5}, 0.0, {-1e30, 1e30, -1e30}, true},
      {{1, 2, 3}, canon::kEps, {1 / canon::kEps, 2 / canon::kEps, 3 / canon::kEps}, false},
      {{1, 7, 3}, 3.0, {1 / 3.0, 7 / 3.0, 1.0}, false},  // divided, not multiplied by the reciprocal
  };
  for (const Case& c : cases) {
    sink::Clear();
    EXPECT_TRUE(SameXyz(c.v / c.d, c.quotient)) << c.d;
    GVector inPlace = c.v;
    inPlace /= c.d;
    EXPECT_TRUE(SameXyz(inPlace, c.quotient)) << c.d;
    // Two reports, one from / and one from /=.
    EXPECT_EQ(sink::Count(), c.reported ? 2u : 0u) << c.d;
    if (c.reported) {
      EXPECT_EQ(sink::Messages()[0], "GVector: trying to divide by 0.0");
    }
  }
}

TEST_F(VectorTest, IsNull) {
  EXPECT_EQ((GVector{1e-14, 0, 0}).IsNull(), 1);
  EXPECT_EQ((GVector{1.2e-14, 0, 0}).IsNull(), 0);
  EXPECT_EQ((GVector{1.1102230246251565e-14, 0, 0}).IsNull(), 1);  // bound included
  EXPECT_EQ((GVector{1e-14, 1e-14, 0}).IsNull(), 0);               // components pass, squared length does not
  // 0.375² + 0.25² = 0.203125 is within 0.5² = 0.25; the next case sums to 0.5 and fails.
  EXPECT_EQ((GVector{0.375, 0.25, 0}).IsNull(0.5), 1);
  EXPECT_EQ((GVector{0.5, 0.5, 0}).IsNull(0.5), 0);
  EXPECT_EQ((GVector{0.5, 0, 0}).IsNull(0.5), 1);
  EXPECT_EQ((GVector{0, 0, 0.6}).IsNull(0.5), 0);
}

TEST_F(VectorTest, GiveAngle) {
  EXPECT_EQ(GiveAngle(GVector{1, 0, 0}, GVector{0, 1, 0}), canon::kPi / 2);
  EXPECT_EQ(GiveAngle(GVector{1, 0, 0}, GVector{-1, 0, 0}), canon::kPi);
  // A null or too short vector yields angle 0 without a message, unlike the direction tests, which
  // report it.
  EXPECT_EQ(GiveAngle(GVector{0, 0, 0}, GVector{1, 0, 0}), 0.0);
  EXPECT_EQ(GiveAngle(GVector{1, 0, 0}, GVector{1e-15, 0, 0}), 0.0);
  EXPECT_EQ(GiveAngle(GVector{2, 0, 0}, GVector{5, 0, 0}), 0.0);
  EXPECT_DOUBLE_EQ(GiveAngle(GVector{1, 1, 0}, GVector{0, 3, 0}), canon::kPi / 4);
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// Both short: equal; one short: not; both long: within the distance tolerance and colinear.
TEST_F(VectorTest, IsEqual) {
  struct Case {
    GVector v, w;
    int equal;
  };
  // The pair 1 and 1 + 2e-6 is parallel, so distance alone rejects it. Short against long is tried
  // in both orders.
  const Case cases[] = {
      {{0, 0, 0}, {1e-7, 0, 0}, 1},     {{1e-7, 0, 0}, {2e-6, 0, 0}, 0}, {{2e-6, 0, 0}, {1e-7, 0, 0}, 0},
      {{1, 0, 0}, {1 + 5e-7, 0, 0}, 1}, {{1, 0, 0}, {1, 1e-6, 0}, 0},    {{1, 0, 0}, {1 + 2e-6, 0, 0}, 0},
      {{1, 0, 0}, {1, 1e-11, 0}, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.v.IsEqual(c.w), c.equal) << c.v.m_x << "," << c.v.m_y << " vs " << c.w.m_x << "," << c.w.m_y;
}

TEST_F(VectorTest, ColinearAndOrthogonal) {
  EXPECT_EQ((GVector{2, 0, 0}).IsColinear(GVector{-5, 0, 0}), 1);
  // Normalising turns 1e-9 over 5 into a sine of 2e-10, already too much.
  EXPECT_EQ((GVector{2, 0, 0}).IsColinear(GVector{5, 1e-9, 0}), 0);
  EXPECT_EQ((GVector{2, 0, 0}).IsOrthogonal(GVector{0, 0, 3}), 1);
  EXPECT_EQ((GVector{2, 0, 0}).IsOrthogonal(GVector{1e-9, 3, 0}), 0);
  EXPECT_THAT(sink::Messages(), IsEmpty());
  // A null vector normalises to (0, 0, 0), with the message, and then passes both tests.
  EXPECT_EQ((GVector{0, 0, 0}).IsColinear(GVector{0, 1, 0}), 1);
  EXPECT_EQ((GVector{0, 1, 0}).IsOrthogonal(GVector{0, 0, 0}), 1);
  EXPECT_THAT(sink::Messages(), ElementsAre(kNullUnitVector, kNullUnitVector));
}

// Extreme and non-finite inputs go through the formulas without trapping.
TEST_F(VectorTest, NonFiniteInputs) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const GVector huge = {1e308, -1e308, 1e308};
  // NaN must come through, not be taken for a null vector with angle 0.
  EXPECT_TRUE(std::isnan(GiveAngle(GVector{nan, 0, 0}, GVector{1, 0, 0})));
  // NaN is not above zero, so it takes the -1e30 branch.
  EXPECT_TRUE(SameXyz(GVector{nan, inf, -inf} / 0.0, GVector{-1e30, 1e30, -1e30}));
  EXPECT_EQ(huge.IsNull(), 0);
  // Comparisons with NaN are false, so the null test has to ask whether a value is within
  // tolerance, not whether it exceeds it.
  EXPECT_EQ((GVector{nan, 0, 0}).IsNull(1.0), 0);
  // 1e308 times the scale of 10 exceeds the double range and becomes infinity.
  EXPECT_TRUE(std::isinf((huge * GTransf{canon::kIdentityMatrix, {0, 0, 0}, 10.0, 0, 0, 0}).m_x));
}

}  // namespace
