// Mapping of a three-double value by a 4x4 homogeneous matrix, shared by positions, vectors and unit vectors.
#ifndef QUENRIL_SRC_VECTOR_HOMOGENEOUS_MAPPING_H
#define QUENRIL_SRC_VECTOR_HOMOGENEOUS_MAPPING_H

#include <cmath>

#include "quenril/settings.h"
#include "quenril/transf.h"
#include "settings/constants.h"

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

// Maps (x, y, z, 1) by the sixteen elements, where element(out, in) = m[in * kInStride + out * kOutStride] weighs
// input coordinate `in` (3: the homogeneous 1) in output coordinate `out` (3: the weight w):
// x' = (x * element(0, 0) + y * element(0, 1) + z * element(0, 2) [+ element(0, 3)]) * (1 / w), and so on.
template <int kInStride, int kOutStride, Translation translation, class T>
inline T HomogeneousProduct(const G4x4& matrix, const T& p, const char* zeroWeightMessage) {
  const double* m = matrix.m_matrix;
  const auto element = [m](int out, int in) { return m[in * kInStride + out * kOutStride]; };
  const auto numerator = [&](int out) {
    const double linear = p.m_x * element(out, 0) + p.m_y * element(out, 1) + p.m_z * element(out, 2);
    return translation == Translation::kAdded ? linear + element(out, 3) : linear;
  };
  const double w = p.m_x * element(3, 0) + p.m_y * element(3, 1) + p.m_z * element(3, 2) + element(3, 3);
  const double s = HomogeneousScale(w, zeroWeightMessage);
  return {numerator(0) * s, numerator(1) * s, numerator(2) * s};
}

// The column reading G4x4 * p: w = x*m3 + y*m7 + z*m11 + m15, x' = (x*m0 + y*m4 + z*m8 [+ m12]) / w, ...
template <Translation translation, class T>
inline T ColumnReading(const G4x4& matrix, const T& p, const char* zeroWeightMessage) {
  return HomogeneousProduct<4, 1, translation>(matrix, p, zeroWeightMessage);
}

// The row reading p * G4x4: w = x*m12 + y*m13 + z*m14 + m15, x' = (x*m0 + y*m1 + z*m2 [+ m3]) / w, ...
template <Translation translation, class T>
inline T RowReading(const T& p, const G4x4& matrix, const char* zeroWeightMessage) {
  return HomogeneousProduct<1, 4, translation>(matrix, p, zeroWeightMessage);
}

}  // namespace quenril

#endif
