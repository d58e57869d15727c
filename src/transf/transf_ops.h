// Internal helpers of the transformation family.
#ifndef QUENRIL_SRC_TRANSF_TRANSF_OPS_H
#define QUENRIL_SRC_TRANSF_TRANSF_OPS_H

#include <cmath>

#include "matrix/matrix_ops.h"
#include "quenril/settings.h"
#include "quenril/transf.h"
#include "settings/constants.h"
#include "vector/vector2d_ops.h"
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

// The inverse of a transformation of either dimension, exact for an orthonormal matrix: the transposed matrix, the
// reciprocal scale factor s' and the translation ((-t) x M^T) s' that undoes t's. A |m_scaling| below DBL_EPSILON
// (strict) reports "GTransf: m_scaling is 0.0", in both dimensions, and takes 1e30 as s'. The flags are copied.
template <class T>
inline T InverseOf(const T& t) {
  T inverse = t;
  inverse.m_matrix = t.m_matrix.Transpose();
  if (std::fabs(t.m_scaling) < kZeroDivisor) {
    Gassert_debug("GTransf: m_scaling is 0.0");
    inverse.m_scaling = kHugeReciprocal;
  } else {
    inverse.m_scaling = 1.0 / t.m_scaling;
  }
  inverse.m_translation = Scaled(inverse.m_scaling, RowProduct(Negated(t.m_translation), inverse.m_matrix));
  return inverse;
}

// The translation that keeps p fixed under the matrix: p - p x M.
inline GVector FixedPointTranslation(const GPosition& p, const GMatrix& m) { return Difference(p, RowProduct(p, m)); }

}  // namespace quenril

#endif
