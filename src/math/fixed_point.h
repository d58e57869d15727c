// Non-negative fixed-point numbers of many 64-bit limbs: the multi-precision arithmetic of the accurate paths of the
// kernel's own sin, cos and atan2. Every operation truncates; its error is stated in units of the last limb.
#ifndef QUENRIL_MATH_FIXED_POINT_H
#define QUENRIL_MATH_FIXED_POINT_H

#include <cstdint>

namespace quenril {

// The most fraction limbs any accurate path uses (1536 bits).
constexpr int kMaxFractionLimbs = 24;

// value = limb[0] + limb[1] 2^-64 + ... + limb[n] 2^-64n for a precision of n fraction limbs; limbs past n are not
// read. "One unit" below is 2^-64n, the weight of the last limb.
struct Fixed {
  uint64_t limb[kMaxFractionLimbs + 1];
};

// a + b, exact while the integer part stays below 2^64.
Fixed Add(const Fixed& a, const Fixed& b, int n);
// a - b for a >= b, exact.
Fixed Subtract(const Fixed& a, const Fixed& b, int n);
// a * b, truncated: below the exact product by less than one unit; the integer part of the product must stay below
// 2^64.
Fixed Multiply(const Fixed& a, const Fixed& b, int n);
// a * k, exact while the integer part stays below 2^64.
Fixed MultiplySmall(const Fixed& a, uint64_t k, int n);
// a / k for k >= 1, truncated: below the exact quotient by less than one unit.
Fixed DivideSmall(const Fixed& a, uint64_t k, int n);
// a / 2^shift, truncated: below the exact value by less than one unit.
Fixed ShiftRight(const Fixed& a, int shift, int n);
// The integer m 2^exponent (m < 2^64), truncated to n fraction limbs: below it by less than one unit.
Fixed FromScaledInteger(uint64_t m, int exponent, int n);
// Zero at every limb up to n.
bool IsZero(const Fixed& a, int n);
// a < b.
bool IsLess(const Fixed& a, const Fixed& b, int n);
// The double nearest a (ties to even), for a whose value lies in [2^-1022, 2^1024) or is zero.
double NearestDouble(const Fixed& a, int n);
// a - units and a + units (units of the last limb), clamped at zero below.
Fixed LowerBound(const Fixed& a, uint64_t units, int n);
Fixed UpperBound(const Fixed& a, uint64_t units, int n);

}  // namespace quenril

#endif
