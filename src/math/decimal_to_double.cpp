// Correct rounding of decimal and binary numbers to doubles, by exact integer arithmetic.
#include "math/decimal_to_double.h"

#include "math/big_integer.h"
#include "math/double_bits.h"

namespace quenril {

namespace {

// 10^0 to 10^22, every one a double exactly.
constexpr int kLargestExactPowerOfTen = 22;
constexpr double kExactPowersOfTen[kLargestExactPowerOfTen + 1] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
// Every integer up to 2^53 is a double exactly; every integer of 19 decimal digits fits 64 bits.
constexpr uint64_t kLargestExactInteger = uint64_t{1} << 53;
constexpr int kDigitsOfUint64 = 19;
// A number of at least 10^309 is above the largest double by more than half a unit in its last place; one below
// 10^-324 is less than half the smallest subnormal number (2^-1075, about 2.5e-324).
constexpr int kLowestInfinitePowerOfTen = kLargestDoubleDigits;
constexpr int kHighestZeroPowerOfTen = -324;
// Binary exponents beyond these give 0 or infinity for every 64-bit significand; clamping to them keeps the
// arithmetic below within an int.
constexpr int64_t kBinaryExponentBound = 4096;
constexpr uint32_t kPowersOfTen[10] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, kNineDigitsBase};

// The decimal integer of the digits, nine at a time.
BigInteger IntegerOf(const unsigned char* digits, int count) {
  BigInteger integer;
  for (int i = 0; i < count;) {
    const int chunk = count - i < 9 ? count - i : 9;
    uint32_t value = 0;
    for (int k = 0; k < chunk; ++k) value = value * 10 + digits[i + k];
    integer.MultiplyAdd(kPowersOfTen[chunk], value);
    i += chunk;
  }
  return integer;
}

// The double nearest to the integer, times 2^exponent: its top 64 bits, and whether any bit below them is set.
double IntegerToDouble(const BigInteger& integer, int exponent, bool negative) {
  const int length = integer.BitLength();
  if (length <= 64) return BinaryToDouble(integer.Bits(0, 64), exponent, false, negative);
  const int dropped = length - 64;
  return BinaryToDouble(integer.Bits(dropped, 64), int64_t{exponent} + dropped, !integer.ZeroBelow(dropped), negative);
}

}  // namespace

double BinaryToDouble(uint64_t significand, int64_t exponent, bool moreBits, bool negative) {
  if (significand == 0) return Signed(0, negative);
  if (exponent > kBinaryExponentBound) exponent = kBinaryExponentBound;
  if (exponent < -kBinaryExponentBound) exponent = -kBinaryExponentBound;
  // significand * 2^exponent with the significand's top bit at 2^63.
  const int leadingZeros = __builtin_clzll(significand);
  const uint64_t normalised = significand << leadingZeros;
  const int top = static_cast<int>(exponent) - leadingZeros + 63;  // the value lies in [2^top, 2^(top + 1))
  if (top > kMaxExponent) return Signed(kInfinityBits, negative);
  // The bits below the result's last place: 11 for a normal result, more for a subnormal one.
  const int dropped = 63 - kSignificandBits + (top < kMinNormalExponent ? kMinNormalExponent - top : 0);
  if (dropped > 64) return Signed(0, negative);  // below 2^-1075
  const uint64_t kept = dropped == 64 ? 0 : normalised >> dropped;
  const uint64_t rest = dropped == 64 ? normalised : normalised & ((uint64_t{1} << dropped) - 1);
  const uint64_t half = uint64_t{1} << (dropped - 1);
  const bool up = rest > half || (rest == half && (moreBits || (kept & 1) != 0));
  const uint64_t rounded = kept + (up ? 1 : 0);
  if (top < kMinNormalExponent) return Signed(rounded, negative);  // 2^52 here is the smallest normal's encoding
  if (rounded == kHiddenBit << 1) {                                // rounded up to the next power of two
    if (top + 1 > kMaxExponent) return Signed(kInfinityBits, negative);
    return Signed(static_cast<uint64_t>(top + 1 + kExponentBias) << kSignificandBits, negative);
  }
  return Signed((static_cast<uint64_t>(top + kExponentBias) << kSignificandBits) | (rounded & kFractionMask), negative);
}

double DecimalToDouble(const unsigned char* digits, int count, int64_t exponent, bool moreDigits, bool negative) {
  if (count == 0) return Signed(0, negative);
  // The value lies in [10^(count - 1 + exponent), 10^(count + exponent)).
  if (exponent + count - 1 >= kLowestInfinitePowerOfTen) return Signed(kInfinityBits, negative);
  if (exponent + count <= kHighestZeroPowerOfTen) return Signed(0, negative);
  // An integer of at most 2^53 and a small power of ten: both are doubles exactly, and one multiplication or
  // division rounds once.
  if (!moreDigits && count <= kDigitsOfUint64 && exponent >= -kLargestExactPowerOfTen &&
      exponent <= kLargestExactPowerOfTen) {
    uint64_t integer = 0;
    for (int i = 0; i < count; ++i) integer = integer * 10 + digits[i];
    if (integer <= kLargestExactInteger) {
      const double exact = static_cast<double>(integer);
      const double magnitude =
          exponent >= 0 ? exact * kExactPowersOfTen[exponent] : exact / kExactPowersOfTen[-exponent];
      return negative ? -magnitude : magnitude;
    }
  }
  BigInteger integer = IntegerOf(digits, count);
  int power = static_cast<int>(exponent);
  if (moreDigits) {  // one more digit, 1, puts the value strictly between the digits given and the next number
    integer.MultiplyAdd(10, 1);
    --power;
  }
  if (power >= 0) {
    integer.MultiplyByPowerOfTen(power);
    return IntegerToDouble(integer, 0, negative);
  }
  // integer / 10^n = integer / 5^n * 2^-n: a quotient of 63 or 64 bits, and whether it left a remainder.
  const int n = -power;
  BigInteger divisor(1);
  divisor.MultiplyByPowerOfFive(n);
  const int shift = divisor.BitLength() - integer.BitLength() + 63;
  if (shift >= 0)
    integer.ShiftLeft(shift);
  else
    divisor.ShiftLeft(-shift);
  const uint64_t quotient = integer.DivideWithSmallQuotient(divisor);
  return BinaryToDouble(quotient, -int64_t{shift} - n, !integer.IsZero(), negative);
}

double PowerOfTen(int exponent) {
  static const unsigned char kOne[1] = {1};
  return DecimalToDouble(kOne, 1, exponent, false, false);
}

}  // namespace quenril
