// Internal helpers of the 2D transformation family.
#ifndef QUENRIL_SRC_TRANSF_TRANSF2D_OPS_H
#define QUENRIL_SRC_TRANSF_TRANSF2D_OPS_H

#include <cmath>

#include "math/elementary.h"
#include "matrix/matrix_ops.h"
#include "quenril/transf.h"
#include "settings/constants.h"
#include "transf/transf_ops.h"
#include "vector/vector2d_ops.h"

namespace quenril {

constexpr GTransf2d kIdentityTransf2d = {kIdentityMatrix2d, {0, 0}, 1.0, 0, 0, 0};
constexpr GTransf2d kNullTransf2d = {};

// The translation that keeps p fixed under the matrix: p - p x M.
inline GVector2d FixedPointTranslation(const GPosition2d& p, const GMatrix2d& m) {
  return Difference(p, RowProduct(p, m));
}

// GiveRotAngle with the relative tolerance r already read: a = atan2(M01, M00); 0 when |a| < r (strict), a + 2 pi
// when a < 0, else a. The result lies in [0, 2 pi); a NaN element gives NaN. A negative angle smaller than half a unit
// in the last place of 2 pi (which only a relative tolerance that small lets through) would round to 2 pi itself,
// outside the range: it gives the double just below 2 pi, which still counts as a rotation.
inline double RotationAngle(const GMatrix2d& matrix, double r) {
  const double a = quenril::Atan2(matrix.m_matrix[1], matrix.m_matrix[0]);
  if (std::fabs(a) < r) return 0.0;
  if (a >= 0.0) return a;
  const double turned = a + kTwoPi;
  return turned < kTwoPi ? turned : kLargestAngleBelowTwoPi;
}

}  // namespace quenril

#endif
