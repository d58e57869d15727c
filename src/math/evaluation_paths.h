// The two paths behind Sin, Cos and Atan2, open to the tests: the fast double-double evaluation with its proven error
// bound, and the accurate fixed-point evaluation that settles what the fast path's rounding test leaves open.
#ifndef QUENRIL_MATH_EVALUATION_PATHS_H
#define QUENRIL_MATH_EVALUATION_PATHS_H

#include "math/double_double.h"

namespace quenril {

// The relative error bounds of the fast paths, margins included (proofs in sine_evaluation.h and atan2.cpp): the pair
// hi + lo a fast path returns, |lo| <= 2^-16 |hi|, lies within bound * |hi| of the exact value.
constexpr double kSinCosFastRelativeError = 0x1p-66;
constexpr double kAtan2FastRelativeError = 0x1p-66;

// sin(x) or cos(x) for finite x with 2^-27 <= |x|. False when the fast reduction leaves x to the accurate path.
bool SinCosFast(double x, bool cosine, DoubleDouble* value);

// The double nearest sin(x) or cos(x) for finite x with 2^-27 <= x.
double SinCosAccurate(double x, bool cosine);

// atan2(y, x) for finite y > 0 and x != 0 (x of either sign), except when x > 0 and y / x < 2^-56, which the
// rounded quotient itself settles.
DoubleDouble Atan2Fast(double y, double x);

// The double nearest atan2(y, x), for the same arguments.
double Atan2Accurate(double y, double x);

}  // namespace quenril

#endif
