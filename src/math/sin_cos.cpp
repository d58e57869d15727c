// The kernel's own sin and cos: reduction to a multiple of pi/512 and |r| <= pi/1024, a table-driven evaluation in
// doubles with exact products where the bits matter, a proven error bound and a rounding test, and a fixed-point
// Taylor evaluation at increasing precision for what the test leaves open.
#include <cmath>
#include <limits>

#include "math/elementary.h"
#include "math/evaluation_paths.h"
#include "math/float_bits.h"
#include "math/reduction.h"
#include "math/rounding_decision.h"
#include "math/sine_evaluation.h"

namespace quenril {

namespace {

constexpr double kQuarterPi = 0x1.921fb54442d18p-1;  // the double nearest pi/4, just below it
// The accurate path's sign of the result by k = (quadrant + [cosine]) mod 4, x = quadrant pi/2 + r: +-sin r for even k,
// +-cos r for odd k (cos x = sin(x + pi/2)), negated for k >= 2; and sin(-|r|) = -sin |r| while cos is even.
constexpr double kQuadrantSign[4] = {1.0, 1.0, -1.0, -1.0};

double SignFor(int k, double signR) { return kQuadrantSign[k] * ((k & 1) != 0 ? 1.0 : signR); }

// The sum of the Taylor series of sin |r| or cos |r| at n fraction limbs for the |r| given, and its error in units:
// each term t_j = t_(j-1) |r| / j truncates twice and carries |r| / j < 0.8 of the previous term's error, so it stays
// within 10 units of the exact term; the terms stop when one truncates to zero, and what the series has left is
// smaller than two such terms. The error of |r| itself moves the sum by at most that error (the derivative of sin
// and cos is at most 1 in size); the caller adds it.
Fixed TaylorSum(const Fixed& r, bool cosine, int n, uint64_t* units) {
  Fixed term{};
  term.limb[0] = 1;
  Fixed added{}, subtracted{};
  uint64_t terms = 0;
  for (uint64_t j = 0;; ++j) {
    if (j > 0) term = DivideSmall(Multiply(term, r, n), j, n);
    if (IsZero(term, n)) break;
    if ((j & 1) == (cosine ? 0u : 1u)) {
      ++terms;
      if (((j / 2) & 1) == 0)
        added = Add(added, term, n);
      else
        subtracted = Add(subtracted, term, n);
    }
  }
  *units = 10 * terms + 32;
  return Subtract(added, subtracted, n);  // an alternating series whose first term dominates
}

bool ReduceFast(double x, DoubleDouble* r, int* step) {
  return std::fabs(x) < kCodyWaiteLimit ? ReduceByCodyWaite(x, r, step) : ReduceByPayneHanek(x, r, step);
}

// The rare paths, out of line so that the common one stays short: the accurate evaluation with the sign of x, and
// every argument outside the Cody-Waite range (tiny, huge, infinite, NaN).
[[gnu::noinline, gnu::cold]] double Accurate(double x, bool cosine) {
  const double magnitude = SinCosAccurate(std::fabs(x), cosine);
  return !cosine && x < 0.0 ? -magnitude : magnitude;  // sin is odd, cos even; rounding to nearest is symmetric
}

[[gnu::noinline, gnu::cold]] double OutsideCodyWaite(double x, bool cosine) {
  const double ax = std::fabs(x);
  if (!(ax <= std::numeric_limits<double>::max())) return x - x;  // NaN for NaN and both infinities
  if (!cosine && ax < kSinIsArgumentBelow) return x;              // +-0 and subnormals included
  if (cosine && ax < kCosIsOneBelow) return 1.0;
  DoubleDouble v;
  double rounded;
  if (SinCosFast(x, cosine, &v) && RoundsUnambiguously(v, kSinCosFastRelativeError, &rounded)) return rounded;
  return Accurate(x, cosine);
}

// The common path, |x| in [2^-27, 2^20): sin (cosine false) or cos of x.
inline double Evaluate(double x, bool cosine) {
  DoubleDouble r;
  int step;
  double rounded;
  if (ReduceByCodyWaite(x, &r, &step) &&
      RoundsUnambiguously(SineAt(PowersOf(r), step + (cosine ? kQuarterTurn : 0)), kSinCosFastRelativeError, &rounded))
    return rounded;
  return Accurate(x, cosine);
}

}  // namespace

bool SinCosFast(double x, bool cosine, DoubleDouble* value) {
  DoubleDouble r;
  int step;
  if (!ReduceFast(x, &r, &step)) return false;
  *value = SineAt(PowersOf(r), step + (cosine ? kQuarterTurn : 0));
  return true;
}

double SinCosAccurate(double x, bool cosine) {
  bool negate = false;
  const double magnitude = NearestAtIncreasingPrecision([&](int n, uint64_t* units) {
    Fixed absR{};
    bool negativeR = false;
    int quadrant = 0;
    uint64_t reductionUnits = 0;
    if (x > kQuarterPi) {
      ReduceAccurate(x, n, &absR, &negativeR, &quadrant);
      reductionUnits = kReductionErrorUnits;
    } else {
      const ScaledInteger s = Decompose(x);  // x >= 2^-27 has no bit below 2^-80: exact at n >= 2
      absR = FromScaledInteger(s.significand, s.exponent, n);
    }
    const int k = (quadrant + (cosine ? 1 : 0)) & 3;
    negate = SignFor(k, negativeR ? -1.0 : 1.0) < 0.0;
    const Fixed sum = TaylorSum(absR, (k & 1) != 0, n, units);
    *units += reductionUnits;
    return sum;
  });
  return negate ? -magnitude : magnitude;
}

double Sin(double x) {
  if (Within(x, kSinIsArgumentBelow, kCodyWaiteLimit)) return Evaluate(x, false);
  return OutsideCodyWaite(x, false);
}

double Cos(double x) {
  if (Within(x, kCosIsOneBelow, kCodyWaiteLimit)) return Evaluate(x, true);
  return OutsideCodyWaite(x, true);
}

void SinCosApart(double x, double* sine, double* cosine) {
  *sine = Sin(x);
  *cosine = Cos(x);
}

}  // namespace quenril
