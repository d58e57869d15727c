// The kernel's own sin, cos and atan2: correctly rounded to nearest for every double argument, so that every platform
// gives the same bits. Special values as in the C standard's Annex F.
#ifndef QUENRIL_MATH_ELEMENTARY_H
#define QUENRIL_MATH_ELEMENTARY_H

#include "math/evaluation_paths.h"
#include "math/reduction.h"
#include "math/rounding_decision.h"
#include "math/sine_evaluation.h"

namespace quenril {

// The double nearest sin(x): sin(+-0) = +-0; NaN for an infinite or NaN x.
double Sin(double x);

// The double nearest cos(x): cos(+-0) = 1; NaN for an infinite or NaN x.
double Cos(double x);

// Sin(x) and Cos(x) one after the other: the rare arguments of SinCos.
void SinCosApart(double x, double* sine, double* cosine);

// Sin(x) and Cos(x) at once, from one argument reduction, one pair of table rows and one pair of polynomials, side by
// side in two lanes; inline, so that its common path runs inside the rotation builders.
inline void SinCos(double x, double* sine, double* cosine) {
  DoubleDouble r;
  int step;
  if (Within(x, kCosIsOneBelow, kCodyWaiteLimit) && ReduceByCodyWaite(x, &r, &step)) {
    Pair rounded;
    if (BothRoundUnambiguously(SineAndCosineFrom(RowOf(step), RowOf(step + kQuarterTurn), PowersOf(r)),
                               kSinCosFastRelativeError, &rounded)) {
      *sine = rounded[0];
      *cosine = rounded[1];
      return;
    }
  }
  SinCosApart(x, sine, cosine);
}

// The double nearest the angle of (x, y) in [-pi, pi]: atan2(+-0, +0) = +-0, atan2(+-0, -0) = +-pi,
// atan2(+-0, x < 0) = +-pi, atan2(y != 0, +-0) = +-pi/2, atan2(+-inf, +inf) = +-pi/4, atan2(+-inf, -inf) = +-3pi/4,
// atan2(finite y, +inf) = +-0, atan2(finite y, -inf) = +-pi, atan2(+-inf, finite x) = +-pi/2 (each sign that of y);
// NaN when either argument is NaN.
double Atan2(double y, double x);

}  // namespace quenril

#endif
