// The validity assertions of positions, vectors, unit vectors, boxes, matrices, transformations and 4x4 matrices.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "support/canonical_values.h"
#include "support/kernel_test.h"

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr const char* kInvalidPosition = "GPosition has an invalid coordinate";
constexpr const char* kInvalidVector = "GVector has an invalid coordinate";
constexpr const char* kNotUnit = "GUnitVector: vector is not a unit vector";
constexpr const char* kNullUnit = "GUnitVector: using a NULL unit vector";
constexpr const char* kInvalidScale = "GTransf has an invalid scale";
constexpr const char* kNotEuclidean = "GTransf is not Euclidean";
constexpr const char* kShear = "GTransf has Shear";
constexpr const char* kReflection = "GTransf has Reflection but a positive determinant";

class AssertionsTest : public KernelTest {};

// One invalid coordinate or three: one message. The forms with a flag write 1 over whatever the flag held.
TEST_F(AssertionsTest, PositionsAndVectors) {
  struct Case {
    double x, y, z;
    int valid;
  } cases[] = {{1, kNaN, 0, 0},  {1e-300, 0, 0, 0},     {0, -0.0, 1e-200, 1}, {kInf, kNaN, kNaN, 0},
               {0, 0, -kInf, 0}, {1e308, -1e308, 0, 1}, {0, 5e-324, 0, 0},    {0, 0, 0, 1}};
  for (const Case& c : cases) {
    int valid[2] = {7, 7};
    Gassert_valid(GPosition{c.x, c.y, c.z}, &valid[0]);
    Gassert_valid(GVector{c.x, c.y, c.z}, &valid[1]);
    Gassert_valid(GPosition{c.x, c.y, c.z});
    Gassert_valid(GVector{c.x, c.y, c.z});
    EXPECT_EQ(valid[0], c.valid) << c.x << " " << c.y << " " << c.z;
    EXPECT_EQ(valid[1], c.valid);
    if (c.valid)
      EXPECT_THAT(sink::Messages(), IsEmpty());
    else
      EXPECT_THAT(sink::Messages(), ElementsAre(kInvalidPosition, kInvalidVector, kInvalidPosition, kInvalidVector));
    sink::Clear();
  }
}

// The window of a unit length is |q - 1| <= 50 eps, bound included; a null length is one below 50 eps, strict.
// The components below give q exactly: 7 * 2^-26 squared is 49 eps and 2^-26 squared is eps.
TEST_F(AssertionsTest, UnitVectors) {
  const double e = std::ldexp(1, -26);
  const double nullLength = 50 * DBL_EPSILON;
  struct Case {
    GUnitVector u;
    const char* message;  // nullptr: valid
  } cases[] = {
      {BuildUnitVector(3, 0, 4), nullptr},
      {{1, 1e-8, 0}, nullptr},
      {{1, 7 * e, e}, nullptr},       // q = 1 + 50 eps
      {{1, 7 * e, 2 * e}, kNotUnit},  // q = 1 + 53 eps
      {{0.6, 0.8, 0.0001}, kNotUnit},
      {{1, 1, 0}, kNotUnit},
      {{1e200, 0, 0}, kNotUnit},  // q overflows
      {{0, 0, 0}, kNullUnit},
      {{0, nullLength, 0}, kNotUnit},  // the length 50 eps itself is not null
      {{0, std::nextafter(nullLength, 0), 0}, kNullUnit},
      {{kNaN, 0, 0}, "GUnitVector has an invalid coordinate"},
      {{1, 0, 1e-310}, "GUnitVector has an invalid coordinate"},
  };
  for (const Case& c : cases) {
    Gassert_valid(c.u);
    if (c.message)
      EXPECT_THAT(sink::Messages(), ElementsAre(c.message)) << c.u.m_x << " " << c.u.m_y << " " << c.u.m_z;
    else
      EXPECT_THAT(sink::Messages(), IsEmpty()) << c.u.m_x << " " << c.u.m_y << " " << c.u.m_z;
    sink::Clear();
  }
}

// Each corner and each row is tested, and reported, on its own.
TEST_F(AssertionsTest, BoxesAndMatrices) {
  struct BoxCase {
    GBox box;
    int valid;
    int messages;
  } boxes[] = {{canon::kUnitBox, 1, 0},
               {canon::kNullBox, 1, 0},
               {{{kNaN, 0, 0}, {1, 1, 1}}, 0, 1},
               {{{0, 0, 0}, {1, 1, kInf}}, 0, 1},
               {{{kNaN, 0, 0}, {1, 1, kInf}}, 0, 2}};
  for (const BoxCase& c : boxes) {
    int valid = 7;
    Gassert_valid(c.box, &valid);
    EXPECT_EQ(valid, c.valid);
    Gassert_valid(c.box);
    EXPECT_THAT(sink::Messages(), ElementsAreArray(std::vector<std::string>(2 * c.messages, kInvalidPosition)));
    sink::Clear();
  }
  struct MatrixCase {
    GMatrix m;
    int valid;
    int messages;
  } matrices[] = {{canon::kDistinctMatrix, 1, 0},
                  {{{kInf, 0, 0, 1, 2, 3, 4, 5, 6}}, 0, 1},
                  {{{0, 0, 0, 0, 0, 0, 0, 0, kNaN}}, 0, 1},
                  {{{kInf, 0, 0, 0, 1e-320, 0, 0, 0, kNaN}}, 0, 3}};
  for (const MatrixCase& c : matrices) {
    int valid = 7;
    Gassert_valid(c.m, &valid);
    EXPECT_EQ(valid, c.valid);
    Gassert_valid(c.m);
    EXPECT_THAT(sink::Messages(), ElementsAreArray(std::vector<std::string>(2 * c.messages, kInvalidVector)));
    sink::Clear();
  }
}

TEST_F(AssertionsTest, Transformations) {
  const double tol = GetDistanceTolerance();
  const GMatrix doubled = {{2, 0, 0, 0, 2, 0, 0, 0, 2}};  // positive determinant, not orthonormal
  struct Case {
    const char* name;
    GTransf t;
    int valid;
    std::vector<std::string> messages;
  } cases[] = {
      {"identity", canon::kIdentityTransf, 1, {}},
      {"scale at the tolerance", {canon::kQuarterTurnZ, {1, 2, 3}, tol, 1, 0, 0}, 1, {}},
      {"scale below the tolerance", {canon::kIdentityMatrix, {}, std::nextafter(tol, 0), 0, 0, 0}, 0, {kInvalidScale}},
      {"scale 0", {canon::kIdentityMatrix, {}, 0.0, 0, 0, 0}, 0, {kInvalidScale}},
      {"negative scale", {canon::kIdentityMatrix, {}, -1, 0, 0, 0}, 0, {kInvalidScale}},
      {"infinite scale", {canon::kIdentityMatrix, {}, kInf, 0, 0, 0}, 0, {kInvalidScale}},
      {"NaN scale", {canon::kIdentityMatrix, {}, kNaN, 0, 0, 0}, 0, {kInvalidScale}},
      {"not orthonormal", {canon::kDistinctMatrix, {}, 1, 0, 0, 0}, 0, {kNotEuclidean}},
      {"shear", {canon::kIdentityMatrix, {}, 1, 0, 0, 1}, 0, {kShear}},
      {"reflection flag over a rotation", {canon::kIdentityMatrix, {}, 1, 0, 1, 0}, 1, {kReflection}},
      {"reflection flag over a reflection", canon::kMirrorZTransf, 1, {}},
      {"reflection without its flag", {canon::kMirrorZ, {}, 1, 0, 0, 0}, 1, {}},
      {"everything wrong", {doubled, {}, 0, 1, 1, 1}, 0, {kInvalidScale, kNotEuclidean, kShear, kReflection}},
      // An invalid translation stops the assertion before any other test.
      {"invalid translation", {doubled, {0, kNaN, 0}, 0, 0, 1, 1}, 0, {kInvalidVector}},
  };
  for (const Case& c : cases) {
    int valid = 7;
    Gassert_valid(c.t, &valid);
    EXPECT_EQ(valid, c.valid) << c.name;
    EXPECT_THAT(sink::Messages(), ElementsAreArray(c.messages)) << c.name;
    sink::Clear();
    Gassert_valid(c.t);
    EXPECT_THAT(sink::Messages(), ElementsAreArray(c.messages)) << c.name;
    sink::Clear();
  }
}

// The scale test reads the distance tolerance of the moment.
TEST_F(AssertionsTest, TransformationScaleFollowsTheTolerance) {
  const GTransf t = {canon::kIdentityMatrix, {}, 1e-5, 0, 0, 0};
  int valid = 7;
  Gassert_valid(t, &valid);
  EXPECT_EQ(valid, 1);
  SetTolerances(1e-10, 2e-5, 1e-3);
  Gassert_valid(t, &valid);
  EXPECT_EQ(valid, 0);
  EXPECT_THAT(sink::Messages(), ElementsAre(kInvalidScale));
}

// Four independent tests of the affine elements within the relative tolerance, bound included. With the tolerance
// 2^-30, 1 + 2^-30 is a double and lies exactly on the bound.
TEST_F(AssertionsTest, G4x4) {
  const double r = std::ldexp(1, -30);
  SetTolerances(r, 1e-6, 1e-3);
  const double above = std::nextafter(r, 1);
  struct Case {
    G4x4 m;
    std::vector<std::string> messages;
  } cases[] = {
      {canon::kIdentity4x4, {}},
      {canon::kZero4x4, {"G4x4: m_matrix[15] is not 1"}},
      {{{kNaN, 5, 5, r, 5, 5, 5, -r, 5, 5, 5, r, 5, 5, 5, 1 + r}}, {}},
      {{{0, 0, 0, above, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1 + 2 * r}},
       {"G4x4: m_matrix[3] is not 0", "G4x4: m_matrix[15] is not 1"}},
      {{{0, 0, 0, 0, 0, 0, 0, -above, 0, 0, 0, above, 0, 0, 0, 1}},
       {"G4x4: m_matrix[7] is not 0", "G4x4: m_matrix[11] is not 0"}},
      {{{0, 0, 0, kNaN, 0, 0, 0, kNaN, 0, 0, 0, kNaN, 0, 0, 0, kNaN}}, {}},
  };
  for (const Case& c : cases) {
    Gassert_valid(c.m);
    EXPECT_THAT(sink::Messages(), ElementsAreArray(c.messages));
    sink::Clear();
  }
}

// The plane's forms report nothing, whatever they are given.
TEST_F(AssertionsTest, PlaneFormsReportNothing) {
  Gassert_valid(GPosition2d{kNaN, kInf});
  Gassert_valid(GVector2d{1e-320, kNaN});
  Gassert_valid(GUnitVector2d{0, 0});
  Gassert_valid(GUnitVector2d{kNaN, 3});
  Gassert_valid(GBox2d{{kNaN, 0}, {kInf, 0}});
  Gassert_valid(GMatrix2d{{kNaN, kInf, 1e-320, 5}});
  // Between the two, every test of the plane's transformation fails: an invalid matrix and translation, a matrix
  // that is not orthonormal, a scale factor of 0 or NaN, and a reflection flag over a positive determinant.
  Gassert_valid(GTransf2d{{{kNaN, 2, 0, 2}}, {kInf, 0}, 0, 1, 1, 1});
  Gassert_valid(GTransf2d{{{1, 0, 0, 1}}, {0, 0}, kNaN, 0, 1, 0});
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

}  // namespace
