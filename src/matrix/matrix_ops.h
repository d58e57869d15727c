// Internal helpers of the 3x3 matrix family.
#ifndef QUENRIL_SRC_MATRIX_MATRIX_OPS_H
#define QUENRIL_SRC_MATRIX_MATRIX_OPS_H

#include <cmath>

#include "quenril/matrix.h"

namespace quenril {

constexpr GMatrix kIdentityMatrix = {{1, 0, 0, 0, 1, 0, 0, 0, 1}};

// Every element of a differs from b's by at most bound (a NaN difference is within no bound).
inline bool ElementsWithin(const GMatrix& a, const GMatrix& b, double bound) {
  for (int k = 0; k < 9; ++k)
    if (!(std::fabs(a.m_matrix[k] - b.m_matrix[k]) <= bound)) return false;
  return true;
}

}  // namespace quenril

#endif
