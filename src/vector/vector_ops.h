// The kernel's own 3D arithmetic, which the public interface does not export. Each function accepts any of the
// three-double types (GPosition, GVector, GUnitVector) and evaluates its formula in the order written, so that
// callers get the same bits as the formulas of their operations.
#ifndef QUENRIL_SRC_VECTOR_VECTOR_OPS_H
#define QUENRIL_SRC_VECTOR_VECTOR_OPS_H

#include <cmath>

#include "quenril/matrix.h"
#include "quenril/settings.h"
#include "quenril/transf.h"
#include "quenril/vector.h"
#include "vector/lanes.h"

namespace quenril {

// Element access of the three-double types: m_x, m_y, and m_z for every other index; an index of 3 or more first
// reports the type's message.
template <class T>
inline auto& Element(T& v, unsigned int i, const char* outOfRangeMessage) {
  if (i >= 3) Gassert_debug(outOfRangeMessage);
  return i == 0 ? v.m_x : i == 1 ? v.m_y : v.m_z;
}

template <class A, class B>
inline GVector Sum(const A& a, const B& b) {
  return {a.m_x + b.m_x, a.m_y + b.m_y, a.m_z + b.m_z};
}

// a - b.
template <class A, class B>
inline GVector Difference(const A& a, const B& b) {
  return {a.m_x - b.m_x, a.m_y - b.m_y, a.m_z - b.m_z};
}

// The position p + v.
template <class V>
inline GPosition Translated(const GPosition& p, const V& v) {
  return {p.m_x + v.m_x, p.m_y + v.m_y, p.m_z + v.m_z};
}

// s * a.
template <class A>
inline GVector Scaled(double s, const A& a) {
  return {s * a.m_x, s * a.m_y, s * a.m_z};
}

template <class A>
inline GVector Negated(const A& a) {
  return {-a.m_x, -a.m_y, -a.m_z};
}

template <class A, class B>
inline double Dot(const A& a, const B& b) {
  return a.m_x * b.m_x + a.m_y * b.m_y + a.m_z * b.m_z;
}

template <class A, class B>
inline GVector Cross(const A& a, const B& b) {
  return {a.m_y * b.m_z - a.m_z * b.m_y, a.m_z * b.m_x - a.m_x * b.m_z, a.m_x * b.m_y - a.m_y * b.m_x};
}

template <class A>
inline double SquaredLength(const A& a) {
  return a.m_x * a.m_x + a.m_y * a.m_y + a.m_z * a.m_z;
}

template <class A>
inline double Length(const A& a) {
  return std::sqrt(SquaredLength(a));
}

// GUnitVector::IsNull with the distance tolerance tol already read: every |component| < tol (strict).
inline bool IsNullWithin(const GUnitVector& u, double tol) {
  return std::fabs(u.m_x) < tol && std::fabs(u.m_y) < tol && std::fabs(u.m_z) < tol;
}

// BuildUnitVector of the three components, with its message for a too short input.
template <class V>
inline GUnitVector Normalised(const V& v) {
  return BuildUnitVector(v.m_x, v.m_y, v.m_z);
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
