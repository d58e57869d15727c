// Argument reduction for sin and cos, exact for every double: x = k pi/2 + r with |r| <= pi/4, from the bits of 2/pi
// (the Payne-Hanek method), in double-double for the fast path and in fixed point for the accurate path.
#ifndef QUENRIL_MATH_REDUCTION_H
#define QUENRIL_MATH_REDUCTION_H

#include "math/double_double.h"
#include "math/fixed_point.h"
#include "math/float_bits.h"

namespace quenril {

// The fast reduction: r as a normalised double-double, and k mod 4. Below 2^20 by Cody and Waite's method (for
// 2^-27 <= x; false when |r| < 2^-25 with k != 0), within 2^-100 + 2^-105 |r|; from 2^20 up by Payne and Hanek's
// (false when |r| / (pi/2) < 2^-30), within 2^-102 |r|. A false leaves the case to the accurate path.
// Below 2^20, k = round(x 2/pi) < 2^20 and pi/2 is subtracted in four parts: three of 33 significant bits, whose
// products with k are exact, and the double nearest the rest.
constexpr double kCodyWaiteLimit = 0x1p20;
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
constexpr double kHalfPiParts[4] = {0x1.921fb544p+0, 0x1.0b4611a6p-34, 0x1.3198a2ep-69, 0x1.b839a252049c1p-104};
constexpr double kCodyWaiteSmallest = 0x1p-25;

// Claim: for 2^-27 <= x < 2^20 with |r| >= 2^-25 or k = 0, ReduceByCodyWaite returns r = x - k pi/2 as a normalised
// hi + lo within 2^-100 + 2^-105 |r| of the exact value (so within 2^-74.9 |r|), and k mod 4.
// Assumptions:
//   D1. P1 + P2 + P3 + P4 (kHalfPiParts) differs from pi/2 by less than 2^-160; P1, P2 and P3 have at most 33
//       significant bits; |P3| < 2^-68.6 and |P4| < 2^-103.
// Steps:
//   1. x < 2^20 gives k = round(fl(x fl(2/pi))) <= 2^20 2/pi + 1 < 2^20, so k Pi for i <= 3 are exact (at most 53
//      bits). Whatever k the rounding gives, x = k pi/2 + r holds with that k; r stays within pi/4 + 2^-30, which
//      the tables cover.
//   2. For k = 0 every product is 0 and r = x exactly. For k >= 1, x / 2 <= k P1 <= 2 x (k P1 is within
//      pi/4 + 2^-32 of x, and x > pi/4 - 2^-40 for k = 1, x >= 3 pi/4 - 2^-40 for k >= 2), so x - k P1 is exact
//      (Sterbenz), and TwoSum subtracts k P2 exactly.
//   3. The rest, c = k P3 + k P4 with |k P3| < 2^-48.6, rounds twice: within u 2^-83 + u 2^-48.5 < 2^-101.5. The
//      low part s.lo - c rounds once more: |s.lo| <= u |s.hi| and |s.hi| <= |r| + 2^-48, so within
//      2^-106 |r| + 2^-101. FastTwoSum is exact (|s.hi| >= 2^-26 > |s.lo - c|).
//   4. By D1, k times the rest of pi/2 is below 2^-140: in all within 2^-100 + 2^-105 |r|.
inline bool ReduceByCodyWaite(double x, DoubleDouble* r, int* quadrant) {
  const NearestMultiple nearest = RoundToMultiple<0>(x * kTwoOverPi);
  const int k = static_cast<int>(nearest.count);
  const double kd = nearest.value;
  const double rest = kd * kHalfPiParts[2] + kd * kHalfPiParts[3];
  const DoubleDouble s = TwoSum(x - kd * kHalfPiParts[0], -(kd * kHalfPiParts[1]));
  *r = FastTwoSum(s.hi, s.lo - rest);
  *quadrant = k & 3;
  return k == 0 || !(r->hi < kCodyWaiteSmallest && r->hi > -kCodyWaiteSmallest);
}

// For finite x > pi/4 (proof in reduction.cpp).
bool ReduceByPayneHanek(double x, DoubleDouble* r, int* quadrant);

// The accurate reduction of a finite x > pi/4 at n fraction limbs (3 <= n <= kMaxFractionLimbs): |r| in fixed point,
// below or above the exact |r| by less than kReductionErrorUnits units of 2^-64n, its sign and k mod 4.
constexpr uint64_t kReductionErrorUnits = 4;
void ReduceAccurate(double x, int n, Fixed* absR, bool* negative, int* quadrant);

}  // namespace quenril

#endif
