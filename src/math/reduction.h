// Argument reduction for sin and cos, exact for every double: x = k pi/2 + r with |r| <= pi/4, from the bits of 2/pi
// (the Payne-Hanek method), in double-double for the fast path and in fixed point for the accurate path.
#ifndef QUENRIL_MATH_REDUCTION_H
#define QUENRIL_MATH_REDUCTION_H

#include "math/double_double.h"
#include "math/fixed_point.h"
#include "math/float_bits.h"

namespace quenril {

// The fast reduction: r as a normalised double-double with relative error at most 2^-102, and k mod 4. Below 2^20
// by Cody and Waite's method (for 2^-27 <= x; false when |r| < 2^-25 with k != 0), from 2^20 up by Payne and
// Hanek's (false when |r| / (pi/2) < 2^-30); a false leaves the case to the accurate path.
// Below 2^20, k = round(x 2/pi) < 2^20 and pi/2 is subtracted in four parts: three of 33 significant bits, whose
// products with k are exact, and the double nearest the rest.
constexpr double kCodyWaiteLimit = 0x1p20;
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
constexpr double kHalfPiParts[4] = {0x1.921fb544p+0, 0x1.0b4611a6p-34, 0x1.3198a2ep-69, 0x1.b839a252049c1p-104};
constexpr double kCodyWaiteSmallest = 0x1p-25;

// Claim: for 2^-27 <= x < 2^20 with |r| >= 2^-25 or k = 0, ReduceByCodyWaite returns r = x - k pi/2 as a normalised hi
// + lo with relative error at most 2^-103, and k mod 4. Assumptions: D1. P1 + P2 + P3 + P4 (kHalfPiParts) differs from
// pi/2 by less than 2^-160; P1, P2 and P3 have at most 33 significant bits, and |P4| < 2^-103. Steps:
//   1. x < 2^20 gives k = round(fl(x fl(2/pi))) <= 2^20 2/pi + 1 < 2^20, so k Pi for i <= 3 are exact (at most 53
//      bits). Whatever k the rounding gives, x = k pi/2 + r holds with that k; r stays
//      within pi/4 + 2^-30, which the tables cover.
//   2. For k = 0 every product is 0 and r = x exactly. For k >= 1, x / 2 <= k P1 <= 2 x (k P1 is within
//      pi/4 + 2^-32 of x, and x > pi/4 - 2^-40 for k = 1, x >= 3 pi/4 - 2^-40 for k >= 2), so x - k P1 is exact
//      (Sterbenz). The two TwoSums are exact.
//   3. lo = (e + e2) - k P4 rounds twice: |e| <= u |s|, |e2| <= u |s2|, |s| and |s2| are within 2^-44 of |r|, and
//      |k P4| < 2^-83: the error is below 2u (2u (|r| + 2^-44) + 2^-83) <= 2^-104.9 |r| + 2^-135.
//   4. By D1, k times the rest of pi/2 is below 2^-140; with step 3 and the final exact FastTwoSum, the relative
//      error is at most 2^-104.9 + 2^-110 + 2^-115 < 2^-103 for |r| >= 2^-25.
inline bool ReduceByCodyWaite(double x, DoubleDouble* r, int* quadrant) {
  const NearestInteger nearest = RoundToInteger(x * kTwoOverPi);
  const int k = static_cast<int>(nearest.integer);
  const double kd = nearest.value;
  const DoubleDouble s = TwoSum(x - kd * kHalfPiParts[0], -(kd * kHalfPiParts[1]));
  const DoubleDouble s2 = TwoSum(s.hi, -(kd * kHalfPiParts[2]));
  *r = FastTwoSum(s2.hi, (s.lo + s2.lo) - kd * kHalfPiParts[3]);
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
