// Double-double arithmetic: a value held as the unevaluated sum hi + lo of two doubles, for the fast paths of the
// kernel's own sin, cos and atan2. Built from round-to-nearest additions and products only (no fused multiply-add,
// which the library is compiled without), so every platform gives the same bits.
#ifndef QUENRIL_MATH_DOUBLE_DOUBLE_H
#define QUENRIL_MATH_DOUBLE_DOUBLE_H

namespace quenril {

struct DoubleDouble {
  double hi;
  double lo;
};

// u = 2^-53, the unit roundoff of a double; the error bounds below are stated in it.
//
// TwoSum (Knuth): s + e == a + b exactly, s = fl(a + b), for any a, b whose sum does not overflow.
inline DoubleDouble TwoSum(double a, double b) {
  const double s = a + b;
  const double bb = s - a;
  const double e = (a - (s - bb)) + (b - bb);
  return {s, e};
}

// FastTwoSum (Dekker): the same, exact when |a| >= |b| (or a == 0).
inline DoubleDouble FastTwoSum(double a, double b) {
  const double s = a + b;
  return {s, b - (s - a)};
}

// Veltkamp's split: a == hi + lo with hi of at most 26 and lo of at most 26 significant bits; exact while |a| stays
// below 2^996.
inline DoubleDouble Split(double a) {
  const double c = 134217729.0 * a;  // 2^27 + 1
  const double hi = c - (c - a);
  return {hi, a - hi};
}

// TwoProd (Dekker): p + e == a * b exactly, p = fl(a * b), while no partial product underflows (|a b| >= 2^-969)
// and |a|, |b| < 2^996.
inline DoubleDouble TwoProd(double a, double b) {
  const double p = a * b;
  const DoubleDouble x = Split(a), y = Split(b);
  const double e = ((x.hi * y.hi - p) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo;
  return {p, e};
}

// Sum of two normalised double-doubles (|lo| <= u |hi|): absolute error at most 4u^2 (|a| + |b|); the result is
// normalised.
inline DoubleDouble Add(const DoubleDouble& a, const DoubleDouble& b) {
  const DoubleDouble s = TwoSum(a.hi, b.hi);
  return FastTwoSum(s.hi, s.lo + (a.lo + b.lo));
}

// Product of two normalised double-doubles (the lo * lo term dropped): relative error at most 8u^2 = 2^-103; the
// result is normalised.
inline DoubleDouble Mul(const DoubleDouble& a, const DoubleDouble& b) {
  const DoubleDouble p = TwoProd(a.hi, b.hi);
  return FastTwoSum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

}  // namespace quenril

#endif
