// Exact access to the bits of a double: its integer significand and exponent, and powers of two built from bits.
#ifndef QUENRIL_MATH_FLOAT_BITS_H
#define QUENRIL_MATH_FLOAT_BITS_H

#include <cstdint>
#include <cstring>

namespace quenril {

inline uint64_t BitsOf(double x) {
  uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  return bits;
}

constexpr uint64_t kSignBit = uint64_t{1} << 63;

inline double FromBits(uint64_t bits) {
  double x;
  std::memcpy(&x, &bits, sizeof x);
  return x;
}

// 2^e for the exponents of normal doubles, -1022 <= e <= 1023.
inline double TwoToThe(int e) { return FromBits(static_cast<uint64_t>(e + 1023) << 52); }

// The multiple of 2^-bits nearest x (ties to even) for |x| < 2^(51 - bits), as a double and as the integer count of
// 2^-bits: adding 1.5 * 2^(52 - bits) leaves that count in the low bits of the sum, exactly, without a conversion's
// latency.
struct NearestMultiple {
  double value;
  int64_t count;
};

template <int bits>
NearestMultiple RoundToMultiple(double x) {
  constexpr double kShifter = 0x1.8p52 / static_cast<double>(int64_t{1} << bits);
  const double shifted = x + kShifter;
  return {shifted - kShifter, static_cast<int64_t>(BitsOf(shifted) - BitsOf(kShifter))};
}

// x with the `bits` lowest bits of its significand cleared: for a normal x, of the same sign, no larger in size and
// at least half of it, with at most 53 - bits significant bits; x less it is exact and has at most `bits`.
template <int bits>
double WithoutLowBits(double x) {
  return FromBits(BitsOf(x) & ~((uint64_t{1} << bits) - 1));
}

// A finite, non-zero |x| as significand * 2^exponent with an integer significand below 2^53 (below 2^52 for
// subnormals).
struct ScaledInteger {
  uint64_t significand;
  int exponent;
};

inline ScaledInteger Decompose(double x) {
  const uint64_t bits = BitsOf(x);
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  const uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
  if (biased == 0) return {fraction, -1074};
  return {fraction | (uint64_t{1} << 52), biased - 1075};
}

}  // namespace quenril

#endif
