// Deciding the double nearest an exact value known only within an error bound: the fast paths' rounding test, and
// the accurate paths' evaluation at increasing precision until the bound no longer straddles a rounding boundary.
#ifndef QUENRIL_MATH_ROUNDING_DECISION_H
#define QUENRIL_MATH_ROUNDING_DECISION_H

#include <cstdint>

#include "math/double_double.h"
#include "math/fixed_point.h"

namespace quenril {

// The rounding test: true, and the double nearest the exact value in *rounded, when every value within
// relativeError * |hi| of hi + lo rounds to the same double.
// Claim: when the test passes, *rounded is the double nearest every v with |v - (hi + lo)| <= e0 = relativeError |hi|,
// for relativeError a power of two between 2^-80 and 2^-60 and |hi| >= 2^-900.
// Steps:
//   1. e = relativeError |hi| is exact (a power-of-two scaling without underflow). The code takes relativeError hi,
//      which for hi < 0 is -e and swaps the two sums below; the test for their equality is the same.
//   2. fl(lo + e) >= lo + e - u |lo + e| and fl(lo - e) <= lo - e + u |lo - e|, u = 2^-53; the fast paths give
//      |lo| <= 2^-16 |hi| (a normalised pair, |lo| <= u |hi|, among them), so both shifts are below 2^-68.9 |hi|:
//      the two sums bracket [hi + lo - e', hi + lo + e'] with e' = e - 2^-68.9 |hi|. The fast paths' bounds leave that
//      margin (evaluation_paths.h).
//   3. hi + fl(lo +- e) rounds once, to nearest; rounding to nearest is monotonic, so when both ends give the same
//      double, so does every value between them.
// The two ends of the test for hi + lo, in doubles or in lanes of doubles (each lane rounded as a double is): e takes
// the sign of hi, so for hi < 0 the ends merely trade places, and the test compares them for equality.
template <class V>
inline void RoundingEnds(V hi, V lo, double relativeError, V* up, V* down) {
  const V e = relativeError * hi;
  *up = hi + (lo + e);
  *down = hi + (lo - e);
}

inline bool RoundsUnambiguously(const DoubleDouble& value, double relativeError, double* rounded) {
  double up, down;
  RoundingEnds(value.hi, value.lo, relativeError, &up, &down);
  *rounded = up;
  return up == down;
}

// The accurate paths' precisions, in fraction limbs: 192 bits first, 1536 at most.
constexpr int kAccuratePrecisions[] = {3, 6, 12, kMaxFractionLimbs};

// Calls evaluate(n, &units) at each precision in turn; it returns a non-negative value at n fraction limbs that lies
// within `units` units of 2^-64n of the exact one. Returns the double nearest the exact value as soon as both ends
// of that interval round to the same double, which is then the nearest for every value inside (rounding to nearest is
// monotonic). Should even the highest precision leave it open, the double nearest its value is returned: a value of
// sin, cos or atan2 at a double argument other than the exact cases lies at a distance from every midpoint between
// doubles that is far above 2^-1400, so that never happens.
template <typename Evaluate>
double NearestAtIncreasingPrecision(Evaluate evaluate) {
  double nearest = 0.0;
  for (const int n : kAccuratePrecisions) {
    uint64_t units = 0;
    const Fixed value = evaluate(n, &units);
    const double low = NearestDouble(LowerBound(value, units, n), n);
    const double high = NearestDouble(UpperBound(value, units, n), n);
    if (low == high) return low;
    nearest = NearestDouble(value, n);
  }
  return nearest;
}

}  // namespace quenril

#endif
