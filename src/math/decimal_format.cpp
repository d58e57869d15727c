// Doubles and unsigned integers as decimal text, rounded by exact integer arithmetic.
#include "math/decimal_format.h"

#include "math/big_integer.h"
#include "math/double_bits.h"

namespace quenril {

namespace {

// The most digits a fixed form has: those of the largest double scaled by 10^kMaxFixedFormPrecision, with room for
// a last group of nine.
constexpr int kMostFixedDigits = kLargestDoubleDigits + kMaxFixedFormPrecision + 9;

int BitLength(uint64_t value) { return value == 0 ? 0 : 64 - __builtin_clzll(value); }

// floor(log10(2^power)), exact for |power| up to 1650: 78913 / 2^18 is log10(2) to within the bound that makes it
// so. log10(2^power) is an integer only for power 0, so the floor for a negative power is one below minus the floor
// for its magnitude.
int FloorLog10OfPowerOfTwo(int power) {
  if (power >= 0) return static_cast<int>((static_cast<uint32_t>(power) * 78913u) >> 18);
  return -static_cast<int>((static_cast<uint32_t>(-power) * 78913u) >> 18) - 1;
}

uint64_t TenToThe(int exponent) {
  uint64_t power = 1;
  for (int i = 0; i < exponent; ++i) power *= 10;
  return power;
}

// Writes the count lowest decimal digits of value, leading zeros included.
void WriteDigits(uint64_t value, int count, char* out) {
  for (int i = count - 1; i >= 0; --i) {
    out[i] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
}

// A NaN or an infinity as the C library writes it, or 0 characters for a finite value.
int WriteNonFinite(uint64_t bits, char* out) {
  if ((bits & kInfinityBits) != kInfinityBits) return 0;
  int length = 0;
  if ((bits & kSignBit) != 0) out[length++] = '-';
  const char* word = (bits & kFractionMask) != 0 ? "nan" : "inf";
  for (int i = 0; i < 3; ++i) out[length++] = word[i];
  return length;
}

// Moves the length characters at out to the right end of a field of width characters, blanks in front.
int PadToWidth(char* out, int length, int width) {
  if (length >= width) return length;
  const int blanks = width - length;
  for (int i = length - 1; i >= 0; --i) out[i + blanks] = out[i];
  for (int i = 0; i < blanks; ++i) out[i] = ' ';
  return width;
}

// The digits-many significant digits of a non-zero magnitude, rounded to nearest, ties to even, and the decimal
// exponent of the first: magnitude ~ digits * 10^(exponent - count + 1). count is 1 to 17.
struct Significant {
  uint64_t digits;
  int exponent;
};

Significant SignificantDigits(ScaledInteger magnitude, int count) {
  // The magnitude lies in [2^top, 2^(top + 1)) and so in [10^estimate, 2 * 10^(estimate + 1)): scaled by
  // 10^(count - estimate), its integer part has count + 1 or count + 2 digits, of which the last one or two are
  // rounded away together with the remainder.
  const int top = magnitude.exponent + BitLength(magnitude.significand) - 1;
  const int estimate = FloorLog10OfPowerOfTwo(top);
  const int scale = count - estimate;
  BigInteger numerator(magnitude.significand);
  BigInteger denominator(1);
  if (magnitude.exponent >= 0)
    numerator.ShiftLeft(magnitude.exponent);
  else
    denominator.ShiftLeft(-magnitude.exponent);
  if (scale >= 0)
    numerator.MultiplyByPowerOfTen(scale);
  else
    denominator.MultiplyByPowerOfTen(-scale);
  const uint64_t scaled = numerator.DivideWithSmallQuotient(denominator);
  const int extra = scaled >= TenToThe(count + 1) ? 2 : 1;
  const uint64_t unit = extra == 2 ? 100 : 10;
  uint64_t digits = scaled / unit;
  const uint64_t dropped = scaled % unit;
  const bool up = dropped > unit / 2 || (dropped == unit / 2 && (!numerator.IsZero() || (digits & 1) != 0));
  int exponent = estimate + extra - 1;
  if (up && ++digits == TenToThe(count)) {  // 9.99... rounded up to 10.0...
    digits /= 10;
    ++exponent;
  }
  return {digits, exponent};
}

// Writes the decimal digits of value, at least minimum of them (leading zeros in front), and returns their count.
// value is consumed.
int WriteInteger(BigInteger& value, int minimum, char* out) {
  char reversed[kMostFixedDigits];  // the groups of nine digits, the lowest first, each written backwards
  int count = 0;
  do {
    uint32_t group = value.DivideBy(kNineDigitsBase);
    for (int i = 0; i < 9; ++i) {
      reversed[count++] = static_cast<char>('0' + group % 10);
      group /= 10;
    }
  } while (!value.IsZero());
  while (count > minimum && reversed[count - 1] == '0') --count;
  for (int i = count; i < minimum; ++i) reversed[count++] = '0';
  for (int i = 0; i < count; ++i) out[i] = reversed[count - 1 - i];
  return count;
}

// The text of a double: a NaN or an infinity as the C library writes it, else "-" if the sign bit is set and what
// writeMagnitude(magnitude, text) writes, returning its length; right-aligned in a field of width characters.
template <class WriteMagnitude>
int FormatDouble(double value, int width, char* out, WriteMagnitude writeMagnitude) {
  const uint64_t bits = BitsOf(value);
  int length = WriteNonFinite(bits, out);
  if (length == 0) {
    if ((bits & kSignBit) != 0) out[length++] = '-';
    length += writeMagnitude(Decompose(value), out + length);
  }
  return PadToWidth(out, length, width);
}

}  // namespace

int FormatExponentForm(double value, int width, int precision, char* out) {
  return FormatDouble(value, width, out, [precision](ScaledInteger magnitude, char* text) {
    const Significant significant =
        magnitude.significand == 0 ? Significant{0, 0} : SignificantDigits(magnitude, precision + 1);
    char digits[kMaxExponentFormPrecision + 1] = {};
    WriteDigits(significant.digits, precision + 1, digits);
    int length = 0;
    text[length++] = digits[0];
    if (precision > 0) text[length++] = '.';
    for (int i = 1; i <= precision; ++i) text[length++] = digits[i];
    text[length++] = 'e';
    text[length++] = significant.exponent < 0 ? '-' : '+';
    const int exponent = significant.exponent < 0 ? -significant.exponent : significant.exponent;
    const int exponentDigits = exponent >= 100 ? 3 : 2;
    WriteDigits(static_cast<uint64_t>(exponent), exponentDigits, text + length);
    return length + exponentDigits;
  });
}

int FormatFixedForm(double value, int width, int precision, char* out) {
  return FormatDouble(value, width, out, [precision](ScaledInteger magnitude, char* text) {
    // The magnitude times 10^precision, rounded to an integer: exact while the exponent is not negative, else the
    // bits below the point decide, ties to even.
    BigInteger scaled(magnitude.significand);
    scaled.MultiplyByPowerOfTen(precision);
    if (magnitude.exponent >= 0) {
      scaled.ShiftLeft(magnitude.exponent);
    } else {
      const int point = -magnitude.exponent;
      const bool half = scaled.Bit(point - 1);
      const bool aboveHalf = !scaled.ZeroBelow(point - 1);
      scaled.ShiftRight(point);
      if (half && (aboveHalf || scaled.IsOdd())) scaled.MultiplyAdd(1, 1);
    }
    char digits[kMostFixedDigits];
    const int count = WriteInteger(scaled, precision + 1, digits);
    const int whole = count - precision;
    int length = 0;
    for (int i = 0; i < whole; ++i) text[length++] = digits[i];
    if (precision > 0) text[length++] = '.';
    for (int i = whole; i < count; ++i) text[length++] = digits[i];
    return length;
  });
}

int FormatUnsigned(uint64_t value, char* out) {
  int count = 1;
  for (uint64_t rest = value / 10; rest != 0; rest /= 10) ++count;
  WriteDigits(value, count, out);
  return count;
}

}  // namespace quenril
