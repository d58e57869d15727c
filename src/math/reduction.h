// Argument reduction for sin and cos, exact for every double: x = k pi/2 + r with |r| <= pi/4, from the bits of 2/pi
// (the Payne-Hanek method), in double-double for the fast path and in fixed point for the accurate path.
#ifndef QUENRIL_MATH_REDUCTION_H
#define QUENRIL_MATH_REDUCTION_H

#include "math/double_double.h"
#include "math/fixed_point.h"

namespace quenril {

// The fast reduction of a finite x > pi/4: r as a normalised double-double with relative error at most 2^-102
// (proof in reduction.cpp), and k mod 4. Returns false, leaving the case to the accurate path, when |r| < 2^-30
// (|r| / (pi/2) below 2^-30 to be exact).
bool ReduceFast(double x, DoubleDouble* r, int* quadrant);

// The accurate reduction of a finite x > pi/4 at n fraction limbs (3 <= n <= kMaxFractionLimbs): |r| in fixed point,
// below or above the exact |r| by less than kReductionErrorUnits units of 2^-64n, its sign and k mod 4.
constexpr uint64_t kReductionErrorUnits = 4;
void ReduceAccurate(double x, int n, Fixed* absR, bool* negative, int* quadrant);

}  // namespace quenril

#endif
