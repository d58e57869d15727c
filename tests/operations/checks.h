// The predicates that the table's checks are made of.
// Sameness of values, finiteness, containment, the ranges of booleans, statuses and angles, unit length, and whether
// the floating-point flags and the tolerances can be read as what they stand for.
#ifndef QUENRIL_TESTS_OPERATIONS_CHECKS_H
#define QUENRIL_TESTS_OPERATIONS_CHECKS_H

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "Quenril.h"
#include "support/canonical_values.h"

namespace operations {

// The suites' canonical values that the checks name most.
using canon::kInfiniteBox;
using canon::kInfiniteBox2d;
using canon::kNullBox;
using canon::kNullBox2d;
using canon::kPi;

inline bool IsBoolean(long value) { return value == 0 || value == 1; }
inline bool IsStatus(long value) { return value == 0 || value == 2; }
// An angle in [-pi, pi], or NaN.
inline bool IsAngle(double a) { return std::isnan(a) || (-kPi <= a && a <= kPi); }

// Whether any double of a record of doubles has the property.
template <class T, class Property>
bool AnyDouble(const T& record, Property property) {
  static_assert(sizeof(T) % sizeof(double) == 0, "a record of doubles");
  double d[sizeof(T) / sizeof(double)];
  std::memcpy(d, &record, sizeof d);
  for (double x : d)
    if (property(x)) return true;
  return false;
}

template <class T>
bool HasNaN(const T& record) {
  return AnyDouble(record, [](double x) { return std::isnan(x); });
}

template <class T>
bool AllFinite(const T& record) {
  return !AnyDouble(record, [](double x) { return !std::isfinite(x); });
}
inline bool AllFinite(const GTransf& t) {
  return AllFinite(t.m_matrix) && AllFinite(t.m_translation) && std::isfinite(t.m_scaling);
}
inline bool AllFinite(const GPtFence& fence) {
  for (uint32_t i = 0; fence.m_points != nullptr && i < fence.m_numPoints; ++i)
    if (!AllFinite(fence.m_points[i])) return false;
  return AllFinite(fence.m_direction) && std::isfinite(fence.m_front) && std::isfinite(fence.m_back);
}

// The flags that a builder taking them as ints stored: the low 8 bits of each.
template <class Transf>
bool StoresLowBits(const Transf& t, int rotation, int reflection, int shear) {
  return t.m_hasRotation == static_cast<unsigned char>(rotation & 0xff) &&
         t.m_hasReflection == static_cast<unsigned char>(reflection & 0xff) &&
         t.m_hasShear == static_cast<unsigned char>(shear & 0xff);
}

// Every one of the values is finite.
template <class... T>
bool Finite(const T&... values) {
  return (AllFinite(values) && ...);
}

// Two records of doubles hold the same numbers, bit for bit, where a NaN matches any NaN: which NaN an operation on
// two of them gives depends on the order of its operands, which the compiler may exchange.
template <class T>
bool SameNumbers(const T& a, const T& b) {
  static_assert(sizeof(T) % sizeof(double) == 0, "a record of doubles");
  double x[sizeof(T) / sizeof(double)], y[sizeof(T) / sizeof(double)];
  std::memcpy(x, &a, sizeof x);
  std::memcpy(y, &b, sizeof y);
  for (std::size_t i = 0; i < sizeof x / sizeof x[0]; ++i)
    if (std::memcmp(&x[i], &y[i], sizeof x[i]) != 0 && !(std::isnan(x[i]) && std::isnan(y[i]))) return false;
  return true;
}

inline bool SamePositions(const GPosition* a, const GPosition* b, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i)
    if (!SameNumbers(a[i], b[i])) return false;
  return true;
}

// The thirteen doubles and three flags of a transformation, not its padding.
inline bool SameTransf(const GTransf& a, const GTransf& b) {
  return SameNumbers(a.m_matrix, b.m_matrix) && SameNumbers(a.m_translation, b.m_translation) &&
         SameNumbers(a.m_scaling, b.m_scaling) && a.m_hasRotation == b.m_hasRotation &&
         a.m_hasReflection == b.m_hasReflection && a.m_hasShear == b.m_hasShear;
}
inline bool SameTransf(const GTransf2d& a, const GTransf2d& b) {
  return SameNumbers(a.m_matrix, b.m_matrix) && SameNumbers(a.m_translation, b.m_translation) &&
         SameNumbers(a.m_scaling, b.m_scaling) && a.m_hasRotation == b.m_hasRotation &&
         a.m_hasReflection == b.m_hasReflection && a.m_hasShear == b.m_hasShear;
}

// The same fields: the same array, not only equal positions.
inline bool SameFence(const GPtFence& a, const GPtFence& b) {
  return a.m_numPoints == b.m_numPoints && a.m_points == b.m_points && SameNumbers(a.m_direction, b.m_direction) &&
         SameNumbers(a.m_front, b.m_front) && SameNumbers(a.m_back, b.m_back);
}

inline bool SameVolume(const GClipVolume& a, const GClipVolume& b) {
  return SameNumbers(a.m_planes, b.m_planes) && a.m_numPlanes == b.m_numPlanes;
}

inline bool Contains(const GBox& b, const GPosition& p) {
  return b.m_low.m_x <= p.m_x && p.m_x <= b.m_high.m_x && b.m_low.m_y <= p.m_y && p.m_y <= b.m_high.m_y &&
         b.m_low.m_z <= p.m_z && p.m_z <= b.m_high.m_z;
}
inline bool Contains(const GBox2d& b, const GPosition2d& p) {
  return b.m_low.m_x <= p.m_x && p.m_x <= b.m_high.m_x && b.m_low.m_y <= p.m_y && p.m_y <= b.m_high.m_y;
}

// u spans b on every axis.
inline bool Spans(const GBox& u, const GBox& b) {
  return u.m_low.m_x <= b.m_low.m_x && u.m_low.m_y <= b.m_low.m_y && u.m_low.m_z <= b.m_low.m_z &&
         u.m_high.m_x >= b.m_high.m_x && u.m_high.m_y >= b.m_high.m_y && u.m_high.m_z >= b.m_high.m_z;
}
inline bool Spans(const GBox2d& u, const GBox2d& b) {
  return u.m_low.m_x <= b.m_low.m_x && u.m_low.m_y <= b.m_low.m_y && u.m_high.m_x >= b.m_high.m_x &&
         u.m_high.m_y >= b.m_high.m_y;
}

// Low below high on every axis.
inline bool Proper(const GBox& b) {
  return b.m_low.m_x <= b.m_high.m_x && b.m_low.m_y <= b.m_high.m_y && b.m_low.m_z <= b.m_high.m_z;
}
inline bool Proper(const GBox2d& b) { return b.m_low.m_x <= b.m_high.m_x && b.m_low.m_y <= b.m_high.m_y; }

// The normalisation's window is 50 DBL_EPSILON wide; its products by the reciprocal length add a few more.
constexpr double kUnitSlack = 64 * DBL_EPSILON;

// A finite unit vector is of unit length or the null unit vector (one that is not finite is judged by the NaN rule).
inline bool IsUnitOrNull(const GUnitVector& u) {
  if (!AllFinite(u)) return true;
  const double q = u.m_x * u.m_x + u.m_y * u.m_y + u.m_z * u.m_z;
  return std::fabs(q - 1) <= kUnitSlack || (u.m_x == 0 && u.m_y == 0 && u.m_z == 0);
}
inline bool IsUnitOrNull(const GUnitVector2d& u) {
  if (!AllFinite(u)) return true;
  const double q = u.m_x * u.m_x + u.m_y * u.m_y;
  return std::fabs(q - 1) <= kUnitSlack || (u.m_x == 0 && u.m_y == 0);
}

// The element that operator[] returned lies inside the value it belongs to.
template <class E, class V>
bool Inside(const E& element, const V& value) {
  const char* e = reinterpret_cast<const char*>(&element);
  const char* v = reinterpret_cast<const char*>(&value);
  return v <= e && e + sizeof element <= v + sizeof value;
}

// Whether the tolerances are what they stand for, a length and a bound: finite and not negative. The setters keep
// only their order, so that a caller may make them infinite or negative, and then a test such as "the triple product
// exceeds half the tolerance" passes even for parallel planes, whose corner is 0 / 0.
inline bool TolerancesAreLengths() {
  const double distance = GetDistanceTolerance(), relative = GetRelativeTolerance();
  return std::isfinite(distance) && distance >= 0 && std::isfinite(relative) && relative >= 0;
}

// Raises the overflow flag by an overflow (and the inexact flag with it).
inline void RaiseOverflow() {
  volatile double big = 1e308;
  volatile double product = big * 10;
  (void)product;
}

// Whether the floating-point status flags can be read here. Valgrind, for one, does not keep them; there the NaN
// rule cannot tell an overflow from a fault and is not judged. The overflow flag is left as it was.
inline bool FlagsObservable() {
  static const bool observable = [] {
    const bool before = std::fetestexcept(FE_OVERFLOW) != 0;
    std::feclearexcept(FE_OVERFLOW);
    RaiseOverflow();
    const bool raised = std::fetestexcept(FE_OVERFLOW) != 0;
    if (!before) std::feclearexcept(FE_OVERFLOW);
    if (!raised) std::fprintf(stderr, "no floating-point flags here: the NaN rule is not judged\n");
    return raised;
  }();
  return observable;
}

}  // namespace operations

#endif
