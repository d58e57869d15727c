// The three tolerances: their defaults and the setters that keep them ordered, finite and not negative.
#include <cmath>
#include <limits>
#include <ostream>

#include "support/kernel_test.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class TolerancesTest : public KernelTest {};

TEST_F(TolerancesTest, StartAtTheirDefaults) {
  EXPECT_EQ(GetDistanceTolerance(), 1e-06);
  EXPECT_EQ(GetRelativeTolerance(), 1e-10);
  EXPECT_EQ(GetFitTolerance(), 0.001);
}

enum class Setter { kDistance, kRelative, kFit };

struct SetterCase {
  Setter setter;
  double value;
  const char* message;  // nullptr: accepted
};

// How GoogleTest shows a case; its default prints the record's bytes, padding included, which are indeterminate.
void PrintTo(const SetterCase& c, std::ostream* out) {
  static const char* const kNames[] = {"distance", "relative", "fit"};
  *out << kNames[static_cast<int>(c.setter)] << " " << c.value;
}

void Call(Setter setter, double value, long* status) {
  switch (setter) {
    case Setter::kDistance:
      return SetDistanceTolerance(value, status);
    case Setter::kRelative:
      return SetRelativeTolerance(value, status);
    case Setter::kFit:
      return SetFitTolerance(value, status);
  }
}

class ToleranceSetterTest : public KernelTest, public ::testing::WithParamInterface<SetterCase> {};

// From the defaults (1e-10, 1e-06, 0.001): equal values are allowed, values that break the order are refused with
// status 2, their message, and all three tolerances unchanged.
TEST_P(ToleranceSetterTest, KeepsTheTolerancesOrdered) {
  const SetterCase c = GetParam();
  long status = 2;  // a success must overwrite the caller's value
  Call(c.setter, c.value, &status);
  const double relative = c.setter == Setter::kRelative && !c.message ? c.value : 1e-10;
  const double distance = c.setter == Setter::kDistance && !c.message ? c.value : 1e-06;
  const double fit = c.setter == Setter::kFit && !c.message ? c.value : 0.001;
  EXPECT_EQ(status, c.message ? 2 : 0);
  if (c.message) {
    EXPECT_THAT(sink::Messages(), ElementsAre(c.message));
  } else {
    EXPECT_THAT(sink::Messages(), IsEmpty());
  }
  EXPECT_TRUE(SameBits(GetRelativeTolerance(), relative));
  EXPECT_TRUE(SameBits(GetDistanceTolerance(), distance));
  EXPECT_TRUE(SameBits(GetFitTolerance(), fit));
}

constexpr const char* kDistanceAboveFit = "SetDistanceTolerance: distance tolerance not smaller than resfit.";
constexpr const char* kDistanceBelowRelative =
    "SetDistanceTolerance: distance tolerance not larger than releative tolerance";
constexpr const char* kRelativeAboveDistance =
    "SetRelativeTolerance: relative tolerance not smaller than distance tolerance";
constexpr const char* kFitBelowDistance = "SetFitTolerance: fit tolerance is smaller than distance tolerance.";
constexpr const char* kRelativeNegative = "SetRelativeTolerance: relative tolerance is negative";
constexpr const char* kFitInfinite = "SetFitTolerance: fit tolerance is not finite";
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInfinity = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(Cases, ToleranceSetterTest,
                         ::testing::Values(SetterCase{Setter::kDistance, 0.001, nullptr},
                                           SetterCase{Setter::kDistance, 0.0011, kDistanceAboveFit},
                                           SetterCase{Setter::kDistance, 1e-10, nullptr},
                                           SetterCase{Setter::kDistance, 1e-11, kDistanceBelowRelative},
                                           SetterCase{Setter::kRelative, 1e-06, nullptr},
                                           SetterCase{Setter::kRelative, 2e-06, kRelativeAboveDistance},
                                           SetterCase{Setter::kRelative, 0.0, nullptr},
                                           SetterCase{Setter::kFit, 1e-06, nullptr},
                                           SetterCase{Setter::kFit, 5e-07, kFitBelowDistance},
                                           SetterCase{Setter::kFit, 1e300, nullptr},
                                           // No tolerance is negative or infinite; 0 is valid.
                                           SetterCase{Setter::kRelative, -1e-12, kRelativeNegative},
                                           SetterCase{Setter::kRelative, -kInfinity, kRelativeNegative},
                                           SetterCase{Setter::kRelative, -0.0, nullptr},
                                           SetterCase{Setter::kFit, kInfinity, kFitInfinite},
                                           SetterCase{Setter::kFit, -kInfinity, kFitBelowDistance},
                                           SetterCase{Setter::kDistance, kInfinity, kDistanceAboveFit},
                                           SetterCase{Setter::kDistance, -1e-12, kDistanceBelowRelative},
                                           // A NaN is ordered with nothing, so every setter refuses it.
                                           SetterCase{Setter::kDistance, kNaN, kDistanceAboveFit},
                                           SetterCase{Setter::kRelative, kNaN, kRelativeAboveDistance},
                                           SetterCase{Setter::kFit, kNaN, kFitBelowDistance}));

// The distance setter tests the fit bound before the relative one; the other two setters consult only the
// distance tolerance.
TEST_F(TolerancesTest, EachSetterConsultsOnlyItsNeighbours) {
  long status = 0;
  SetFitTolerance(1e-06, &status);  // fit = distance
  ASSERT_EQ(status, 0);
  SetRelativeTolerance(1e-06, &status);  // relative = distance = fit
  ASSERT_EQ(status, 0);
  SetDistanceTolerance(2e-06, &status);
  EXPECT_EQ(status, 2);
  SetDistanceTolerance(5e-07, &status);
  EXPECT_EQ(status, 2);
  EXPECT_THAT(sink::Messages(), ElementsAre(kDistanceAboveFit, kDistanceBelowRelative));
  EXPECT_EQ(GetDistanceTolerance(), 1e-06);
}

TEST_F(TolerancesTest, FixtureRestoresChangedTolerances) {
  // The fixture of every test puts the tolerances back; this test leans on it by leaving them changed.
  SetTolerances(1e-12, 1e-04, 1.0);
  EXPECT_EQ(GetRelativeTolerance(), 1e-12);
  EXPECT_EQ(GetDistanceTolerance(), 1e-04);
  EXPECT_EQ(GetFitTolerance(), 1.0);
}

}  // namespace
