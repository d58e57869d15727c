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
#include "math/tables.h"

namespace quenril {

namespace {

constexpr double kQuarterPi = 0x1.921fb54442d18p-1;  // the double nearest pi/4, just below it
// Below these, sin x rounds to x and cos x to 1: sin x = x (1 - d) with d < x^2/6 < 2^-54.58, under half the gap
// to the double below x (at least 2^-54 x); cos x = 1 - d with d < x^2/2 < 2^-55, under the half gap 2^-54 below 1.
constexpr double kSinIsArgumentBelow = 0x1p-26;
constexpr double kCosIsOneBelow = 0x1p-27;
// The table row of cos(x) is that of sin(x) a quarter turn on: cos x = sin(x + pi/2).
constexpr int kQuarterTurn = kStepsPerTurn / 4;

// What sin(a + r) and cos(a + r) share for a table point a = j pi/512 and the reduced r = hi + lo: the head zh of
// r.hi (26 bits, so that its product with a table head is exact) and the rest zl of r, cos r - 1, and sin r - r.
struct Powers {
  double zh, zl;
  double cosMinusOne;
  double sinMinusR;
};

Powers PowersOf(const DoubleDouble& r) {
  const DoubleDouble split = Split(r.hi);
  const double z2 = r.hi * (r.hi + 2.0 * r.lo);  // r^2 but for lo^2
  const double z4 = z2 * z2;
  // Estrin's scheme: the two halves of each polynomial side by side.
  const double qc = z2 * -0.5 + z4 * (1.0 / 24.0 + z2 * (-1.0 / 720.0));
  const double ps = z2 * (-1.0 / 6.0) + z4 * (1.0 / 120.0 + z2 * (-1.0 / 5040.0));
  return {split.hi, split.lo + r.lo, qc, r.hi * ps};
}

// Claim: for x = j pi/512 + r* (any integer j) and r = hi + lo as either fast reduction gives it (reduction.h):
// |r - r*| <= 2^-81.9 |r*| (for ReduceByCodyWaite by its bound and |hi| >= 2^-30 when k != 0, r = r* when k = 0),
// |r*| <= rho = (pi/1024)(1 + 2^-24) < 2^-8.34 and |lo| <= 2^-53 |hi| + 2^-60.2, the result v of
// SineAt(PowersOf(r), j) satisfies |v - sin x| <= 2^-66.5 |sin x|, which with the margin of the rounding test stays
// below kSinCosFastRelativeError = 2^-66. SineAt(..., j + 256) gives cos x = sin(x + pi/2) within the same bound.
// Assumptions:
//   B1. kSineTable row j holds H + L within 2^-80 of S = sin(j pi/512), |S - H| <= 2^-26 |H|, H of 26 bits; rows 0
//       and 512 are 0 and the rows of cos there (256, 768) are +-1, exactly (tables.h). C = cos(j pi/512).
//   B2. Split, FastTwoSum and the products of 26-bit values are exact (double_double.h); u = 2^-53.
// Steps:
//   1. sin x = S cos r* + C sin r* = S + C r* + S (cos r* - 1) + C (sin r* - r*). Write R = |sin x|. Either
//      (a) S != 0: x lies at least (pi/1024)(1 - 2^-24) from every multiple of pi, so R >= 2^-8.35, |S| <= 2.00001 R,
//      and |S| (r*^2/2) <= 2^-16.7 R (the largest at j = 1, r* = -pi/1024); or (b) S = 0, C = +-1 and
//      R >= |r*| (1 - 2^-19.2).
//   2. zh has 26 bits and zl' = r* - zh is within u |zl| + 2^-81.9 |r*| of zl = fl((hi - zh) + lo), |zl| <= 2^-25.9 |r*|
//      (hi - zh is exact, below 2^-26 |hi|; |lo| <= 2^-30.2 |hi| when |hi| >= 2^-30, and lo = 0 when r = x).
//   3. z2 = fl(hi fl(hi + 2 lo)) = r*^2 (1 + t) - lo^2 (1 + t'), |t| <= 2.01u, lo^2 < 2^-120. cos r* - 1 is
//      -r*^2/2 + r*^4/24 - r*^6/720 within r*^8/8! <= 2^-82; -z2/2 is exact, the second half (below 2^-37.9) is within
//      8.04u of itself, the sum rounds once: qc is within 3.01u r*^2/2 + 2^-81.9 of cos r* - 1. Likewise ps is within
//      5.01u r*^2/6 + 2^-85.1 of sin(r*)/r* - 1, and zps = fl(hi ps), with |hi - r*| <= 2^-52.9 |r*| + 2^-60.2 and
//      |ps| <= r*^2/6 <= 2^-19.27, within 2^-69 |r*| of sin r* - r*.
//   4. S + C r* = H_S + H_C zh (exact, hi + e1 by FastTwoSum: |H_S| >= 0.0061 > |zh| in case (a), H_S = 0 in (b))
//      + L_S + L_C zh + C zl'. The low part sums, in this order, C~ (zl + zps) (C~ = fl(H_C + L_C) = C (1 +- 1.01u)),
//      L_C zh, L_S, e1 and last S~ qc (S~ likewise), the only term as large as 2^-16.7 R.
//   5. Case (a), relative to R: S~ qc is off by 5.01u 2^-16.7 + 2^-81 = 2^-67.37 (step 3, and the two roundings of
//      S~ and of the product); its sum rounds within u 2^-16.6 = 2^-69.6; zps is off by 2^-69, and the sum with zl,
//      the product with C~ (and C~ itself) and the three sums after it each round within u 2^-19.2 = 2^-72.2; L_C zh,
//      B1 and the reduction add below 2^-76. In all at most 2^-66.5 R.
//   6. Case (b): H_C = +-1, L_C = L_S = S = 0, so the low part is zl + zps with one rounding (2^-72.2 |r*|); with
//      steps 2 and 3 the error is at most 2^-68.8 R.
//   7. The low part is below 2^-16 |hi| in both cases, as the rounding test needs (rounding_decision.h), and the
//      2^-68.9 |hi| that the test's own roundings take keep the bound with them below 2^-66.
DoubleDouble SineAt(const Powers& w, int step) {
  const SplitValue& sine = kSineTable[step & (kStepsPerTurn - 1)];
  const SplitValue& cosine = kSineTable[(step + kQuarterTurn) & (kStepsPerTurn - 1)];
  const double sineRounded = sine.head + sine.tail, cosineRounded = cosine.head + cosine.tail;
  const DoubleDouble lead = FastTwoSum(sine.head, cosine.head * w.zh);
  const double low = lead.lo + (sine.tail + (cosine.tail * w.zh + cosineRounded * (w.zl + w.sinMinusR)));
  return {lead.hi, low + sineRounded * w.cosMinusOne};
}

// The accurate path's sign of the result by k = (quadrant + [cosine]) mod 4, x = quadrant pi/2 + r: +-sin r for even k, +-cos r for
// odd k (cos x = sin(x + pi/2)), negated for k >= 2; and sin(-|r|) = -sin |r| while cos is even.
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

// low <= |x| < high for positive finite low < high, in one comparison of the bits: the bits of |x| less
// those of low, unsigned, fall below the difference exactly then (NaN lies above every finite double).
inline bool Within(double x, double low, double high) {
  return (BitsOf(x) & ~kSignBit) - BitsOf(low) < BitsOf(high) - BitsOf(low);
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

void SinCos(double x, double* sine, double* cosine) {
  DoubleDouble r;
  int step;
  if (Within(x, kCosIsOneBelow, kCodyWaiteLimit) && ReduceByCodyWaite(x, &r, &step)) {
    // One reduction, one pair of table rows and one pair of polynomials for both.
    const Powers w = PowersOf(r);
    if (!RoundsUnambiguously(SineAt(w, step), kSinCosFastRelativeError, sine)) *sine = Accurate(x, false);
    if (!RoundsUnambiguously(SineAt(w, step + kQuarterTurn), kSinCosFastRelativeError, cosine))
      *cosine = Accurate(x, true);
    return;
  }
  *sine = Sin(x);
  *cosine = Cos(x);
}

}  // namespace quenril
