// The kernel's own arithmetic. The public interface exports none of it for 3D (the plane's operators are built on
// it). Each function accepts any of the three-double types (GPosition, GVector, GUnitVector) or, where it says so,
// the two-double types of the plane, and evaluates its formula in the order written, so that callers get the same
// bits as the formulas of their operations. The 2D products with matrices and transformations are in
// vector2d_ops.h.
#ifndef QUENRIL_SRC_VECTOR_VECTOR_OPS_H
#define QUENRIL_SRC_VECTOR_VECTOR_OPS_H

#include <cmath>
#include <type_traits>

#include "quenril/matrix.h"
#include "quenril/settings.h"
#include "quenril/transf.h"
#include "quenril/vector.h"
#include "settings/constants.h"
#include "vector/lanes.h"

namespace quenril {

// The number of coordinates of a value type: 3 for the 3D positions and vectors, 2 for those of the plane.
template <class T>
constexpr unsigned int kDimension = sizeof(T) / sizeof(double);

// Element access of the 3D and 2D types: m_x, m_y, and the last coordinate for every other index; an index beyond
// the last first reports the type's message.
template <class T>
inline auto& Element(T& v, unsigned int i, const char* outOfRangeMessage) {
  static_assert(kDimension<T> == 2 || kDimension<T> == 3, "a 3D or 2D value");
  if (i >= kDimension<T>) Gassert_debug(outOfRangeMessage);
  if constexpr (kDimension<T> == 2) {
    return i == 0 ? v.m_x : v.m_y;
  } else {
    return i == 0 ? v.m_x : i == 1 ? v.m_y : v.m_z;
  }
}

// f applied to each coordinate of a 3D or 2D value.
template <class T, class F>
inline T ComponentWise(const T& v, F f) {
  if constexpr (kDimension<T> == 2) {
    return {f(v.m_x), f(v.m_y)};
  } else {
    return {f(v.m_x), f(v.m_y), f(v.m_z)};
  }
}

// The division of a 3D or 2D vector by d. A |d| below DBL_EPSILON (strict) is reported and gives +1e30 for every
// component of the dividend that is > 0 and -1e30 for every other (zero included); otherwise each component is
// divided by d (not multiplied by its reciprocal).
template <class V>
inline V Quotient(const V& v, double d, const char* zeroDivisorMessage) {
  if (std::fabs(d) < kZeroDivisor) {
    Gassert_debug(zeroDivisorMessage);
    return ComponentWise(v, [](double c) { return c > 0.0 ? kNullCoordinate : -kNullCoordinate; });
  }
  return ComponentWise(v, [d](double c) { return c / d; });
}

// The free vector of a value's dimension: GVector in 3D, GVector2d in the plane.
template <class T>
using VectorOf = std::conditional_t<kDimension<T> == 2, GVector2d, GVector>;

template <class A, class B>
constexpr bool kSameDimension = kDimension<A> == kDimension<B>;

// The elementary arithmetic below serves both dimensions: the 2D formulas are the 3D ones without their z terms.

template <class A, class B>
inline VectorOf<A> Sum(const A& a, const B& b) {
  static_assert(kSameDimension<A, B>, "operands of one dimension");
  if constexpr (kDimension<A> == 2) {
    return {a.m_x + b.m_x, a.m_y + b.m_y};
  } else {
    return {a.m_x + b.m_x, a.m_y + b.m_y, a.m_z + b.m_z};
  }
}

// a - b.
template <class A, class B>
inline VectorOf<A> Difference(const A& a, const B& b) {
  static_assert(kSameDimension<A, B>, "operands of one dimension");
  if constexpr (kDimension<A> == 2) {
    return {a.m_x - b.m_x, a.m_y - b.m_y};
  } else {
    return {a.m_x - b.m_x, a.m_y - b.m_y, a.m_z - b.m_z};
  }
}

// The position p + v.
template <class P, class V>
inline P Translated(const P& p, const V& v) {
  static_assert(kSameDimension<P, V>, "operands of one dimension");
  if constexpr (kDimension<P> == 2) {
    return {p.m_x + v.m_x, p.m_y + v.m_y};
  } else {
    return {p.m_x + v.m_x, p.m_y + v.m_y, p.m_z + v.m_z};
  }
}

// s * a.
template <class A>
inline VectorOf<A> Scaled(double s, const A& a) {
  if constexpr (kDimension<A> == 2) {
    return {s * a.m_x, s * a.m_y};
  } else {
    return {s * a.m_x, s * a.m_y, s * a.m_z};
  }
}

template <class A>
inline VectorOf<A> Negated(const A& a) {
  if constexpr (kDimension<A> == 2) {
    return {-a.m_x, -a.m_y};
  } else {
    return {-a.m_x, -a.m_y, -a.m_z};
  }
}

// a . b. (In the plane a.y*b.y + a.x*b.x gives the same bits: a sum of two terms does not depend on their order.)
template <class A, class B>
inline double Dot(const A& a, const B& b) {
  static_assert(kSameDimension<A, B>, "operands of one dimension");
  if constexpr (kDimension<A> == 2) {
    return a.m_x * b.m_x + a.m_y * b.m_y;
  } else {
    return a.m_x * b.m_x + a.m_y * b.m_y + a.m_z * b.m_z;
  }
}

template <class A>
inline double SquaredLength(const A& a) {
  return Dot(a, a);
}

template <class A>
inline double Length(const A& a) {
  return std::sqrt(SquaredLength(a));
}

// The cross product of 3D space. (The plane's is a scalar, Cross2d.)
template <class A, class B>
inline GVector Cross(const A& a, const B& b) {
  return {a.m_y * b.m_z - a.m_z * b.m_y, a.m_z * b.m_x - a.m_x * b.m_z, a.m_x * b.m_y - a.m_y * b.m_x};
}

// GUnitVector::IsNull with the distance tolerance tol already read: every |component| < tol (strict).
inline bool IsNullWithin(const GUnitVector& u, double tol) {
  return std::fabs(u.m_x) < tol && std::fabs(u.m_y) < tol && std::fabs(u.m_z) < tol;
}

// BuildUnitVector or BuildUnitVector2d of the components, with its message for a too short input.
template <class V>
inline auto Normalised(const V& v) {
  if constexpr (kDimension<V> == 2) {
    return BuildUnitVector2d(v.m_x, v.m_y);
  } else {
    return BuildUnitVector(v.m_x, v.m_y, v.m_z);
  }
}

// Both bounds included: every |component| within tol and the squared length within squaredTol (a NaN is within
// no bound). The null tests of GVector and GVector2d.
template <class V>
inline bool IsVectorNullWithin(const V& v, double tol, double squaredTol) {
  bool within = std::fabs(v.m_x) <= tol && std::fabs(v.m_y) <= tol;
  if constexpr (kDimension<V> == 3) within = within && std::fabs(v.m_z) <= tol;
  return within && SquaredLength(v) <= squaredTol;
}

// The equality of two free vectors of either dimension, with the distance tolerance tol: two vectors shorter than
// tol (strict) are equal and one short and one long are not; two longer vectors are equal when their squared
// distance is at most tol^2 (bound included) and they are colinear by the type's own test.
template <class V>
inline int VectorsEqual(const V& v, const V& w, double tol) {
  const double lengthV = Length(v);
  const double lengthW = Length(w);
  if (lengthV < tol) return lengthW < tol ? 1 : 0;
  if (lengthW < tol) return 0;
  if (SquaredLength(Difference(w, v)) <= tol * tol) return v.IsColinear(w);
  return 0;
}

// The first two coordinates of the row product (x, y, z) x M, side by side: (x*M0 + y*M3 + z*M6, x*M1 + y*M4 +
// z*M7); the third is x*M2 + y*M5 + z*M8.
inline Pair RowProductXY(double x, double y, double z, const double* m) {
  return Broadcast(x) * LoadPair(m) + Broadcast(y) * LoadPair(m + 3) + Broadcast(z) * LoadPair(m + 6);
}
inline double RowProductZ(double x, double y, double z, const double* m) { return x * m[2] + y * m[5] + z * m[8]; }

// The row product p x M: x' = x*M0 + y*M3 + z*M6, and so on with columns 1 and 2.
template <class T>
inline T RowProduct(const T& p, const GMatrix& matrix) {
  const Pair xy = RowProductXY(p.m_x, p.m_y, p.m_z, matrix.m_matrix);
  return {xy[0], xy[1], RowProductZ(p.m_x, p.m_y, p.m_z, matrix.m_matrix)};
}

// The column product M x p: x' = M0*x + M1*y + M2*z, and so on with rows 1 and 2.
template <class T>
inline T ColumnProduct(const GMatrix& matrix, const T& p) {
  const double* m = matrix.m_matrix;
  return {m[0] * p.m_x + m[1] * p.m_y + m[2] * p.m_z, m[3] * p.m_x + m[4] * p.m_y + m[5] * p.m_z,
          m[6] * p.m_x + m[7] * p.m_y + m[8] * p.m_z};
}

// A position mapped by a transformation: m_scaling * (p x m_matrix) + m_translation.
inline GPosition TransformPosition(const GPosition& p, const GTransf& t) {
  const double* m = t.m_matrix.m_matrix;
  const double s = t.m_scaling;
  const Pair xy = Broadcast(s) * RowProductXY(p.m_x, p.m_y, p.m_z, m) + LoadXY(t.m_translation);
  return {xy[0], xy[1], s * RowProductZ(p.m_x, p.m_y, p.m_z, m) + t.m_translation.m_z};
}

// A free vector mapped by a transformation: m_scaling * (v x m_matrix).
inline GVector TransformVector(const GVector& v, const GTransf& t) {
  return Scaled(t.m_scaling, RowProduct(v, t.m_matrix));
}

}  // namespace quenril

#endif
