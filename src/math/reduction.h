// Argument reduction for sin and cos, exact for every double: for the fast path x = k pi/512 + r with
// |r| <= pi/1024 (k mod 1024 picks the table row), for the accurate path x = k pi/2 + r with |r| <= pi/4, from the bits
// of 2/pi (the Payne-Hanek method) where Cody and Waite's subtraction no longer suffices.
#ifndef QUENRIL_MATH_REDUCTION_H
#define QUENRIL_MATH_REDUCTION_H

#include <cmath>

#include "math/double_double.h"
#include "math/fixed_point.h"
#include "math/float_bits.h"
#include "math/tables.h"

namespace quenril {

constexpr double kCodyWaiteLimit = 0x1p20;
constexpr double kStepsPerRadian = 0x1.45f306dc9c883p+7;  // 512/pi rounded to nearest, within 2^-53.8 of it
// pi/512 in four parts: three of 25 significant bits, the first truncated (below pi/512 by 2^-26.5 of it), and the
// double nearest the rest.
constexpr double kStepParts[4] = {0x1.921fb5p-8, 0x1.110b46p-34, 0x1.1a6263p-62, 0x1.8a2e03707344ap-89};
// Below this |r| (with k != 0) the fast reduction leaves x to the accurate path.
constexpr double kCodyWaiteSmallest = 0x1p-30;

// Claim: for 2^-27 <= |x| < 2^20, ReduceByCodyWaite gives k = round(x 512/pi) or its neighbour, as a count mod 1024
// in *step, and r = hi + lo with |hi + lo - r*| <= 2^-106 |hi| + 2^-112, where r* = x - k pi/512 exactly,
// |r*| <= (pi/1024) (1 + 2^-24) and |lo| <= 2^-53 |hi| + 2^-60.2; r = r* = x when k = 0. It returns false, leaving x
// to the accurate path, when k != 0 and |hi| < 2^-30.
// Assumptions:
//   D1. kStepParts P1 .. P4: P1 <= pi/512 (1 - 2^-26.5) has 25 significant bits and is a multiple of 2^-32; P2 has
//       25 bits and is a multiple of 2^-58; P3 has 25 bits and |P3| < 2^-61.8; |P4| < 2^-88.3; the four differ from
//       pi/512 by less than 2^-142.9.
//   D2. kStepsPerRadian = (512/pi)(1 + t) with |t| < 2^-53.8; u = 2^-53.
// Steps:
//   1. fl(x kStepsPerRadian) = x (512/pi)(1 + t') with |t'| < 2^-52.4, below 2^27.4 in size; k is its nearest
//      integer, so |x 512/pi - k| <= 1/2 + 2^-52.4 |x 512/pi| (the bound on |r*| follows) and |k| < 2^28: k P1, k P2
//      and k P3 are exact (28 + 25 bits).
//   2. x - k P1 is exact (Sterbenz): for k != 0 (of the sign of x), |x| >= (|k| - 1/2)(pi/512)(1 - 2^-52.4) and
//      |x| <= (|k| + 1/2)(pi/512)(1 + 2^-52.3), so |x|/2 <= |k| P1 <= 2 |x| by the margin of D1.
//   3. s = (x - k P1) - k P2 is exact: every k != 0 needs |x| > 2^-9, so x, k P1 and k P2 are multiples of 2^-61, and
//      |s| = |r* + k (P3 + P4 + rest)| < 2^-8 is a multiple of 2^-61 below 2^53 of them. For k = 0, s = x.
//   4. t = k P3 is exact and below 2^-33.8. When |fl(s - t)| >= 2^-30, |s| > |t|, so FastTwoSum gives s - t exactly.
//   5. lo = (that sum's low part) - k P4: |k P4| < 2^-60.3 rounds within 2^-113.3, the subtraction within
//      u (u |hi| + 2^-60.3); the rest of pi/512 (D1) adds |k| 2^-142.9 < 2^-114.9: in all within
//      2^-106 |hi| + 2^-112.
inline bool ReduceByCodyWaite(double x, DoubleDouble* r, int* step) {
  const NearestMultiple nearest = RoundToMultiple<0>(x * kStepsPerRadian);
  const double k = nearest.value;
  const double s = (x - k * kStepParts[0]) - k * kStepParts[1];
  const DoubleDouble head = FastTwoSum(s, -(k * kStepParts[2]));
  *r = {head.hi, head.lo - k * kStepParts[3]};
  *step = static_cast<int>(nearest.count & (kStepsPerTurn - 1));
  return (nearest.count == 0) | (std::fabs(head.hi) >= kCodyWaiteSmallest);  // one test, rarely false
}

// The same for finite |x| >= 2^20, with |hi + lo - r*| <= 2^-98 |r*| and lo normalised; false when
// |r*| < 2^-30 pi/512 (proof in reduction.cpp).
bool ReduceByPayneHanek(double x, DoubleDouble* r, int* step);

// The accurate reduction of a finite x > pi/4 at n fraction limbs (3 <= n <= kMaxFractionLimbs): x = k pi/2 + r with
// |r| <= pi/4, |r| in fixed point, below or above the exact |r| by less than kReductionErrorUnits units of 2^-64n, its
// sign and k mod 4.
constexpr uint64_t kReductionErrorUnits = 4;
void ReduceAccurate(double x, int n, Fixed* absR, bool* negative, int* quadrant);

}  // namespace quenril

#endif
