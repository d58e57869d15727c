// The kernel's number reading: the accepted language, counts, powers of ten, and glibc's readings over samples.
#include "math/decimal_scan.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "math/decimal_samples.h"
#include "math/decimal_to_double.h"
#include "support/text_stream.h"

using decimal_samples::BitsOf;
using quenril::PowerOfTen;
using quenril::ScanDouble;
using quenril::ScanUnsigned;

namespace {

// What a reading did: whether it converted, the bits it stored (untouched: kNothing), and what is left of the stream.
constexpr uint64_t kNothing = 0x5a5a5a5a5a5a5a5a;
struct Outcome {
  bool converted;
  uint64_t bits;
  std::string rest;
};

Outcome ScanDoubleFrom(std::FILE* stream, TextStream& text) {
  double value = decimal_samples::FromBits(kNothing);
  const bool converted = ScanDouble(stream, &value);
  return {converted, BitsOf(value), text.Rest()};
}

// glibc's answers in the C locale, written down: what a number may look like, where it ends, and what a failure
// leaves of the stream. The same on every platform.
TEST(DecimalScanTest, AcceptedLanguage) {
  constexpr uint64_t kNan = 0x7ff8000000000000, kInf = 0x7ff0000000000000, kSign = 0x8000000000000000;
  constexpr uint64_t kOne = 0x3ff0000000000000;
  struct Case {
    const char* text;
    bool converted;
    uint64_t bits;
    const char* rest;
  } cases[] = {
      {"0.5", true, 0x3fe0000000000000, ""},
      {" \t\n\v\f\r-5.000000000000000e-01 rest", true, kSign | 0x3fe0000000000000, " rest"},
      {"+.5", true, 0x3fe0000000000000, ""},
      {"5.", true, 0x4014000000000000, ""},
      {"00012", true, 0x4028000000000000, ""},
      {"1E+1", true, 0x4024000000000000, ""},
      {"1e", true, kOne, ""},  // an exponent marker without digits is read and ignored
      {"1e+", true, kOne, ""},
      {"1e-x", true, kOne, "x"},
      {"1e5.5", true, 0x40f86a0000000000, ".5"},
      {"1..2", true, kOne, ".2"},
      {"1,5", true, kOne, ",5"},  // the C locale's point only
      {"-0", true, kSign, ""},
      {"1e999", true, kInf, ""},
      {"-1e-999", true, kSign, ""},
      {"1e0000000000000000000000001", true, 0x4024000000000000, ""},
      {"1e-99999999999999999999999999", true, 0, ""},
      {"0x1.8p1", true, 0x4008000000000000, ""},
      {"0X1P+3", true, 0x4020000000000000, ""},
      {"0x1e+1", true, 0x403e000000000000, "+1"},  // e is a hexadecimal digit
      {"0x1p", true, kOne, ""},
      {"0x1p-1074", true, 1, ""},
      {"0x1p-1075", true, 0, ""},  // half the smallest subnormal: a tie, to the even 0
      {"0x3p-1076", true, 1, ""},
      {"0x1.fffffffffffffp1023", true, 0x7fefffffffffffff, ""},
      {"0x.", true, 0, ""},  // the 0 before the x
      {"-0x.p1", true, kSign, "p1"},
      {"0x", false, kNothing, ""},
      {"0xp3", false, kNothing, "p3"},
      {"0xg", false, kNothing, "g"},
      {"nan", true, kNan, ""},
      {"-NaN", true, kSign | kNan, ""},
      {"nan(123)", true, kNan, "(123)"},  // no payload: the parenthesis ends the number
      {"nAnx", true, kNan, "x"},
      {"na", false, kNothing, ""},
      {"nax", false, kNothing, ""},  // the letter that broke off the word stays read
      {"inf", true, kInf, ""},
      {"-Infinity", true, kSign | kInf, ""},
      {"infx", true, kInf, "x"},
      {"infin", false, kNothing, ""},
      {"infinx", false, kNothing, ""},
      {".", false, kNothing, ""},
      {"-.", false, kNothing, ""},
      {".e1", false, kNothing, "e1"},
      {"e1", false, kNothing, "e1"},
      {"+-1", false, kNothing, "-1"},
      {"-", false, kNothing, ""},
      {"", false, kNothing, ""},
      {"   ", false, kNothing, ""},
      {"\xa0"
       "9",
       false, kNothing,
       "\xa0"
       "9"},  // no blank outside the C locale's
  };
  for (const Case& c : cases) {
    TextStream text(c.text);
    const Outcome outcome = ScanDoubleFrom(text.get(), text);
    EXPECT_EQ(outcome.converted, c.converted) << c.text;
    EXPECT_EQ(outcome.bits, c.bits) << c.text << std::hex << " gave " << outcome.bits;
    EXPECT_EQ(outcome.rest, c.rest) << c.text;
  }
}

// The counts and flags: "%lu" as on a platform of 64-bit longs, on every platform.
TEST(DecimalScanTest, UnsignedLanguage) {
  struct Case {
    const char* text;
    bool converted;
    uint64_t value;
    const char* rest;
  } cases[] = {
      {"  12x", true, 12, "x"},
      {"+5", true, 5, ""},
      {"007", true, 7, ""},
      {"-0", true, 0, ""},
      {"-1", true, UINT64_MAX, ""},
      {"-5", true, UINT64_MAX - 4, ""},
      {"4294967296", true, 4294967296u, ""},
      {"18446744073709551615", true, UINT64_MAX, ""},
      {"18446744073709551616", true, UINT64_MAX, ""},
      {"-18446744073709551615", true, 1, ""},
      {"-18446744073709551616", true, UINT64_MAX, ""},
      {"0x10", true, 0, "x10"},
      {"1.5", true, 1, ".5"},
      {"-x", false, 77, "x"},
      {"-", false, 77, ""},
      {"", false, 77, ""},
  };
  for (const Case& c : cases) {
    TextStream text(c.text);
    uint64_t value = 77;
    EXPECT_EQ(ScanUnsigned(text.get(), &value), c.converted) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
    EXPECT_EQ(text.Rest(), c.rest) << c.text;
  }
}

// The double nearest to 10^n for every n, ties to even: 10^23 lies exactly between two doubles.
TEST(DecimalScanTest, PowersOfTen) {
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
TEST(DecimalScanTest, PowersOfTenMatchStrtod) {
  for (int n = -400; n <= 400; ++n) {
    const double expected = std::strtod(("1e" + std::to_string(n)).c_str(), nullptr);
    ASSERT_EQ(BitsOf(PowerOfTen(n)), BitsOf(expected)) << n;
  }
}

// One number read from a stream over the text, by the kernel or by the C library.
Outcome Read(const std::string& text, bool kernel, bool isUnsigned) {
  std::FILE* stream = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
  uint64_t bits = kNothing;
  bool converted;
  if (isUnsigned) {
    uint64_t value = kNothing;  // an unsigned long on a glibc platform of 64-bit longs
    converted = kernel ? ScanUnsigned(stream, &value) : std::fscanf(stream, "%lu", &value) == 1;
    bits = value;
  } else {
    double value = decimal_samples::FromBits(kNothing);
    converted = kernel ? ScanDouble(stream, &value) : std::fscanf(stream, "%lf", &value) == 1;
    bits = BitsOf(value);
  }
  std::string rest;
  char buffer[256];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, stream)) > 0) rest.append(buffer, n);
  std::fclose(stream);
  return {converted, bits, rest};
}

::testing::AssertionResult SameReading(const std::string& text, bool isUnsigned = false) {
  const Outcome library = Read(text, false, isUnsigned);
  const Outcome kernel = Read(text, true, isUnsigned);
  if (library.converted == kernel.converted && library.bits == kernel.bits && library.rest == kernel.rest)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "[" << text << "]: the C library " << library.converted << " " << std::hex
                                       << library.bits << " [" << library.rest << "], the kernel " << kernel.converted
                                       << " " << kernel.bits << " [" << kernel.rest << "]";
}

// Random text of the characters numbers are made of, and of others, fed to both: the same verdict, the same bits,
// the same rest of the stream.
TEST(DecimalScanTest, MatchesTheCLibraryOnRandomText) {
  static const char kAlphabet[] = "0123456789012345678901234567890123456789....eeEE++--xXpPabcdfnNaAiIfFtTyY() ,\t\n";
  std::mt19937_64 random(9);
  const long samples = decimal_samples::SampleSize(60000);
  for (long i = 0; i < samples; ++i) {
    std::string text(1 + random() % 24, ' ');
    for (char& c : text) c = kAlphabet[random() % (sizeof kAlphabet - 1)];
    ASSERT_TRUE(SameReading(text));
    ASSERT_TRUE(SameReading(text, true));
  }
}

// Every double written in the writers' form, in seventeen digits (which bring back every double) and in hexadecimal,
// and read back: the C library's nearest double every time, the double itself for the last two.
TEST(DecimalScanTest, ReadsBackEveryDoubleWritten) {
  decimal_samples::RandomDoubles random(25);
  const long samples = decimal_samples::SampleSize(40000);
  for (long i = 0; i < samples; ++i) {
    const double value = random.Next();
    char text[64];
    for (const char* format : {"%20.15le", "%.17g", "%a"}) {
      std::snprintf(text, sizeof text, format, value);
      ASSERT_TRUE(SameReading(text));
      if (format[1] != '2' && !std::isnan(value)) {
        ASSERT_EQ(Read(text, true, false).bits, BitsOf(value)) << text;
      }
    }
  }
}

// Long strings of random digits with a point anywhere and exponents of every size, among them texts of more digits
// than the conversion keeps, against strtod.
TEST(DecimalScanTest, MatchesStrtodOnLongDigitStrings) {
  std::mt19937_64 random(33);
  const long samples = decimal_samples::SampleSize(3000);
  for (long i = 0; i < samples; ++i) {
    const int length = 1 + static_cast<int>(random() % 1200);
    std::string text;
    for (int k = 0; k < length; ++k) text += static_cast<char>('0' + random() % 10);
    if (random() % 2) text.insert(random() % text.size(), ".");
    text += "e" + std::to_string(static_cast<int>(random() % 1700) - 1400);
    ASSERT_TRUE(SameReading(text));
  }
}

// The hardest texts: the exact decimal value of the midpoint between a double and the next, which must go to the
// even one; the same with a 1 far beyond the 800th digit, just above it; and its first 24 digits, just below it.
TEST(DecimalScanTest, MidpointsBetweenDoubles) {
  decimal_samples::RandomDoubles random(17);
  const long samples = decimal_samples::SampleSize(3000);
  for (long i = 0; i < samples; ++i) {
    const double low = std::fabs(random.Next());
    const double high = std::nextafter(low, INFINITY);
    if (!std::isfinite(high)) continue;
    // Long double holds the midpoint exactly (64 significand bits, a wider exponent range), and glibc prints its
    // exact digits.
    const long double midpoint = (static_cast<long double>(low) + high) / 2;
    char exact[1300];
    std::snprintf(exact, sizeof exact, "%.1150Le", midpoint);
    std::string digits(exact);
    const std::string exponent = digits.substr(digits.find('e'));
    digits.erase(digits.find('e'));
    digits.erase(digits.find_last_not_of('0') + 1);
    ASSERT_TRUE(SameReading(digits + exponent));
    ASSERT_TRUE(SameReading(digits + std::string(900, '0') + "1" + exponent));
    ASSERT_TRUE(SameReading(digits.substr(0, 25) + exponent));
  }
}

#endif

}  // namespace
