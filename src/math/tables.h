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

// The atan2 fast path's table step: atan is tabulated at the multiples i / 128 = i 2^-kTableBits.
constexpr int kTableBits = 7;

// A value v split as head + tail: head is v rounded to nearest at 26 significant bits (so that its product with a
// double of 27 bits is exact), tail the double nearest v - head; |head + tail - v| < 2^-80 |v|.
struct SplitValue {
  double head;
  double tail;
};

// The fast path's step is pi/512: 2^kStepBits steps a turn, whose count mod 2^kStepBits picks the row of the table
// of sin.
constexpr int kStepBits = 10;
constexpr int kStepsPerTurn = 1 << kStepBits;

// sin(j pi/512) for j = 0 .. kStepsPerTurn - 1, one turn: cos(j pi/512) is row j + 256 (mod 1024). Rows 0 and 512
// are 0, rows 256 and 768 are 1 and -1, exactly.
extern const SplitValue kSineTable[kStepsPerTurn];

// atan(i / 128) for i = 0 .. 128, each as hi + lo rounded to nearest twice: relative error below 2^-106.
constexpr int kAtanEntries = 129;
extern const DoubleDouble kAtanTable[kAtanEntries];

}  // namespace quenril

#endif
