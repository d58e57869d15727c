// IMRoundValue: the rounded value bit for bit and its text within the caller's buffer.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "support/comma_locale.h"
#include "support/kernel_test.h"

namespace {

class RoundingTest : public KernelTest {};

struct RoundCase {
  double value;
  int decimals;
  double rounded;
  const char* text;
};

// Halves round towards plus infinity; negative decimals round to tens and hundreds; 2 decimals use the literal
// factor 100.0.
TEST_F(RoundingTest, RoundsAndFormats) {
  const RoundCase cases[] = {
      {2.345, 2, 2.35, "2.35"},
      {-2.5, 0, -2.0, "-2"},
      {2.5, 0, 3.0, "3"},
      {1234.5, -2, 1200.0, "1200"},
      {1250.0, -2, 1300.0, "1300"},
      {-1.005, 1, -1.0, "-1.0"},
      {0.123456789, 9, 0.123456789, "0.123456789"},
      {7.0, 3, 7.0, "7.000"},
  };
  for (const RoundCase& c : cases) {
    double rounded = 0.0;
    char text[32];
    IMRoundValue(c.value, c.decimals, &rounded, sizeof text, text);
    EXPECT_TRUE(SameBits(rounded, c.rounded)) << c.value << " " << c.decimals << " gave " << rounded;
    EXPECT_STREQ(text, c.text) << c.value << " " << c.decimals;
  }
  EXPECT_EQ(sink::Count(), 0u);
}

// The factor is the double nearest to 10^decimals on every platform, whatever the C library's pow makes of it; the
// reference reads it from its decimal text ("1e-3"), which the C library converts correctly rounded.
TEST_F(RoundingTest, RoundedValueFollowsTheFormulaBitForBit) {
  for (int decimals = -22; decimals <= 22; ++decimals) {
    const double factor = decimals == 2 ? 100.0 : std::strtod(("1e" + std::to_string(decimals)).c_str(), nullptr);
    for (double value : {0.1, 2.675, -7.3151, 123456.789, 1e-5}) {
      double rounded = 0.0;
      IMRoundValue(value, decimals, &rounded, 0, nullptr);
      EXPECT_TRUE(SameBits(rounded, std::floor(factor * value + 0.5) / factor)) << value << " " << decimals;
    }
  }
}

// Where the C library's pow is not the double nearest to 10^decimals, the rounded value follows the nearest: glibc's
// gives 0x1.52d02c7e14af7p+76 for 10^23, which lies exactly between two doubles (the nearest, ties to even, ends in
// 6), and one unit too much for 10^210; MinGW's is one unit off for 10^-2.
TEST_F(RoundingTest, FactorIsTheNearestPowerOfTen) {
  const RoundCase cases[] = {
      {1.3437290046996012e-19, 23, 1.3437000000000002e-19, nullptr},
      {4.954401327410701e-206, 210, 4.9544000000000003e-206, nullptr},
      {1234.5, -2, 1200.0, nullptr},
  };
  for (const RoundCase& c : cases) {
    double rounded = 0.0;
    IMRoundValue(c.value, c.decimals, &rounded, 0, nullptr);
    EXPECT_TRUE(SameBits(rounded, c.rounded)) << c.value << " " << c.decimals << " gave " << rounded;
  }
}

// The text is the C locale's, with a point, whatever the process's locale.
TEST_F(RoundingTest, CommaLocaleLeavesTheTextAsItIs) {
  if (!CommaLocale::Available()) GTEST_SKIP() << "the build made no comma locale";
  CommaLocale comma;
  ASSERT_TRUE(comma.Active());
  double rounded = 0.0;
  char text[32];
  IMRoundValue(2.345, 2, &rounded, sizeof text, text);
  EXPECT_STREQ(text, "2.35");
  IMRoundValue(-0.5, 3, &rounded, sizeof text, text);
  EXPECT_STREQ(text, "-0.500");
}

#if defined(__GLIBC__)
// The text is what glibc's snprintf "%.*f" makes of the rounded value in the C locale, for values of every size and
// every number of decimals up to 99.
TEST_F(RoundingTest, TextMatchesTheCLibrary) {
  std::mt19937_64 random(5);
  for (int i = 0; i < 20000; ++i) {
    const double value =
        std::ldexp(std::uniform_real_distribution<double>(-1, 1)(random), static_cast<int>(random() % 200) - 100);
    const int decimals = static_cast<int>(random() % 100);
    double rounded = 0.0;
    char text[512];
    IMRoundValue(value, decimals, &rounded, sizeof text, text);
    char expected[512];
    std::snprintf(expected, sizeof expected, "%.*f", decimals, rounded);
    ASSERT_STREQ(text, expected) << value << " " << decimals;
  }
}
#endif

TEST_F(RoundingTest, NoTextWithoutABuffer) {
  double rounded = 0.0;
  IMRoundValue(1234.5, -2, &rounded, 32, nullptr);
  EXPECT_EQ(rounded, 1200.0);
  char text[8] = "keep";
  IMRoundValue(2.345, 2, &rounded, 0, text);
  EXPECT_STREQ(text, "keep");
}

// The text never runs past textSize characters; a text that would be cut short is left empty rather than
// truncated into another number.
TEST_F(RoundingTest, TextStaysInsideTheBuffer) {
  struct SizeCase {
    double value;
    int decimals;
    unsigned size;
    const char* text;
  };
  const SizeCase cases[] = {
      {2.345, 2, 5, "2.35"},  // exactly fits, terminator included
      {2.345, 2, 4, ""},
      {12345.678, 1, 6, ""},
      {2.345, 2, 1, ""},
  };
  for (const SizeCase& c : cases) {
    char buffer[16];
    std::memset(buffer, 'x', sizeof buffer);
    double rounded = 0.0;
    IMRoundValue(c.value, c.decimals, &rounded, c.size, buffer);
    EXPECT_STREQ(buffer, c.text) << c.value << " in " << c.size;
    for (unsigned i = c.size; i < sizeof buffer; ++i) EXPECT_EQ(buffer[i], 'x') << "byte " << i << " written";
  }
}

// Decimals outside 0 to 9: negative ones write a whole number, larger ones write as many digits as asked, up to 99.
TEST_F(RoundingTest, DecimalsOutsideZeroToNine) {
  double rounded = 0.0;
  char text[256];
  IMRoundValue(0.5, 12, &rounded, sizeof text, text);
  EXPECT_STREQ(text, "0.500000000000");
  IMRoundValue(1.0, 150, &rounded, sizeof text, text);
  EXPECT_EQ(std::string(text), "1." + std::string(99, '0'));
  IMRoundValue(98765.0, -3, &rounded, sizeof text, text);
  EXPECT_STREQ(text, "99000");
  IMRoundValue(5.0, 2147483647, &rounded, sizeof text, text);
  EXPECT_LT(std::strlen(text), sizeof text);
}

// Beyond the range of a double the formula would turn a finite value into NaN (10^400 is infinite, 10^-400 is 0, so
// the quotient is inf / inf or 0 / 0) or into infinity (1e300 scaled by 10^20). Such a value has no digits that far
// down: it comes back as it is, or as 0 where the rounding unit exceeds every double. A rounded value beyond the
// largest double is the formula's honest infinity.
TEST_F(RoundingTest, DecimalsBeyondTheRangeOfADouble) {
  struct Case {
    double value;
    int decimals;
    double rounded;
  };
  const Case cases[] = {
      {2.5, 400, 2.5},
      {-2.5, 309, -2.5},
      {0.0, 400, 0.0},
      {1e300, 20, 1e300},
      {5.0, -400, 0.0},
      {-1e308, -2147483647 - 1, 0.0},
      {1.7976931348623157e308, -308, HUGE_VAL},
  };
  for (const Case& c : cases) {
    double rounded = 0.0;
    IMRoundValue(c.value, c.decimals, &rounded, 0, nullptr);
    EXPECT_TRUE(SameBits(rounded, c.rounded)) << c.value << " " << c.decimals << " gave " << rounded;
  }
  char text[256];
  double rounded = 0.0;
  IMRoundValue(5.0, -400, &rounded, sizeof text, text);
  EXPECT_STREQ(text, "0");
  IMRoundValue(2.5, 400, &rounded, sizeof text, text);
  EXPECT_EQ(std::string(text), "2.5" + std::string(98, '0'));
}

}  // namespace
