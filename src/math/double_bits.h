// The fields of a double's encoding, and doubles made from them: the bit-level view the decimal conversions share
// (the bits themselves through float_bits.h).
#ifndef QUENRIL_SRC_MATH_DOUBLE_BITS_H
#define QUENRIL_SRC_MATH_DOUBLE_BITS_H

#include <stdint.h>

#include "math/float_bits.h"

namespace quenril {

constexpr int kSignificandBits = 52;  // stored fraction bits; normal numbers have one more, implicit
constexpr uint64_t kHiddenBit = uint64_t{1} << kSignificandBits;
constexpr uint64_t kFractionMask = kHiddenBit - 1;
constexpr int kExponentBias = 1023;
constexpr int kMinNormalExponent = -1022;  // of 2^-1022, the smallest normal number
constexpr int kMaxExponent = 1023;         // of the largest finite numbers, below 2^1024
// The exponent of the unit in the last place of every subnormal number and of the smallest normals: 2^-1074.
constexpr int kLowestUnitExponent = kMinNormalExponent - kSignificandBits;
constexpr uint64_t kInfinityBits = uint64_t{0x7ff} << kSignificandBits;
// The decimal digits before the point of the largest double (about 1.8e308); 10^309 and more round to infinity.
constexpr int kLargestDoubleDigits = 309;
// The quiet NaN that the C library's conversions give for "nan", without a payload.
constexpr uint64_t kQuietNanBits = kInfinityBits | (uint64_t{1} << (kSignificandBits - 1));

// The double with the given encoding of its magnitude, negative or not.
inline double Signed(uint64_t magnitudeBits, bool negative) {
  return FromBits(negative ? magnitudeBits | kSignBit : magnitudeBits);
}

}  // namespace quenril

#endif
