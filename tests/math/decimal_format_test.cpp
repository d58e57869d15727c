// The kernel's double-to-text conversions: the C library's texts, ties, extremes, and glibc's output over samples.
#include "math/decimal_format.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <string>

#include "math/decimal_samples.h"

using decimal_samples::FromBits;
using quenril::FormatExponentForm;
using quenril::FormatFixedForm;
using quenril::kMaxExponentFormPrecision;
using quenril::kMaxFixedFormPrecision;
using quenril::LongestFixedForm;

namespace {

std::string Exponent(double value, int width = 20, int precision = 15) {
  char out[64];
  return std::string(out, static_cast<size_t>(FormatExponentForm(value, width, precision, out)));
}

std::string Fixed(double value, int width, int precision) {
  char out[LongestFixedForm(kMaxFixedFormPrecision) + 1];
  return std::string(out, static_cast<size_t>(FormatFixedForm(value, width, precision, out)));
}

const std::string kLargestDoubleDigits =
    "179769313486231570814527423731704356798070567525844996598917476803157260780028538760589558632766878171540458953"
    "514382464234321326889464182768467546703537516986049910576551282076245490090389328944075868508455133942304583236"
    "903222948165808559332123348274797826204144723168738177180919299881250404026184124858368";

// The texts glibc's printf gives in the C locale, which stored files hold: zeros and NaNs of both signs, the
// extremes, the padding of the non-finite values, a carry into a new decade, and the exact digits of large values
// in the fixed form.
TEST(DecimalFormatTest, SpecialValuesAndExtremes) {
  struct Case {
    double value;
    const char* exponent;  // "%20.15le"
    std::string fixed;     // "%15.15lf"
  } cases[] = {
      {0.0, "0.000000000000000e+00", "0.000000000000000"},
      {-0.0, "-0.000000000000000e+00", "-0.000000000000000"},
      {1.0, "1.000000000000000e+00", "1.000000000000000"},
      {0.5, "5.000000000000000e-01", "0.500000000000000"},
      {-1.0 / 3, "-3.333333333333333e-01", "-0.333333333333333"},
      {0.1 + 0.2, "3.000000000000000e-01", "0.300000000000000"},
      {4.9406564584124654e-324, "4.940656458412465e-324", "0.000000000000000"},
      {-2.2250738585072014e-308, "-2.225073858507201e-308", "-0.000000000000000"},
      {DBL_MAX, "1.797693134862316e+308", kLargestDoubleDigits + ".000000000000000"},
      {1e30, "1.000000000000000e+30", "1000000000000000019884624838656.000000000000000"},
      {1e23, "9.999999999999999e+22", "99999999999999991611392.000000000000000"},
      {1e-299, "1.000000000000000e-299", "0.000000000000000"},  // 9.99...95 and more, carried into 1.0
      {123456.789, "1.234567890000000e+05", "123456.789000000004307"},
      {INFINITY, "                 inf", "            inf"},
      {-INFINITY, "                -inf", "           -inf"},
      {FromBits(0x7ff8000000000000), "                 nan", "            nan"},
      {FromBits(0xfff8000000000000), "                -nan", "           -nan"},
      {FromBits(0x7ff0000000000001), "                 nan", "            nan"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Exponent(c.value), c.exponent) << c.exponent;
    EXPECT_EQ(Fixed(c.value, 15, 15), c.fixed) << c.exponent;
  }
}

// Exact halves of the last digit go to the even digit, in both forms: 1 + k * 2^-16 for odd k has 16 decimals, the
// last of them 5, and so does k * 2^-16 after the point.
TEST(DecimalFormatTest, TiesGoToTheEvenDigit) {
  EXPECT_EQ(Exponent(1 + 0x1p-16), "1.000015258789062e+00");
  EXPECT_EQ(Exponent(1 + 3 * 0x1p-16), "1.000045776367188e+00");
  EXPECT_EQ(Fixed(3 * 0x1p-16, 0, 15), "0.000045776367188");
  EXPECT_EQ(Fixed(5 * 0x1p-16, 0, 15), "0.000076293945312");
  EXPECT_EQ(Fixed(0.5, 0, 0), "0");
  EXPECT_EQ(Fixed(1.5, 0, 0), "2");
  EXPECT_EQ(Fixed(2.5, 0, 0), "2");
  EXPECT_EQ(Fixed(-2.5, 0, 0), "-2");
  EXPECT_EQ(Fixed(0.125, 0, 2), "0.12");
  EXPECT_EQ(Fixed(0.375, 0, 2), "0.38");
  EXPECT_EQ(Fixed(1.0, 0, 99), "1." + std::string(99, '0'));
  EXPECT_EQ(Fixed(4.9406564584124654e-324, 0, 99), "0." + std::string(99, '0'));
}

#if defined(__GLIBC__)

// The C library's own conversion in the C locale is the reference: stored files were written by it.
std::string CExponent(double value) {
  char out[64];
  std::snprintf(out, sizeof out, "%20.15le", value);
  return out;
}

std::string CFixed(double value, int width, int precision) {
  char out[LongestFixedForm(kMaxFixedFormPrecision) + 1];
  std::snprintf(out, sizeof out, "%*.*f", width, precision, value);
  return out;
}

// Every kind of double, in the writers' two forms and in IMRoundValue's form at a random precision from 0 to 99.
TEST(DecimalFormatTest, MatchesTheCLibraryOverRandomDoubles) {
  decimal_samples::RandomDoubles random(21);
  const long samples = decimal_samples::SampleSize(40000);
  for (long i = 0; i < samples; ++i) {
    const double value = random.Next();
    const int precision = static_cast<int>(random.engine()() % (kMaxFixedFormPrecision + 1));
    ASSERT_EQ(Exponent(value), CExponent(value)) << std::hexfloat << value;
    ASSERT_EQ(Fixed(value, 15, 15), CFixed(value, 15, 15)) << std::hexfloat << value;
    ASSERT_EQ(Fixed(value, 0, precision), CFixed(value, 0, precision)) << std::hexfloat << value << " " << precision;
  }
}

// Every binary exponent, with the powers of two and their neighbours, where the decimal exponent's estimate and
// the scaling change; every precision of the exponent form.
TEST(DecimalFormatTest, MatchesTheCLibraryAtEveryBinaryExponent) {
  for (int exponent = -1074; exponent <= 1023; ++exponent) {
    const double power = std::ldexp(1.0, exponent);
    for (double value : {power, std::nextafter(power, 0.0), std::nextafter(power, INFINITY), power * 1.5}) {
      if (std::isinf(value)) continue;
      for (int precision = 0; precision <= kMaxExponentFormPrecision; ++precision) {
        char expected[64];
        std::snprintf(expected, sizeof expected, "%.*e", precision, value);
        ASSERT_EQ(Exponent(value, 0, precision), expected) << std::hexfloat << value;
      }
      ASSERT_EQ(Fixed(value, 15, 15), CFixed(value, 15, 15)) << std::hexfloat << value;
    }
  }
}

// All 32768 ties of each kind above.
TEST(DecimalFormatTest, MatchesTheCLibraryOnEveryTie) {
  for (int k = 1; k < 65536; k += 2) {
    ASSERT_EQ(Exponent(1 + k * 0x1p-16), CExponent(1 + k * 0x1p-16)) << k;
    ASSERT_EQ(Fixed(k * 0x1p-16, 0, 15), CFixed(k * 0x1p-16, 0, 15)) << k;
    ASSERT_EQ(Fixed(k + 0.5, 0, 0), CFixed(k + 0.5, 0, 0)) << k;
  }
}

#endif

}  // namespace
