// The fast paths' rounding test.
#include "math/rounding_decision.h"

#include <cmath>

#include "math/evaluation_paths.h"

namespace quenril {

// Claim: when the test passes, *rounded is the double nearest every v with |v - (hi + lo)| <= e0 = relativeError |hi|,
// for relativeError a power of two between 2^-80 and 2^-60 and |hi| >= 2^-900.
// Steps:
//   1. e = relativeError |hi| is exact (a power-of-two scaling without underflow).
//   2. fl(lo + e) >= lo + e - u |lo + e| and fl(lo - e) <= lo - e + u |lo - e|, u = 2^-53; for a normalised pair
//      |lo| <= u |hi|, so both shifts are below 2^-105 |hi|: the two sums bracket [hi + lo - e', hi + lo + e'] with
//      e' = e - 2^-105 |hi|. The fast paths' bounds leave that margin (evaluation_paths.h).
//   3. hi + fl(lo +- e) rounds once, to nearest; rounding to nearest is monotonic, so when both ends give the same
//      double, so does every value between them.
bool RoundsUnambiguously(const DoubleDouble& value, double relativeError, double* rounded) {
  const double e = relativeError * std::fabs(value.hi);
  const double up = value.hi + (value.lo + e);
  const double down = value.hi + (value.lo - e);
  *rounded = up;
  return up == down;
}

}  // namespace quenril
