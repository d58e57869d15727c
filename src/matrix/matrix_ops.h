// Internal helpers of the 3x3 and 2x2 matrix families. Where the two follow one rule, one template serves both
// (kOrder tells them apart).
#ifndef QUENRIL_SRC_MATRIX_MATRIX_OPS_H
#define QUENRIL_SRC_MATRIX_MATRIX_OPS_H

#include <cmath>

#include "quenril/matrix.h"
#include "settings/constants.h"
#include "vector/vector2d_ops.h"
#include "vector/vector_ops.h"

namespace quenril {

constexpr GMatrix kIdentityMatrix = {{1, 0, 0, 0, 1, 0, 0, 0, 1}};
constexpr GMatrix2d kIdentityMatrix2d = {{1, 0, 0, 1}};

// 3 for a GMatrix, 2 for a GMatrix2d: element (i, j) is m_matrix[kOrder * i + j].
template <class M>
constexpr int kOrder = sizeof(M::m_matrix) == 9 * sizeof(double) ? 3 : 2;

// The product a * b: element (i, j) is a(i,0) b(0,j) + a(i,1) b(1,j) + a(i,2) b(2,j), summed in this order. Inline,
// so that composition and orthogonalisation build it in place; written straight into product, which must not be a
// or b.
inline void MultiplyInto(const GMatrix& a, const GMatrix& b, GMatrix& product) {
  const double* x = a.m_matrix;
  const double* y = b.m_matrix;
  for (int i = 0; i < 3; ++i) {  // row i of a times b
    StorePair(product.m_matrix + 3 * i, RowProductXY(x[3 * i], x[3 * i + 1], x[3 * i + 2], y));
    product.m_matrix[3 * i + 2] = RowProductZ(x[3 * i], x[3 * i + 1], x[3 * i + 2], y);
  }
}

inline GMatrix Product(const GMatrix& a, const GMatrix& b) {
  GMatrix product;
  MultiplyInto(a, b, product);
  return product;
}

// The product a * b of 2x2 matrices: element (i, j) is a(i,0) b(0,j) + a(i,1) b(1,j).
inline GMatrix2d Product(const GMatrix2d& a, const GMatrix2d& b) {
  const double* x = a.m_matrix;
  const double* y = b.m_matrix;
  const Pair row0 = RowProductXY(x[0], x[1], y);
  const Pair row1 = RowProductXY(x[2], x[3], y);
  return {{row0[0], row0[1], row1[0], row1[1]}};
}

// Every element of a differs from b's by at most bound (a NaN difference is within no bound).
template <class M>
inline bool ElementsWithin(const M& a, const M& b, double bound) {
  for (int k = 0; k < kOrder<M> * kOrder<M>; ++k)
    if (!(std::fabs(a.m_matrix[k] - b.m_matrix[k]) <= bound)) return false;
  return true;
}

// The dot product of rows i and j, summed from the first column on.
template <class M>
inline double RowDot(const M& matrix, int i, int j) {
  constexpr int n = kOrder<M>;
  const double* m = matrix.m_matrix;
  double dot = m[n * i] * m[n * j];
  for (int k = 1; k < n; ++k) dot += m[n * i + k] * m[n * j + k];
  return dot;
}

// The orthonormality test of IsEuclidean, with r the relative tolerance: every squared row length within 2 r of 1,
// then every pair of rows (in the order 01, 02, 12) with a dot product within r of 0; bounds included, a NaN passes
// neither. A reflection passes as well as a rotation.
template <class M>
inline bool RowsOrthonormal(const M& m, double r) {
  constexpr int n = kOrder<M>;
  for (int i = 0; i < n; ++i)
    if (!(std::fabs(1.0 - RowDot(m, i, i)) <= 2 * r)) return false;
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j)
      if (!(std::fabs(RowDot(m, i, j)) <= r)) return false;
  return true;
}

// One step of the polar iteration towards the nearest orthogonal matrix, out = M K + M with the symmetric
// K = (I - M^T M) / 2 built from the lower triangle of M^T M: M (3 I - M^T M) / 2, every row and column corrected at
// once. A matrix whose M^T M is the identity within 1e-14 element by element is already orthogonal and is copied.
// in and out may be the same matrix.
template <class M>
inline void PolarStep(const M& in, M& out, const M& identity) {
  constexpr int n = kOrder<M>;
  const M m = in;
  const M p = Product(m.Transpose(), m);
  if (ElementsWithin(p, identity, kOrthogonalitySettled)) {
    out = m;
    return;
  }
  M k;
  for (int i = 0; i < n; ++i) {
    k.m_matrix[(n + 1) * i] = (1.0 - p.m_matrix[(n + 1) * i]) * 0.5;
    for (int j = 0; j < i; ++j) k.m_matrix[n * i + j] = k.m_matrix[n * j + i] = p.m_matrix[n * i + j] * -0.5;
  }
  const M r = Product(m, k);
  for (int e = 0; e < n * n; ++e) out.m_matrix[e] = r.m_matrix[e] + m.m_matrix[e];
}

}  // namespace quenril

#endif
