// The kernel's own atan2: the Annex F special cases, the quotient itself for tiny angles, a table-driven
// double-double evaluation with a proven error bound and a rounding test, and a fixed-point Taylor evaluation at
// increasing precision for what is left.
#include <cmath>
#include <limits>

#include "math/elementary.h"
#include "math/evaluation_paths.h"
#include "math/float_bits.h"
#include "math/rounding_decision.h"
#include "math/tables.h"

namespace quenril {

namespace {

__extension__ typedef unsigned __int128 Wide;  // GCC and Clang on every 64-bit target

// The doubles nearest pi, pi/2, pi/4 and 3 pi/4.
constexpr double kPi = 0x1.921fb54442d18p+1;
constexpr double kHalfPi = 0x1.921fb54442d18p+0;
constexpr double kQuarterPi = 0x1.921fb54442d18p-1;
constexpr double kThreeQuarterPi = 0x1.2d97c7f3321d2p+1;

// Below this quotient the arc tangent rounds like the quotient (TinyQuotientAngle).
constexpr double kTinyQuotient = 0x1p-56;
// The fast path's table covers [0, 1]; the accurate path reflects quotients above tan(pi/8) = 0.41421356...
constexpr double kReflectAbove = 0.4142;

// a 2^ea == b 2^eb for a, b < 2^127.
bool EqualScaled(Wide a, int ea, Wide b, int eb) {
  if (ea < eb) return EqualScaled(b, eb, a, ea);
  const int shift = ea - eb;  // a 2^shift == b
  if (shift >= 127) return a == 0 && b == 0;
  return (b >> shift) == a && ((b >> shift) << shift) == b;
}

// Claim: for finite y > 0, x > 0 with q = fl(y / x) < 2^-56, the result is the double nearest atan(y / x).
// Steps:
//   1. With t = y / x, atan t lies in (t - t^3/3, t]: below t by less than t^2/3 < 2^-113.5 of t.
//   2. Write y = a 2^p and x = b 2^e with integers a, b < 2^53. A midpoint M = c 2^g between two normal doubles has
//      c odd, 2^53 < c < 2^54; y - M x = a 2^p - c b 2^(g + e) is not zero (the odd part of c b is at least c, above
//      any odd part of a) and a multiple of 2^min(p, g + e). Since 2^g >= t 2^-54.01, |t - M| >= 2^-107.01 t: no
//      midpoint lies within 2^-113.5 t below t, and atan t rounds as t does. If t is a double, atan t rounds to t.
//   3. Below 2^-1022 the midpoints are M = (2j + 1) 2^-1075. The same argument leaves |t - M| either 0 or at least
//      2^-1075 / b >= 2^-1128, far above t^3/3: atan t rounds as t does unless t is a midpoint, and then, lying just
//      below it, to the double below, j 2^-1074. That is the one case where q, rounded to even, can be wrong.
double TinyQuotientAngle(double y, double x, double q) {
  if (q >= 0x1p-1022) return q;
  const ScaledInteger sy = Decompose(y), sx = Decompose(x);
  const uint64_t j = BitsOf(q);                                       // q = j 2^-1074
  const uint64_t candidates[2] = {2 * j + 1, j > 0 ? 2 * j - 1 : 0};  // the midpoints above and below q
  for (const uint64_t c : candidates) {
    if (c == 0) continue;
    if (EqualScaled(sy.significand, sy.exponent, Wide{c} * sx.significand, sx.exponent - 1075))
      return FromBits((c - 1) / 2);  // just below the midpoint c 2^-1075
  }
  return q;
}

// n / d for integers n <= 2 d, d > 0, at n fraction limbs: below the exact quotient by less than one unit.
Fixed Ratio(uint64_t numerator, uint64_t denominator, int n) {
  Fixed q{};
  q.limb[0] = numerator / denominator;
  uint64_t remainder = numerator % denominator;
  for (int i = 1; i <= n; ++i) {
    const Wide t = Wide{remainder} << 64;
    q.limb[i] = static_cast<uint64_t>(t / denominator);
    remainder = static_cast<uint64_t>(t % denominator);
  }
  return q;
}

ScaledInteger NormalisedDecompose(double v) {
  ScaledInteger s = Decompose(v);
  while ((s.significand >> 52) == 0) {
    s.significand <<= 1;
    --s.exponent;
  }
  return s;
}

// atan t = t - t^3/3 + t^5/5 - ... for 0 <= t <= 0.4143 given within `units` units, at n fraction limbs. Each power
// t^(2j+1) = t^(2j-1) t^2 truncates once and carries t^2 < 0.172 of the previous power's error, and t^2 carries
// 2 t <= 0.83 times that of t: every power stays within 2 units + units, every term within 3 units + units; the
// terms stop when a power truncates to zero, and what is left is below one such term. The error of t moves atan t by
// at most that error.
Fixed ArcTangentSeries(const Fixed& t, uint64_t tUnits, int n, uint64_t* units) {
  const Fixed square = Multiply(t, t, n);
  Fixed power = t, added{}, subtracted{};
  uint64_t terms = 0;
  for (uint64_t j = 0; !IsZero(power, n); ++j, ++terms) {
    const Fixed term = DivideSmall(power, 2 * j + 1, n);
    if ((j & 1) == 0)
      added = Add(added, term, n);
    else
      subtracted = Add(subtracted, term, n);
    power = Multiply(power, square, n);
  }
  *units = (3 + tUnits) * (terms + 1) + tUnits;
  return Subtract(added, subtracted, n);  // an alternating series whose first term dominates
}

// atan(n / d) for 0 < n <= d at n fraction limbs, within *units units.
Fixed ArcTangentOfQuotient(double numerator, double denominator, int n, uint64_t* units) {
  const ScaledInteger a = NormalisedDecompose(numerator), b = NormalisedDecompose(denominator);
  if (numerator / denominator > kReflectAbove) {
    // atan t = pi/4 - atan((1 - t) / (1 + t)); here a 2^(ea - eb + 2) and b 4 are integers below 2^56 (t > 0.41
    // needs ea >= eb - 2), so (1 - t) / (1 + t) is a ratio of integers.
    const uint64_t scaledA = a.significand << (a.exponent - b.exponent + 2), scaledB = b.significand << 2;
    uint64_t seriesUnits = 0;
    const Fixed reflected = ArcTangentSeries(Ratio(scaledB - scaledA, scaledB + scaledA, n), 1, n, &seriesUnits);
    Fixed quarterPi{};
    quarterPi.limb[0] = 1;
    for (int i = 1; i <= n; ++i) quarterPi.limb[i] = kHalfPiFraction[i - 1];
    quarterPi = ShiftRight(quarterPi, 1, n);  // pi/4, low by less than 1.5 units
    *units = seriesUnits + 2;
    return Subtract(quarterPi, reflected, n);
  }
  // t = (a / b) 2^(ea - eb): the quotient of the significands in (1/2, 2), scaled.
  const Fixed q = Ratio(a.significand, b.significand, n);
  const int shift = b.exponent - a.exponent;
  const Fixed t = shift >= 0 ? ShiftRight(q, shift, n) : MultiplySmall(q, 2, n);  // shift >= -1 as t <= 1
  return ArcTangentSeries(t, 2, n, units);
}

// Both scaled by one power of two so that the larger lies in [1, 2): exact, since the smaller is at least 2^-56 of
// it and stays normal.
void ScaleTogether(double* n, double* d) {
  int biased = static_cast<int>(BitsOf(*d) >> 52);
  if (biased == 0 || biased > 1500) {
    const double step = biased == 0 ? 0x1p600 : 0x1p-600;
    *n *= step;
    *d *= step;
    biased = static_cast<int>(BitsOf(*d) >> 52);
  }
  const double scale = TwoToThe(1023 - biased);
  *n *= scale;
  *d *= scale;
}

// atan2 = B + sign * atan(min / max), by whether |y| > |x| (swapped) and x < 0: 0 + a, pi/2 - a, pi - a, pi/2 + a.
struct Octant {
  DoubleDouble base;
  double sign;
};
constexpr Octant kOctants[4] = {{{0.0, 0.0}, 1.0},
                                {{0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54}, -1.0},
                                {{0x1.921fb54442d18p+1, 0x1.1a62633145c07p-53}, -1.0},
                                {{0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54}, 1.0}};

}  // namespace

// Claim: for the arguments of Atan2Fast (y > 0 finite, x != 0 finite, not both x > 0 and y/x < 2^-56) the result
// v = hi + lo satisfies |v - atan2(y, x)| <= 2^-66.6 |atan2(y, x)| and |lo| <= 2^-16 |hi|, which with the margin of
// the rounding test stays below kAtan2FastRelativeError = 2^-66.
// Assumptions:
//   C1. kAtanTable holds atan(i/128) with relative error below 2^-106; kOctants holds pi/2 and pi (each the pair of
//       kHalfPiDD, doubled for pi) within 2^-107 (tables.h).
//   C2. FastTwoSum is exact where its first operand is the larger in size or zero (double_double.h); WithoutLowBits
//       leaves a value of the same sign and no larger size, so the rest is exact; u = 2^-53.
// Steps:
//   1. With n the smaller and d the larger of |x| and y, t = n / d is in (0, 1]. If q = fl(t) < 2^-56 (only when the
//      angle is pi/2 - t, pi - t or pi/2 + t), atan t = q within 2^-109 + t^3/3, less than 2^-108 of the result
//      (>= pi/4).
//   2. Otherwise d lies in [2^-500, 2^500], or ScaleTogether puts it into [1, 2), exactly; n >= 2^-56 d.
//      i = round(128 q), b = i/128 (7 significant bits, or 1 for b = 1), |t - b| <= 2^-8 (1 + 2^-51), and for i = 1
//      q > 1/256 (128 q = 1/2 rounds to 0), so t > 1/256. atan t = atan b + atan z* with
//      z* = (n - b d) / (d + b n) = (t - b) / (1 + t b), |z*| <= 2^-8 (1 + 2^-50).
//   3. The numerator N = n - b d1 - b d2, d1 = d without its 8 lowest bits (45 bits, 0 <= d - d1 = d2 < 2^-44 d), is
//      exact: b d1 and b d2 are exact; for i >= 1, b d1 <= b d < 2n and b d1 >= n/2 (t <= 1.5 b (1 + u)), so n - b d1
//      is exact (Sterbenz); n, b d1 and b d2 are multiples of g = min(ulp(n), ulp(d)/128), and |N| <= 2^-7.9 d is
//      below 2^53 g: when ulp(n) >= ulp(d)/128 as 2^-7.9 d < 2^45 ulp(d), and otherwise i = 1, n in (d/256, d/128),
//      ulp(n) >= ulp(d)/256 and |N| < d/256. For i = 0, N = n.
//   4. The denominator D = d + b n1 + b n2 (n1, n2 as d1, d2): b n1 <= d is exact, FastTwoSum(d, b n1) exact, its low
//      part plus b n2 (< 2^-44 n) rounds within 2^-96.9 D, and the last FastTwoSum normalises: D = Dh + Dl,
//      |Dl| <= u Dh, within 2^-96.9 of d + b n. Every product here is a multiple of 2^-61 d: none underflows.
//   5. The quotient: q' = fl(N / Dh) = z* (1 + e), |e| <= 2.01u. Its head qh (26 bits, within 2^-25 of q') times
//      Dh1 (the 26-bit head of Dh) lies in [N/2, 2N] and is exact, as is its subtraction from N; qh (Dh - Dh1) is
//      exact (26 + 27 bits), and its subtraction from the rest (< 2^-24.9 |N|) rounds within 2^-77.9 |N|; qh Dl and
//      its subtraction round within 2^-77.8 |N|: the remainder is N - qh D within 2^-76.8 |N|. Times the rounded
//      reciprocal of Dh (three relative errors of u) it gives zl within 2^-76.2 |z*|: z = qh + zl is within
//      2^-75.4 |z*| of z*.
//   6. atan z* = z* + z* P(z*^2), P = -z^2/3 + z^4/5 - z^6/7 + z^8/9 within |z*|^11/11 <= 2^-83.5 |z*|. z2 = fl(q'^2)
//      is within 5.03u of z*^2; the halves of Estrin's scheme: the first, z2 (c3 + z2 c5), within 8.6u of its value
//      (c3 = fl(-1/3) within u/2), the second below 2^-50.8 and within 2^-95; the sum rounds once: pa within 8.6u of
//      P, and fl(q' pa) within 11.7u |z*|^3/3 <= 2^-67.0 |z*| of z* P(z*^2) (|z*|^2 / 3 <= 2^-17.58).
//   7. atan t = (Ah + qh) + ((e1 + (Al + zl)) + q' pa), Ah + qh exact (hi1 + e1 by FastTwoSum: |Ah| >= atan(1/128) >
//      |qh| for i >= 1, Ah = 0 for i = 0); the inner sums round below 2^-77 |z*|, the last within u 2^-17.5 |z*| =
//      2^-70.5 |z*|. With |z*| <= 1.0001 atan t for i >= 1 (atan t >= atan(2^-8)) and atan t ~ z* for i = 0, atan t
//      is within 2^-67.0 + 2^-70.5 + 2^-75 < 2^-66.85 of itself, relative.
//   8. B + sign atan t: B_hi + sign hi1 is exact by FastTwoSum (|B_hi| >= pi/2 > pi/4 >= hi1, or B = 0), the two sums
//      of the low parts round within 2^-70.5 of the result each (for B = 0 they are exact); the result is at least
//      atan t and at least pi/4 whenever B != 0, so nothing cancels, and C1 adds below 2^-102: in all below 2^-66.6,
//      with the low part below 2^-17 of the high one.
DoubleDouble Atan2Fast(double y, double x) {
  const double ax = std::fabs(x);
  const bool swapped = y > ax;
  double n = swapped ? ax : y, d = swapped ? y : ax;
  const Octant& octant = kOctants[(swapped ? 1 : 0) + (x < 0.0 ? 2 : 0)];
  const double quotient = n / d;
  DoubleDouble angle = {quotient, 0.0};  // atan(n / d)
  if (quotient >= kTinyQuotient) {
    if (!(d >= 0x1p-500 && d <= 0x1p500)) ScaleTogether(&n, &d);
    const NearestMultiple nearest = RoundToMultiple<kTableBits>(quotient);  // b = i/128
    const double b = nearest.value;
    const double dHead = WithoutLowBits<8>(d), nHead = WithoutLowBits<8>(n);
    const double numerator = (n - b * dHead) - b * (d - dHead);
    const DoubleDouble d1 = FastTwoSum(d, b * nHead);
    const DoubleDouble denominator = FastTwoSum(d1.hi, d1.lo + b * (n - nHead));
    const double q = numerator / denominator.hi;
    const double reciprocal = 1.0 / denominator.hi;  // beside q, not after it
    const double qHead = WithoutLowBits<27>(q), dHead1 = WithoutLowBits<27>(denominator.hi);
    const double remainder =
        ((numerator - qHead * dHead1) - qHead * (denominator.hi - dHead1)) - qHead * denominator.lo;
    const double z2 = q * q;
    const double z4 = z2 * z2;
    const double pa = z2 * (-1.0 / 3.0 + z2 * (1.0 / 5.0)) + (z2 * z4) * (-1.0 / 7.0 + z2 * (1.0 / 9.0));
    const DoubleDouble& table = kAtanTable[nearest.count];
    const DoubleDouble lead = FastTwoSum(table.hi, qHead);
    angle = {lead.hi, (lead.lo + (table.lo + remainder * reciprocal)) + q * pa};
  }
  const DoubleDouble turned = FastTwoSum(octant.base.hi, octant.sign * angle.hi);
  return {turned.hi, turned.lo + (octant.base.lo + octant.sign * angle.lo)};
}

double Atan2Accurate(double y, double x) {
  const double ax = std::fabs(x);
  const bool swapped = y > ax;
  return NearestAtIncreasingPrecision([&](int n, uint64_t* units) {
    Fixed angle = ArcTangentOfQuotient(swapped ? ax : y, swapped ? y : ax, n, units);
    Fixed halfPi{};
    halfPi.limb[0] = 1;
    for (int i = 1; i <= n; ++i) halfPi.limb[i] = kHalfPiFraction[i - 1];
    // pi/2 and pi are low by less than 1 and 2 units.
    if (swapped) {
      angle = Subtract(halfPi, angle, n);
      *units += 1;
    }
    if (x < 0.0) {
      angle = Subtract(MultiplySmall(halfPi, 2, n), angle, n);
      *units += 2;
    }
    return angle;
  });
}

double Atan2(double y, double x) {
  const double ay = std::fabs(y), ax = std::fabs(x);
  constexpr double kLargest = std::numeric_limits<double>::max();
  double angle;
  // The common case first, in one test: both finite and non-zero, the quotient not tiny beside a positive x.
  if (ay > 0.0 && ay <= kLargest && ax > 0.0 && ax <= kLargest && !(x > 0.0 && ay < ax * kTinyQuotient)) {
    if (!RoundsUnambiguously(Atan2Fast(ay, x), kAtan2FastRelativeError, &angle)) angle = Atan2Accurate(ay, x);
    return std::signbit(y) ? -angle : angle;
  }
  if (std::isnan(x) || std::isnan(y)) return x + y;
  const bool xNegative = std::signbit(x);
  if (ay == 0.0) {
    angle = xNegative ? kPi : 0.0;
  } else if (std::isinf(ay)) {
    angle = std::isinf(ax) ? (xNegative ? kThreeQuarterPi : kQuarterPi) : kHalfPi;
  } else if (std::isinf(ax)) {
    angle = xNegative ? kPi : 0.0;
  } else if (ax == 0.0) {
    angle = kHalfPi;
  } else if (!xNegative && ay / ax < kTinyQuotient) {
    angle = TinyQuotientAngle(ay, ax, ay / ax);
  } else if (!RoundsUnambiguously(Atan2Fast(ay, x), kAtan2FastRelativeError, &angle)) {
    angle = Atan2Accurate(ay, x);  // a quotient near 2^-56, or ay < ax 2^-56 that rounds above it
  }
  return std::signbit(y) ? -angle : angle;
}

}  // namespace quenril
