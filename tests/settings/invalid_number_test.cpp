// The invalid-number rule.
#include "settings/invalid_number.h"

#include <cmath>
#include <limits>

#include "support/kernel_test.h"

namespace {

using Limits = std::numeric_limits<double>;

TEST(InvalidNumberTest, ValidNumbers) {
  const double twoToMinus665 = std::ldexp(1.0, -665);  // exponent -664: the smallest valid magnitude
  // 2^-665 is about 6.5e-201, so 1e-200 lies just above the limit. Both zeros are valid although
  // they are smaller than it.
  for (double x : {0.0, -0.0, 1e-200, -1e-200, 1e300, Limits::max(), 1.0, twoToMinus665, -twoToMinus665})
    EXPECT_EQ(IsInvalidNumber(x), 0) << x;
}

TEST(InvalidNumberTest, InvalidNumbers) {
  const double justBelow = std::nextafter(std::ldexp(1.0, -665), 0.0);
  // Limits::min() is a normal double, near 2.2e-308, and still invalid: the limit lies far above
  // the subnormal range.
  for (double x : {1e-201, -1e-201, Limits::denorm_min(), Limits::min(), justBelow, Limits::infinity(),
                   -Limits::infinity(), Limits::quiet_NaN(), -Limits::quiet_NaN()})
    EXPECT_EQ(IsInvalidNumber(x), 1) << x;
}

}  // namespace
