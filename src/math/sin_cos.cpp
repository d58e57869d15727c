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

// Claim: for a normalised r = hi + lo with 2^-31 <= r <= (pi/4)(1 + 2^-100) within 2^-72.9 r of the exact reduced
// argument (as ReduceFast gives it, or x itself), the result v of Combine(PiecesOf(r), 0) (or 1) satisfies
// |v - sin r| <= 2^-65.5 |sin r| (or the same for cos) for the exact r, which with the 2^-105 margin of the
// rounding test stays below kSinCosFastRelativeError = 2^-65.
// Assumptions:
//   B1. The table kSinCosTable holds sin(i/128) and cos(i/128) with relative error below 2^-106 (tables.h).
//   B2. TwoSum, FastTwoSum and TwoProd are exact (double_double.h; no product here falls below 2^-969); u = 2^-53.
// Steps:
//   1. i = round(128 hi) <= 101, a = i/128: |r - a| <= 2^-8 (1 + 2^-50). For i >= 1, hi lies in [a/2, 2a], so
//      zh = hi - a is exact (Sterbenz), and z = zh + lo exactly; zs = fl(z) within u |z|. The error of r moves
//      sin r and cos r by at most itself: relative to sin r (>= 2^-8.01 when i >= 1; ~r when i = 0) and to cos r
//      (>= 0.70) at most 2^-72.9.
//   2. z2 = fl(zs^2) = z^2 (1 + d), |d| <= 3.01u.
//   3. ps = sin(z)/z - 1 and qc = cos(z) - 1 by Horner's rule on z2, three and four terms: the series' remainders
//      are below z^8/9! <= 2^-82.5 and z^10/10! <= 2^-101; |ps| <= z^2/6 <= 2^-18.58, |qc| <= z^2/2 <= 2^-17. The
//      inner sums are within 1.01u of their leading coefficient, the rounded coefficients add u, z2 adds 3.01u and
//      the outer product u: |dps| <= 6u |ps| + 2^-82.5 <= 2^-69.0 and |dqc| <= 5.1u |qc| <= 2^-67.65.
//   4. sin(a + z) = S + C z + (C z ps + S qc) and cos(a + z) = C - S z + (C qc - S z ps) with S = sin a, C = cos a.
//      The small term uses S.hi, C.hi and zs (relative changes below 2u) and rounds three times: its error is at
//      most S |dqc| + C |z| |dps| + 4u (S |qc| + C |z| |ps|) <= S 2^-66.9 + 2^-76.5, and for cos C 2^-66.9 + 2^-76.5.
//   5. The leading part S + C z (or C - S z): S.hi + p.hi is exact after TwoSum, p = TwoProd(C.hi, zh) exact, and
//      C.hi lo + C.lo zh carries the rest of C z but C.lo lo (below u^2 |C z|); the five additions and two products
//      round at most 14 u^2 (S + |C z|) together, which with B1 keeps the part within 2^-102 (S + |z|); the final
//      FastTwoSum is exact.
//   6. Relative to the result: for sin with i >= 1, S <= 2 sin r (the worst case a = 1/128, r = 1/256) and
//      sin r >= 2^-8.01, so steps 4 and 5 give 2^-65.9 + 2^-68.5 + 2^-100 < 2^-65.6; for sin with i = 0 (S = 0,
//      C = 1), |z| |dps| relative to sin z ~ z is 2^-68.9; for cos, C / cos r <= 1 / 0.70 gives 2^-66.4 + 2^-69.
//      With step 1 every case stays below 2^-65.5.
// What sin(a + z) and cos(a + z) share for a reduced |r| = a + z: the table row i (a = i/128), z, and the terms of
// the two polynomials.
struct Pieces {
  int i;
  DoubleDouble z;
  double qc;   // cos z - 1
  double zps;  // sin z - z
};

Pieces PiecesOf(const DoubleDouble& r) {
  const NearestMultiple nearest = RoundToMultiple<kTableBits>(r.hi);  // a = i/128
  const DoubleDouble z = {r.hi - nearest.value, r.lo};                // exact, not normalised
  const double zs = z.hi + z.lo;                                      // z rounded, for the small terms
  const double z2 = zs * zs;
  const double ps = z2 * (-1.0 / 6.0 + z2 * (1.0 / 120.0 + z2 * (-1.0 / 5040.0)));
  const double qc = z2 * (-0.5 + z2 * (1.0 / 24.0 + z2 * (-1.0 / 720.0 + z2 * (1.0 / 40320.0))));
  return {static_cast<int>(nearest.count), z, qc, zs * ps};
}

// The sign of the cross term: sin(a + z) = S + C z + ..., cos(a + z) = C - S z + ...
constexpr double kCrossSign[2] = {1.0, -1.0};

// sin |r| (useCosine 0) or cos |r| (useCosine 1): the leading part, S + C z or C - S z, as
// TwoSum(S.hi, TwoProd(C.hi, zhi).hi) plus every low-order term.
DoubleDouble Combine(const Pieces& pieces, int useCosine) {
  const DoubleDouble& lead = kSinCosTable[pieces.i][useCosine];
  const DoubleDouble& other = kSinCosTable[pieces.i][1 - useCosine];
  const DoubleDouble& z = pieces.z;
  const double crossSign = kCrossSign[useCosine];
  const DoubleDouble p = TwoProd(crossSign * other.hi, z.hi);
  const DoubleDouble s = TwoSum(lead.hi, p.hi);
  const double cross = crossSign * (other.hi * z.lo + other.lo * z.hi);  // z = zh + lo, not normalised
  const double small = lead.hi * pieces.qc + crossSign * (other.hi * pieces.zps);
  return FastTwoSum(s.hi, s.lo + (p.lo + ((lead.lo + cross) + small)));
}

// The sign of the result by k = (quadrant + [cosine]) mod 4, x = quadrant pi/2 + r: +-sin r for even k, +-cos r for
// odd k (cos x = sin(x + pi/2)), negated for k >= 2; and sin(-|r|) = -sin |r| while cos is even.
constexpr double kQuadrantSign[4] = {1.0, 1.0, -1.0, -1.0};

double SignFor(int k, double signR) { return kQuadrantSign[k] * ((k & 1) != 0 ? 1.0 : signR); }

DoubleDouble Scaled(const DoubleDouble& v, double sign) { return {v.hi * sign, v.lo * sign}; }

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

bool ReduceForFastPath(double x, DoubleDouble* r, int* quadrant) {
  return x < kCodyWaiteLimit ? ReduceByCodyWaite(x, r, quadrant) : ReduceByPayneHanek(x, r, quadrant);
}

}  // namespace

bool SinCosFast(double x, bool cosine, DoubleDouble* value) {
  DoubleDouble r;
  int quadrant;
  if (!ReduceForFastPath(x, &r, &quadrant)) return false;
  const int k = (quadrant + (cosine ? 1 : 0)) & 3;
  const double signR = std::copysign(1.0, r.hi);
  const DoubleDouble absR = {std::fabs(r.hi), r.lo * signR};
  *value = Scaled(Combine(PiecesOf(absR), k & 1), SignFor(k, signR));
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
  const double ax = std::fabs(x);
  if (!(ax <= std::numeric_limits<double>::max())) return x - x;  // NaN for NaN and both infinities
  if (ax < kSinIsArgumentBelow) return x;                         // +-0 and subnormals included
  const double sign = std::copysign(1.0, x);                      // sin is odd
  DoubleDouble v;
  double rounded;
  if (!SinCosFast(ax, false, &v) || !RoundsUnambiguously(v, kSinCosFastRelativeError, &rounded))
    rounded = SinCosAccurate(ax, false);
  return sign * rounded;  // rounding to nearest is symmetric
}

void SinCos(double x, double* sine, double* cosine) {
  const double ax = std::fabs(x);
  if (!(ax <= std::numeric_limits<double>::max()) || ax < kCosIsOneBelow) {
    *sine = Sin(x);
    *cosine = Cos(x);
    return;
  }
  // One reduction and one table row for both.
  const double sign = std::copysign(1.0, x);
  DoubleDouble r;
  int quadrant;
  bool sineDone = false, cosineDone = false;
  if (ReduceForFastPath(ax, &r, &quadrant)) {
    const double signR = std::copysign(1.0, r.hi);
    const Pieces pieces = PiecesOf({std::fabs(r.hi), r.lo * signR});
    const DoubleDouble of[2] = {Combine(pieces, 0), Combine(pieces, 1)};  // sin |r|, cos |r|
    const int ks = quadrant, kc = (quadrant + 1) & 3;
    sineDone = RoundsUnambiguously(Scaled(of[ks & 1], SignFor(ks, signR) * sign), kSinCosFastRelativeError, sine);
    cosineDone = RoundsUnambiguously(Scaled(of[kc & 1], SignFor(kc, signR)), kSinCosFastRelativeError, cosine);
  }
  if (!sineDone) *sine = sign * SinCosAccurate(ax, false);
  if (!cosineDone) *cosine = SinCosAccurate(ax, true);
}

double Cos(double x) {
  const double ax = std::fabs(x);
  if (!(ax <= std::numeric_limits<double>::max())) return x - x;
  if (ax < kCosIsOneBelow) return 1.0;
  DoubleDouble v;
  double rounded;
  if (SinCosFast(ax, true, &v) && RoundsUnambiguously(v, kSinCosFastRelativeError, &rounded)) return rounded;
  return SinCosAccurate(ax, true);
}

}  // namespace quenril
