// Deciding the double nearest an exact value known only within an error bound: the fast paths' rounding test, and
// the accurate paths' evaluation at increasing precision until the bound no longer straddles a rounding boundary.
#ifndef QUENRIL_MATH_ROUNDING_DECISION_H
#define QUENRIL_MATH_ROUNDING_DECISION_H

#include <cstdint>

#include "math/fixed_point.h"

namespace quenril {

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
