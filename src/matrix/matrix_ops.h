// Internal helpers of the 3x3 matrix family.
#ifndef QUENRIL_SRC_MATRIX_MATRIX_OPS_H
#define QUENRIL_SRC_MATRIX_MATRIX_OPS_H

#include <cmath>

#include "quenril/matrix.h"
#include "vector/vector_ops.h"

namespace quenril {

constexpr GMatrix kIdentityMatrix = {{1, 0, 0, 0, 1, 0, 0, 0, 1}};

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

// Every element of a differs from b's by at most bound (a NaN difference is within no bound).
inline bool ElementsWithin(const GMatrix& a, const GMatrix& b, double bound) {
  for (int k = 0; k < 9; ++k)
    if (!(std::fabs(a.m_matrix[k] - b.m_matrix[k]) <= bound)) return false;
  return true;
}

}  // namespace quenril

#endif
