// The constants of the kernel's own sin, cos and atan2: the bits of 2/pi and pi/2, and the tables of the fast paths.
#ifndef QUENRIL_MATH_TABLES_H
#define QUENRIL_MATH_TABLES_H

#include <cstdint>

#include "math/double_double.h"

namespace quenril {

// 2/pi = sum of kTwoOverPiBits[i] 2^(-64 (i + 1)), truncated after 44 limbs (2816 bits): enough for the reduction
// of the largest double at the accurate paths' highest precision.
constexpr int kTwoOverPiLimbs = 44;
extern const uint64_t kTwoOverPiBits[kTwoOverPiLimbs];

// pi/2 = 1 + sum of kHalfPiFraction[i] 2^(-64 (i + 1)), truncated after 24 limbs.
constexpr int kHalfPiFractionLimbs = 24;
extern const uint64_t kHalfPiFraction[kHalfPiFractionLimbs];

// pi/2 as hi + lo, each the double nearest what is left: |hi + lo - pi/2| < 2^-107.
extern const DoubleDouble kHalfPiDD;

// The fast paths' table step: sin, cos and atan are tabulated at the multiples i / 128 = i 2^-kTableBits.
constexpr int kTableBits = 7;

// {sin(i / 128), cos(i / 128)} for i = 0 .. 101 (101 / 128 > pi/4 + 1/256), each as hi + lo rounded to nearest
// twice: relative error below 2^-106.
constexpr int kSinCosEntries = 102;
extern const DoubleDouble kSinCosTable[kSinCosEntries][2];

// atan(i / 128) for i = 0 .. 128, as above.
constexpr int kAtanEntries = 129;
extern const DoubleDouble kAtanTable[kAtanEntries];

}  // namespace quenril

#endif
