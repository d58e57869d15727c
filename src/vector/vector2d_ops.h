// The kernel's own arithmetic of the plane that has no 3D form: the scalar cross product, and the products with a
// 2x2 matrix and a 2D transformation. (Sums, differences, scaling, dot products, lengths and normalisation serve
// both dimensions and are in vector_ops.h.) Each function accepts any of the two-double types (GPosition2d,
// GVector2d, GUnitVector2d) and evaluates its formula in the order written.
#ifndef QUENRIL_SRC_VECTOR_VECTOR2D_OPS_H
#define QUENRIL_SRC_VECTOR_VECTOR2D_OPS_H

#include "quenril/matrix.h"
#include "quenril/transf.h"
#include "quenril/vector.h"
#include "vector/lanes.h"
#include "vector/vector_ops.h"

namespace quenril {

// The scalar cross product a x b = a.x*b.y - a.y*b.x: positive when b lies counter-clockwise of a. (b.y*a.x -
// b.x*a.y gives the same bits: each product is the same either way round.)
template <class A, class B>
inline double Cross2d(const A& a, const B& b) {
  static_assert(kDimension<A> == 2 && kDimension<B> == 2, "2D operands");
  return a.m_x * b.m_y - a.m_y * b.m_x;
}

// The row product (x, y) x M = (x*M0 + y*M2, x*M1 + y*M3), both coordinates side by side.
inline Pair RowProductXY(double x, double y, const double* m) {
  return Broadcast(x) * LoadPair(m) + Broadcast(y) * LoadPair(m + 2);
}

// The row product p x M.
template <class T>
inline T RowProduct(const T& p, const GMatrix2d& matrix) {
  const Pair xy = RowProductXY(p.m_x, p.m_y, matrix.m_matrix);
  return {xy[0], xy[1]};
}

// The column product M x p = (M0*x + M1*y, M2*x + M3*y).
template <class T>
inline T ColumnProduct(const GMatrix2d& matrix, const T& p) {
  const double* m = matrix.m_matrix;
  return {m[0] * p.m_x + m[1] * p.m_y, m[2] * p.m_x + m[3] * p.m_y};
}

// A position mapped by a transformation: m_scaling * (p x m_matrix) + m_translation.
inline GPosition2d TransformPosition(const GPosition2d& p, const GTransf2d& t) {
  const Pair xy = Broadcast(t.m_scaling) * RowProductXY(p.m_x, p.m_y, t.m_matrix.m_matrix) + LoadXY(t.m_translation);
  return {xy[0], xy[1]};
}

// A free vector mapped by a transformation: m_scaling * (v x m_matrix).
inline GVector2d TransformVector(const GVector2d& v, const GTransf2d& t) {
  return Scaled(t.m_scaling, RowProduct(v, t.m_matrix));
}

}  // namespace quenril

#endif
