// Mapping by a 4x4 homogeneous matrix, shared by the 3D positions, vectors and unit vectors and the 2D positions.
#ifndef QUENRIL_SRC_VECTOR_HOMOGENEOUS_MAPPING_H
#define QUENRIL_SRC_VECTOR_HOMOGENEOUS_MAPPING_H

#include <cmath>

#include "quenril/settings.h"
#include "quenril/transf.h"
#include "settings/constants.h"
#include "vector/vector_ops.h"

namespace quenril {

// 1 / w, or 1e30 after reporting the message when |w| < DBL_EPSILON (strict).
inline double HomogeneousScale(double w, const char* zeroWeightMessage) {
  if (std::fabs(w) < kZeroDivisor) {
    Gassert_debug(zeroWeightMessage);
    return kHugeReciprocal;
  }
  return 1.0 / w;
}

enum class Translation { kAdded, kOmitted };

// Maps (x, y, z, 1), or (x, y, 1) for a 2D value (its z is 0 and takes no terms), by the sixteen elements, where
// element(out, in) = m[in * kInStride + out * kOutStride] weighs input coordinate `in` (3: the homogeneous 1) in
// output coordinate `out` (3: the weight w): x' = (x * element(0, 0) + y * element(0, 1) [+ z * element(0, 2)]
// [+ element(0, 3)]) * (1 / w), and so on.
template <int kInStride, int kOutStride, Translation translation, class T>
inline T HomogeneousProduct(const G4x4& matrix, const T& p, const char* zeroWeightMessage) {
  constexpr bool kPlane = kDimension<T> == 2;
  const double* m = matrix.m_matrix;
  const auto element = [m](int out, int in) { return m[in * kInStride + out * kOutStride]; };
  const auto linear = [&](int out) {
    if constexpr (kPlane) {
      return p.m_x * element(out, 0) + p.m_y * element(out, 1);
    } else {
      return p.m_x * element(out, 0) + p.m_y * element(out, 1) + p.m_z * element(out, 2);
    }
  };
  const auto numerator = [&](int out) {
    return translation == Translation::kAdded ? linear(out) + element(out, 3) : linear(out);
  };
  const double w = linear(3) + element(3, 3);
  const double s = HomogeneousScale(w, zeroWeightMessage);
  if constexpr (kPlane) {
    return {numerator(0) * s, numerator(1) * s};
  } else {
    return {numerator(0) * s, numerator(1) * s, numerator(2) * s};
  }
}

// The column reading G4x4 * p: w = x*m3 + y*m7 [+ z*m11] + m15, x' = (x*m0 + y*m4 [+ z*m8] [+ m12]) / w, ...
template <Translation translation, class T>
inline T ColumnReading(const G4x4& matrix, const T& p, const char* zeroWeightMessage) {
  return HomogeneousProduct<4, 1, translation>(matrix, p, zeroWeightMessage);
}

// The row reading p * G4x4: w = x*m12 + y*m13 [+ z*m14] + m15, x' = (x*m0 + y*m1 [+ z*m2] [+ m3]) / w, ...
template <Translation translation, class T>
inline T RowReading(const T& p, const G4x4& matrix, const char* zeroWeightMessage) {
  return HomogeneousProduct<1, 4, translation>(matrix, p, zeroWeightMessage);
}

}  // namespace quenril

#endif
