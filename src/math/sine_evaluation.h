// The fast evaluation of sin and cos that Sin, Cos and the inline SinCos share: from the reduced argument, the table
// rows of sin and cos at j pi/512 and two short polynomials, in doubles with exact products where the bits matter,
// with the proof of its error bound.
#ifndef QUENRIL_MATH_SINE_EVALUATION_H
#define QUENRIL_MATH_SINE_EVALUATION_H

#include "math/double_double.h"
#include "math/float_bits.h"
#include "math/pair.h"
#include "math/reduction.h"
#include "math/rounding_decision.h"
#include "math/tables.h"

namespace quenril {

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

inline Powers PowersOf(const DoubleDouble& r) {
  const double head = WithoutLowBits<27>(r.hi);
  const double z2 = r.hi * (r.hi + 2.0 * r.lo);  // r^2 but for lo^2
  const double z4 = z2 * z2;
  // Estrin's scheme: the two halves of each polynomial side by side.
  const double qc = z2 * -0.5 + z4 * (1.0 / 24.0 + z2 * (-1.0 / 720.0));
  const double ps = z2 * (-1.0 / 6.0) + z4 * (1.0 / 120.0 + z2 * (-1.0 / 5040.0));
  return {head, (r.hi - head) + r.lo, qc, r.hi * ps};
}

// SinCos evaluates sin in lane 0 and cos in lane 1 of a Pair (math/pair.h), with the bits that Sin and Cos give.

// A row of the table with its rounded value, in doubles or one row a lane.
template <class V>
struct Row {
  V head, tail, rounded;
};

inline Row<double> RowOf(int step) {
  const SplitValue& v = kSineTable[step & (kStepsPerTurn - 1)];
  return {v.head, v.tail, v.head + v.tail};
}

// A value hi + lo in doubles or in lanes.
template <class V>
struct SineValue {
  V hi, lo;
};

// Claim: for x = j pi/512 + r* (any integer j) and r = hi + lo as either fast reduction gives it (reduction.h):
// |r - r*| <= 2^-81.9 |r*| (for ReduceByCodyWaite by its bound and |hi| >= 2^-30 when k != 0, r = r* when k = 0),
// |r*| <= rho = (pi/1024)(1 + 2^-24) < 2^-8.34 and |lo| <= 2^-53 |hi| + 2^-60.2, the result v of
// SineFrom(RowOf(j), RowOf(j + 256), PowersOf(r)) satisfies |v - sin x| <= 2^-66.4 |sin x|, which with the margin of
// the rounding test stays below kSinCosFastRelativeError = 2^-66. The rows j + 256 and j + 512 give
// cos x = sin(x + pi/2) within the same bound.
// Assumptions:
//   B1. kSineTable row j holds H + L within 2^-80 of S = sin(j pi/512), |S - H| <= 2^-26 |H|, H of 26 bits; rows 0
//       and 512 are 0 and the rows of cos there (256, 768) are +-1, exactly (tables.h). C = cos(j pi/512).
//   B2. FastTwoSum and the products of 26-bit values are exact (double_double.h); WithoutLowBits<27> leaves the first
//       26 bits of a double, and the rest is exact (float_bits.h); u = 2^-53.
// Steps:
//   1. sin x = S cos r* + C sin r* = S + C r* + S (cos r* - 1) + C (sin r* - r*). Write R = |sin x|. Either
//      (a) S != 0: x lies at least (pi/1024)(1 - 2^-24) from every multiple of pi, so R >= 2^-8.35, |S| <= 2.00001 R,
//      and |S| (r*^2/2) <= 2^-16.7 R (the largest at j = 1, r* = -pi/1024); or (b) S = 0, C = +-1 and
//      R >= |r*| (1 - 2^-19.2).
//   2. zh has 26 bits and zl' = r* - zh is within u |zl| + 2^-81.9 |r*| of zl = fl((hi - zh) + lo), |zl| <= 2^-24.9
//      |r*| (hi - zh is exact and below 2^-25 |hi|, zh being hi truncated; |lo| <= 2^-30.2 |hi| when |hi| >= 2^-30,
//      and lo = 0 when r = x).
//   3. z2 = fl(hi fl(hi + 2 lo)) = r*^2 (1 + t) - lo^2 (1 + t'), |t| <= 2.01u, lo^2 < 2^-120. cos r* - 1 is
//      -r*^2/2 + r*^4/24 - r*^6/720 within r*^8/8! <= 2^-82; -z2/2 is exact, the second half (below 2^-37.9) is within
//      8.04u of itself, the sum rounds once: qc is within 3.01u r*^2/2 + 2^-81.9 of cos r* - 1. Likewise ps is within
//      5.01u r*^2/6 + 2^-85.1 of sin(r*)/r* - 1, and zps = fl(hi ps), with |hi - r*| <= 2^-52.9 |r*| + 2^-60.2 and
//      |ps| <= r*^2/6 <= 2^-19.27, within 2^-69 |r*| of sin r* - r*.
//   4. S + C r* = H_S + H_C zh (exact, hi + e1 by FastTwoSum: |H_S| >= 0.0061 > |zh| in case (a), H_S = 0 in (b))
//      + L_S + L_C zh + C zl'. The low part is early + late, rounded once: early = (e1 + L_S) + (L_C zh + C~ zl)
//      (C~ = fl(H_C + L_C) = C (1 +- 1.01u)), which needs no polynomial, and late = C~ zps + S~ qc (S~ likewise),
//      whose second term is the only one as large as 2^-16.7 R.
//   5. Case (a), relative to R (|r*| <= 1.007 R): S~ qc is off by 5.01u 2^-16.7 + 2^-81 = 2^-67.37 (step 3, and the
//      two roundings of S~ and of the product); late (below 2^-16.47) and the final sum each round within
//      u 2^-16.46 = 2^-69.46; zps is off by 2^-69, C~ itself moves C~ (zl + zps) by 1.01u 2^-19.2 = 2^-72.2 and the
//      product C~ zps rounds within u 2^-19.25 = 2^-72.25; the terms of early are below 2^-24.8 (|e1| <= 3.01u,
//      |L_S| <= 2^-25, |L_C zh| <= 2^-25.98, |zl| <= 2^-24.89), so its two products and three sums round within
//      2^-76.6 each; B1 and the reduction add below 2^-76. In all at most 2^-66.4 R.
//   6. Case (b): H_C = +-1, L_C = L_S = S = 0, so e1 = 0, every product is exact and the low part is zl + zps with
//      one rounding (2^-72.2 |r*|); with steps 2 and 3 the error is at most 2^-68.8 R.
//   7. The low part is below 2^-16 |hi| in both cases, as the rounding test needs (rounding_decision.h), and the
//      2^-68.9 |hi| that the test's own roundings take keep the bound with them below 2^-66 (2^-66.22).
//   The same holds lane by lane for rows in Pair.
template <class V>
inline SineValue<V> SineFrom(const Row<V>& sine, const Row<V>& cosine, const Powers& w) {
  const V product = cosine.head * w.zh;
  const V hi = sine.head + product;
  const V lead = product - (hi - sine.head);  // FastTwoSum (double_double.h): hi + lead is the exact sum
  // What needs no polynomial first, so that only the two products of the polynomials and two sums follow them.
  const V early = (lead + sine.tail) + (cosine.tail * w.zh + cosine.rounded * w.zl);
  const V late = cosine.rounded * w.sinMinusR + sine.rounded * w.cosMinusOne;
  return {hi, early + late};
}

inline DoubleDouble SineAt(const Powers& w, int step) {
  const SineValue<double> v = SineFrom(RowOf(step), RowOf(step + kQuarterTurn), w);
  return {v.hi, v.lo};
}

// sin x in lane 0 and cos x in lane 1 from the rows j and j + 256 of x = j pi/512 + r. Row j + 512 is the negation
// of row j, exactly (rounding to nearest is symmetric), so cos x = sin(x + pi/2) takes the rows j + 256 and -j.
inline SineValue<Pair> SineAndCosineFrom(const Row<double>& s, const Row<double>& c, const Powers& w) {
  const Row<Pair> sine = {{s.head, c.head}, {s.tail, c.tail}, {s.rounded, c.rounded}};
  const Row<Pair> cosine = {{c.head, -s.head}, {c.tail, -s.tail}, {c.rounded, -s.rounded}};
  return SineFrom(sine, cosine, w);
}

// The rounding test (rounding_decision.h) in both lanes: true when it passes in both, with the two doubles.
inline bool BothRoundUnambiguously(const SineValue<Pair>& value, double relativeError, Pair* rounded) {
  Pair up, down;
  RoundingEnds(value.hi, value.lo, relativeError, &up, &down);
  *rounded = up;
  const Mask same = up == down;
  return (same[0] & same[1]) != 0;
}

// low <= |x| < high for positive finite low < high, in one comparison of the bits: the bits of |x| less
// those of low, unsigned, fall below the difference exactly then (NaN lies above every finite double).
inline bool Within(double x, double low, double high) {
  return (BitsOf(x) & ~kSignBit) - BitsOf(low) < BitsOf(high) - BitsOf(low);
}

}  // namespace quenril

#endif
