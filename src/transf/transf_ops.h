// Internal helpers of the transformation family.
#ifndef QUENRIL_SRC_TRANSF_TRANSF_OPS_H
#define QUENRIL_SRC_TRANSF_TRANSF_OPS_H

#include "matrix/matrix_ops.h"
#include "quenril/transf.h"
#include "vector/vector_ops.h"

namespace quenril {

constexpr GTransf kIdentityTransf = {kIdentityMatrix, {0, 0, 0}, 1.0, 0, 0, 0};
constexpr GTransf kNullTransf = {};

// A flag counts as set when it is not 0.
inline bool IsSet(unsigned char flag) { return flag != 0; }

// A transformation of either dimension from its fields, each flag stored as its low 8 bits: BuildTransf,
// BuildTransf2d and the geometric builders.
template <class T, class M, class V>
inline T TransfOf(const M& matrix, const V& translation, double scaling, int rotation, int reflection, int shear) {
  return {matrix,
          translation,
          scaling,
          static_cast<unsigned char>(rotation),
          static_cast<unsigned char>(reflection),
          static_cast<unsigned char>(shear)};
}

// The translation that keeps p fixed under the matrix: p - p x M.
inline GVector FixedPointTranslation(const GPosition& p, const GMatrix& m) { return Difference(p, RowProduct(p, m)); }

}  // namespace quenril

#endif
