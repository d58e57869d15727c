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

// The translation that keeps p fixed under the matrix: p - p x M.
inline GVector FixedPointTranslation(const GPosition& p, const GMatrix& m) { return Difference(p, RowProduct(p, m)); }

}  // namespace quenril

#endif
