// The kernel's own atan2: the special values of Annex F of the C standard, bit for bit; its hard cases and its paths
// against each other are in elementary_test.cpp.
#include <cmath>
#include <limits>

#include "math/elementary.h"
#include "support/kernel_test.h"

namespace {

using quenril::Atan2;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kPi = 0x1.921fb54442d18p+1;
constexpr double kHalfPi = 0x1.921fb54442d18p+0;
constexpr double kQuarterPi = 0x1.921fb54442d18p-1;
constexpr double kThreeQuarterPi = 0x1.2d97c7f3321d2p+1;

bool SameResult(double a, double b) { return SameBits(a, b) || (std::isnan(a) && std::isnan(b)); }

// Annex F of the C standard, every case with the sign of y given once: the result for -y is its negation.
TEST(Atan2Test, SpecialValuesOfAtan2) {
  const struct {
    double y, x, angle;
  } cases[] = {{0.0, 0.0, 0.0},      {0.0, -0.0, kPi},      {0.0, 2.0, 0.0},          {0.0, -2.0, kPi},
               {2.0, 0.0, kHalfPi},  {2.0, -0.0, kHalfPi},  {2.0, kInf, 0.0},         {2.0, -kInf, kPi},
               {kInf, 2.0, kHalfPi}, {kInf, -2.0, kHalfPi}, {kInf, kInf, kQuarterPi}, {kInf, -kInf, kThreeQuarterPi},
               {kNaN, 1.0, kNaN},    {1.0, kNaN, kNaN},     {kNaN, kInf, kNaN}};
  for (const auto& c : cases) {
    EXPECT_TRUE(SameResult(Atan2(c.y, c.x), c.angle)) << c.y << ", " << c.x;
    EXPECT_TRUE(SameResult(Atan2(-c.y, c.x), -c.angle)) << -c.y << ", " << c.x;
  }
}

}  // namespace
