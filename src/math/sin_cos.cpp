// The kernel's own sin and cos: reduction to [-pi/4, pi/4], a table-driven double-double evaluation with a proven
// error bound and a rounding test, and a fixed-point Taylor evaluation at increasing precision for what is left.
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

// Claim: for a normalised r = hi + lo with 0 <= r <= (pi/4)(1 + 2^-100), relative error eps_r <= 2^-102, the result
// v satisfies |v - sin r| <= 2^-65.3 |sin r| (or the same for cos), which with the 2^-105 margin of the rounding
// test stays below kSinCosFastRelativeError = 2^-65.
// Assumptions:
//   B1. The table kSinCosTable holds sin(i/128) and cos(i/128) with relative error below 2^-106 (tables.h).
//   B2. Mul has relative error at most 8u^2 = 2^-103, Add absolute error at most 4u^2 (|a| + |b|) (double_double.h),
//       u = 2^-53.
// Steps:
//   1. i = round(128 hi) <= 101, a = i/128: |r - a| <= 2^-8 (1 + 2^-50). For i >= 1, hi lies in [a/2, 2a], so
//      hi - a is exact (Sterbenz); TwoSum makes z = r - a exact and normalised. The error of r moves sin r and cos r
//      by at most eps_r |r| <= 2^-102.3: relative to sin r (>= 2^-8 (1 - 2^-10) when i >= 1, ~r when i = 0) and to
//      cos r (>= 0.70) at most 2^-94.
//   2. z2 = fl(zhi^2) = z^2 (1 + d), |d| <= 3.01u (the dropped zlo and one rounding).
//   3. ps = sin(z)/z - 1 and qc = cos(z) - 1 by Horner's rule on z2, three and four terms: the series' remainders
//      are below z^8/9! <= 2^-82.5 and z^10/10! <= 2^-101; |ps| <= z^2/6 <= 2^-18.58, |qc| <= z^2/2 <= 2^-17. The
//      inner sums are within 1.01u of their leading coefficient, the rounded coefficients add u, z2 adds 3.01u and
//      the outer product u: |dps| <= 6u |ps| + 2^-82.5 <= 2^-69.0 and |dqc| <= 5.1u |qc| <= 2^-67.65.
//   4. sin(a + z) = S + C z + (C z ps + S qc) and cos(a + z) = C - S z + (C qc - S z ps) with S = sin a, C = cos a.
//      The small term uses S.hi, C.hi and zhi (relative changes below 2u) and rounds three times: its error is at
//      most S |dqc| + C |z| |dps| + 4u (S |qc| + C |z| |ps|) <= S 2^-66.9 + 2^-76.5, and for cos C 2^-66.9 + 2^-76.5.
//   5. By B1 and B2 the double-double part S + C z (or C - S z) is off by at most 2^-106 (S + C |z|) + 2^-103 C |z|
//      + 2^-104 (S + C |z|) <= 2^-102 (S + |z|); the final FastTwoSum rounds lo + small once, below 2^-105 of the
//      result.
//   6. Relative to the result: for sin with i >= 1, S <= 2 sin r (the worst case a = 1/128, r = 1/256) and
//      sin r >= 2^-8.01, so steps 4 and 5 give 2^-65.9 + 2^-68.5 + 2^-100 < 2^-65.6; for sin with i = 0 (S = 0,
//      C = 1), |z| |dps| relative to sin z ~ z is 2^-68.9; for cos, C / cos r <= 1 / 0.70 gives 2^-66.4 + 2^-69.
//      With step 1 every case stays below 2^-65.3.
DoubleDouble SinOrCosOfReduced(const DoubleDouble& r, bool cosine) {
  const int i = static_cast<int>(r.hi * kTableScale + 0.5);
  const DoubleDouble z = TwoSum(r.hi - i * kTableStep, r.lo);
  const double z2 = z.hi * z.hi;
  const double ps = z2 * (-1.0 / 6.0 + z2 * (1.0 / 120.0 + z2 * (-1.0 / 5040.0)));
  const double qc = z2 * (-0.5 + z2 * (1.0 / 24.0 + z2 * (-1.0 / 720.0 + z2 * (1.0 / 40320.0))));
  const double zps = z.hi * ps;
  const SinCosEntry& entry = kSinCosTable[i];
  if (!cosine) {
    const DoubleDouble sum = Add(entry.sin, Mul(entry.cos, z));
    return FastTwoSum(sum.hi, sum.lo + (entry.cos.hi * zps + entry.sin.hi * qc));
  }
  const DoubleDouble sz = Mul(entry.sin, z);
  const DoubleDouble sum = Add(entry.cos, {-sz.hi, -sz.lo});
  return FastTwoSum(sum.hi, sum.lo + (entry.cos.hi * qc - entry.sin.hi * zps));
}

// Which of +-sin r, +-cos r gives sin x or cos x for x = k pi/2 + r: (k + 1) mod 4 for cos, as cos x = sin(x + pi/2).
struct QuadrantRule {
  bool useCosine;
  bool negate;
};

QuadrantRule RuleFor(int quadrant, bool cosine) {
  const int k = (quadrant + (cosine ? 1 : 0)) & 3;
  return {(k & 1) != 0, k >= 2};
}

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

}  // namespace

bool SinCosFast(double x, bool cosine, DoubleDouble* value) {
  DoubleDouble r = {x, 0.0};
  int quadrant = 0;
  if (x > kQuarterPi && !ReduceFast(x, &r, &quadrant)) return false;
  const bool negativeR = r.hi < 0.0;
  const QuadrantRule rule = RuleFor(quadrant, cosine);
  DoubleDouble v = SinOrCosOfReduced(negativeR ? DoubleDouble{-r.hi, -r.lo} : r, rule.useCosine);
  // sin(-|r|) = -sin |r|; cos is even.
  const bool negate = rule.negate != (negativeR && !rule.useCosine);
  *value = negate ? DoubleDouble{-v.hi, -v.lo} : v;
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
    const QuadrantRule rule = RuleFor(quadrant, cosine);
    negate = rule.negate != (negativeR && !rule.useCosine);
    const Fixed sum = TaylorSum(absR, rule.useCosine, n, units);
    *units += reductionUnits;
    return sum;
  });
  return negate ? -magnitude : magnitude;
}

double Sin(double x) {
  const double ax = std::fabs(x);
  if (!(ax <= std::numeric_limits<double>::max())) return x - x;  // NaN for NaN and both infinities
  if (ax < kSinIsArgumentBelow) return x;                           // +-0 and subnormals included
  DoubleDouble v;
  double rounded;
  if (!SinCosFast(ax, false, &v) || !RoundsUnambiguously(v, kSinCosFastRelativeError, &rounded))
    rounded = SinCosAccurate(ax, false);
  return x < 0.0 ? -rounded : rounded;  // sin is odd
}

double Cos(double x) {
  const double ax = std::fabs(x);
  if (!(ax <= std::numeric_limits<double>::max())) return x - x;
  if (ax < kCosIsOneBelow) return 1.0;
  DoubleDouble v;
  double rounded;
  if (!SinCosFast(ax, true, &v) || !RoundsUnambiguously(v, kSinCosFastRelativeError, &rounded))
    rounded = SinCosAccurate(ax, true);
  return rounded;
}

}  // namespace quenril
