// The correct rounding of decimal numbers to doubles, and so the fixed-capacity integer (big_integer.cpp) it computes
// with: the double nearest to each power of ten, ties to even, against glibc's strtod where it is glibc; every other
// rounding is held to the C library's through the number reading in decimal_scan_test.cpp.
#include "math/decimal_to_double.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "math/decimal_samples.h"

using decimal_samples::BitsOf;
using quenril::PowerOfTen;

namespace {

// The double nearest to 10^n for every n, ties to even: 10^23 lies exactly between two doubles.
TEST(DecimalToDoubleTest, PowersOfTen) {
  EXPECT_EQ(BitsOf(PowerOfTen(23)), 0x44b52d02c7e14af6u);
  EXPECT_EQ(PowerOfTen(22), 1e22);
  EXPECT_EQ(PowerOfTen(-2), 0.01);
  EXPECT_EQ(PowerOfTen(308), 1e308);
  EXPECT_EQ(PowerOfTen(309), INFINITY);
  EXPECT_EQ(PowerOfTen(-323), 9.8813129168249309e-324);
  EXPECT_EQ(PowerOfTen(-324), 0.0);
  EXPECT_EQ(PowerOfTen(-2147483647 - 1), 0.0);
  EXPECT_EQ(PowerOfTen(2147483647), INFINITY);
}

#if defined(__GLIBC__)

// glibc's strtod rounds correctly: "1e<n>" is the double nearest to 10^n.
TEST(DecimalToDoubleTest, PowersOfTenMatchStrtod) {
  for (int n = -400; n <= 400; ++n) {
    const double expected = std::strtod(("1e" + std::to_string(n)).c_str(), nullptr);
    ASSERT_EQ(BitsOf(PowerOfTen(n)), BitsOf(expected)) << n;
  }
}

#endif

}  // namespace
