// GUnitVector2d: the plane's normalisation rule in both forms, the perpendicular and the mappings.
#include <cmath>

#include "support/canonical_values.h"
#include "support/kernel_test.h"
#include "support/mapped.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr const char* kNullUnitVector2d = "GUnitVector2d: tried to create a NULL unit vector";
constexpr double kEps = canon::kEps;

class UnitVector2dTest : public KernelTest {};

// Multiplication by the reciprocal of the length, not division by the length.
TEST_F(UnitVector2dTest, BuildMultipliesByTheReciprocal) {
  EXPECT_TRUE(SameXy(BuildUnitVector2d(3, 4), GUnitVector2d{0.6000000000000001, 0.8}));
  EXPECT_TRUE(SameXy(BuildUnitVector2d(GPosition2d{1, 1}, GPosition2d{4, 5}), GUnitVector2d{0.6000000000000001, 0.8}));
  EXPECT_TRUE(SameXy(BuildUnitVector2d(0, 2e-14), GUnitVector2d{0, 1}));
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// A length at most 50 eps (the bound included) gives the null unit vector and the message.
TEST_F(UnitVector2dTest, TooShortGivesTheNullUnitVector) {
  for (double x : {0.0, 1e-15, 1.1102230246251565e-14, -1e-14}) {
    sink::Clear();
    EXPECT_TRUE(SameXy(BuildUnitVector2d(0, x), GUnitVector2d{0, 0})) << x;
    EXPECT_THAT(sink::Messages(), ElementsAre(kNullUnitVector2d)) << x;
  }
  sink::Clear();
  EXPECT_TRUE(SameXy(BuildUnitVector2d(std::nextafter(1.1102230246251565e-14, 1.0), 0), GUnitVector2d{1, 0}));
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// Components beyond about 1e154 overflow the squared length; the vector still normalises (its reciprocal length of 0
// gave (0, 0) without a message), in both forms, through the power of two that brings it near 1: (3, 4) scaled by
// 2^k gives the bits of (3, 4) itself.
TEST_F(UnitVector2dTest, TooLongForItsSquareStillNormalises) {
  const double k = std::ldexp(1.0, 1000);
  EXPECT_TRUE(SameXy(BuildUnitVector2d(3 * k, -4 * k), BuildUnitVector2d(3, -4)));
  EXPECT_TRUE(SameXy(BuildUnitVector2d(1e300, 1e-300), GUnitVector2d{1, 0}));
  long status = 7;
  EXPECT_TRUE(SameXy(BuildUnitVector2d(0, -1e200, 1e-3, &status), GUnitVector2d{0, -1}));
  EXPECT_EQ(status, 0);
  const GUnitVector2d u = BuildUnitVector2d(DBL_MAX, DBL_MAX);  // a length beyond DBL_MAX
  EXPECT_NEAR(u.m_x, std::sqrt(0.5), 2 * kEps);
  EXPECT_EQ(u.m_y, u.m_x);
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// The form without a status keeps the 3D window, 1 -+ 50 eps; the status form only 1 -+ eps (bounds included in
// both). (1 + k eps)^2 rounds to 1 + 2k eps; the pairs of 0.664 have squared lengths 1 - eps, 1 - 1.5 eps and
// 1 + 2 eps, and change when they are divided by their length.
TEST_F(UnitVector2dTest, TheStatusFormHasANarrowerWindow) {
  struct Case {
    double x, y;
    bool insideNarrowWindow;
    GUnitVector2d divided;  // what the status form returns outside its window
  };
  const Case cases[] = {
      {1 + 2e-15, 0, false, {1, 0}},
      {0, 1 - kEps, false, {0, 1}},
      {0.664, 0.7477325725150669, true, {}},  // 1 - eps: on the narrow bound
      {0.664, 0.7477325725150668, false, {0.6640000000000001, 0.7477325725150669}},
      {0.664, 0.7477325725150672, false, {0.6639999999999999, 0.7477325725150671}},
      {-(1 + 25 * kEps), 0, false, {-1, 0}},  // on the wide bound, 1 + 50 eps
      {1, 0, true, {}},
  };
  for (const Case& c : cases) {
    sink::Clear();
    EXPECT_TRUE(SameXy(BuildUnitVector2d(c.x, c.y), GUnitVector2d{c.x, c.y})) << c.x << " " << c.y;
    long status = 7;
    const GUnitVector2d u = BuildUnitVector2d(c.x, c.y, 1e-6, &status);
    EXPECT_TRUE(SameXy(u, c.insideNarrowWindow ? GUnitVector2d{c.x, c.y} : c.divided)) << c.x << " " << c.y;
    EXPECT_EQ(status, 0);
    EXPECT_THAT(sink::Messages(), IsEmpty());
  }
  // Just outside the wide window both forms divide.
  const double x = 1 + 26 * kEps;
  EXPECT_TRUE(SameXy(BuildUnitVector2d(x, 0), GUnitVector2d{1.0 / std::sqrt(x * x) * x, 0}));
}

// The status form's null test is strict: a length equal to tol is normalised (the 3D form counts it as null). A
// zero length is null whatever tol is, tol = 0 included, where dividing by it would give NaN components.
TEST_F(UnitVector2dTest, TheStatusFormsNullTest) {
  struct Case {
    double x, y, tol;
    GUnitVector2d result;
    long status;
  };
  const Case cases[] = {
      {0, 1e-3, 1e-3, {0, 1}, 0},
      {0, 1e-3, 2e-3, {0, 0}, 2},
      {0, 1e-3, std::nextafter(1e-3, 1.0), {0, 0}, 2},
      {0, 0, 0, {0, 0}, 2},
      {0, -0.0, -1, {0, 0}, 2},
      {1e-170, 0, 0, {0, 0}, 2},  // its squared length underflows to 0
      {1e-300, 0, 0, {0, 0}, 2},
      {0, 1, 5, {0, 1}, 0},  // inside the window, whatever tol is
      {3, 4, 1, {0.6000000000000001, 0.8}, 0},
      {std::ldexp(1.0, -70), 0, 0, {1, 0}, 0},  // a tiny length that is not 0
  };
  for (const Case& c : cases) {
    sink::Clear();
    long status = 7;
    EXPECT_TRUE(SameXy(BuildUnitVector2d(c.x, c.y, c.tol, &status), c.result)) << c.x << " " << c.y << " " << c.tol;
    EXPECT_EQ(status, c.status) << c.x << " " << c.y << " " << c.tol;
    if (c.status == 2) {
      EXPECT_THAT(sink::Messages(), ElementsAre(kNullUnitVector2d));
    } else {
      EXPECT_THAT(sink::Messages(), IsEmpty());
    }
  }
}

TEST_F(UnitVector2dTest, PerpendicularTurnsAQuarterCounterClockwise) {
  EXPECT_TRUE(SameXy(GetPerpVector2d(GUnitVector2d{1, 0}), GUnitVector2d{0, 1}));
  EXPECT_TRUE(SameXy(GetPerpVector2d(GUnitVector2d{0, 1}), GUnitVector2d{-1, 0}));
  EXPECT_TRUE(SameXy(GetPerpVector2d(GUnitVector2d{0.6, 0.8}), GUnitVector2d{-0.8, 0.6}));
  EXPECT_TRUE(SameXy(GetPerpVector2d(GUnitVector2d{0, 2}), GUnitVector2d{-1, 0}));  // normalised
  EXPECT_THAT(sink::Messages(), IsEmpty());
  EXPECT_TRUE(SameXy(GetPerpVector2d(GUnitVector2d{0, 0}), GUnitVector2d{0, 0}));
  EXPECT_THAT(sink::Messages(), ElementsAre(kNullUnitVector2d));
}

TEST_F(UnitVector2dTest, ConvertsToAFreeVector) {
  const GUnitVector2d u = {0.6, -0.8};
  const GVector2d v = u;
  EXPECT_TRUE(SameXy(v, u));
  EXPECT_EQ((GVector2d{1, 0} % u), 0.6);  // a unit vector serves where a vector is taken
}

TEST_F(UnitVector2dTest, MatrixMappingsNormalise) {
  const GUnitVector2d x = {1, 0};
  EXPECT_TRUE(SameXy(x * canon::kQuarterTurn2d, GUnitVector2d{0, 1}));
  EXPECT_TRUE(SameXy(canon::kQuarterTurn2d * x, GUnitVector2d{0, -1}));  // the column product turns the other way
  const GMatrix2d stretch = {{3, 4, 0, 2}};
  EXPECT_TRUE(SameXy(x * stretch, GUnitVector2d{0.6000000000000001, 0.8}));
  EXPECT_TRUE(SameXy(stretch * x, GUnitVector2d{1, 0}));  // (3, 0) normalised
  EXPECT_TRUE(SameXy(Mapped(x, stretch), GUnitVector2d{0.6000000000000001, 0.8}));
  EXPECT_THAT(sink::Messages(), IsEmpty());
  EXPECT_TRUE(SameXy(x * canon::kZeroMatrix2d, GUnitVector2d{0, 0}));
  EXPECT_THAT(sink::Messages(), ElementsAre(kNullUnitVector2d));
}

// Neither the scale factor nor the translation acts on a direction; a sheared transformation is reported, then
// applied all the same.
TEST_F(UnitVector2dTest, TransformationMapping) {
  const GTransf2d turnAndScale = {canon::kQuarterTurn2d, {5, 6}, 3.0, 1, 0, 0};
  EXPECT_TRUE(SameXy(GUnitVector2d{1, 0} * turnAndScale, GUnitVector2d{0, 1}));
  EXPECT_TRUE(SameXy(Mapped(GUnitVector2d{0, 1}, turnAndScale), GUnitVector2d{-1, 0}));
  EXPECT_THAT(sink::Messages(), IsEmpty());
  GTransf2d sheared = {{{1, 0, 1, 1}}, {0, 0}, 1.0, 0, 0, 1};
  EXPECT_TRUE(SameXy(GUnitVector2d{0, 1} * sheared, BuildUnitVector2d(1, 1)));
  EXPECT_THAT(sink::Messages(), ElementsAre("GUnitVector2d: transformation has Shear"));
}

TEST_F(UnitVector2dTest, AddAndSubtract) {
  GUnitVector2d u = {1, 0};
  EXPECT_EQ(&(u += GVector2d{-1, 1}), &u);
  EXPECT_TRUE(SameXy(u, GUnitVector2d{0, 1}));
  EXPECT_EQ(&(u -= GVector2d{3, 1}), &u);
  EXPECT_TRUE(SameXy(u, GUnitVector2d{-1, 0}));
  EXPECT_THAT(sink::Messages(), IsEmpty());
  u -= GVector2d{-1, 0};
  EXPECT_TRUE(SameXy(u, GUnitVector2d{0, 0}));
  EXPECT_THAT(sink::Messages(), ElementsAre(kNullUnitVector2d));
}

}  // namespace
