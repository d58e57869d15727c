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

// The column reading G4x4 * p: w = x*m3 + y*m7 + z*m11 + m15, x' = (x*m0 + y*m4 + z*m8 [+ m12]) * (1 / w), ...
template <Translation translation, class T>
inline T ColumnReading(const G4x4& matrix, const T& p, const char* zeroWeightMessage) {
  const double* m = matrix.m_matrix;
  const double x = p.m_x, y = p.m_y, z = p.m_z;
  const double s = HomogeneousScale(x * m[3] + y * m[7] + z * m[11] + m[15], zeroWeightMessage);
  if (translation == Translation::kAdded)
    return {(x * m[0] + y * m[4] + z * m[8] + m[12]) * s, (x * m[1] + y * m[5] + z * m[9] + m[13]) * s,
            (x * m[2] + y * m[6] + z * m[10] + m[14]) * s};
  return {(x * m[0] + y * m[4] + z * m[8]) * s, (x * m[1] + y * m[5] + z * m[9]) * s,
          (x * m[2] + y * m[6] + z * m[10]) * s};
}

// The row reading p * G4x4: w = x*m12 + y*m13 + z*m14 + m15, x' = (x*m0 + y*m1 + z*m2 [+ m3]) * (1 / w), ...
template <Translation translation, class T>
inline T RowReading(const T& p, const G4x4& matrix, const char* zeroWeightMessage) {
  const double* m = matrix.m_matrix;
  const double x = p.m_x, y = p.m_y, z = p.m_z;
  const double s = HomogeneousScale(x * m[12] + y * m[13] + z * m[14] + m[15], zeroWeightMessage);
  if (translation == Translation::kAdded)
    return {(x * m[0] + y * m[1] + z * m[2] + m[3]) * s, (x * m[4] + y * m[5] + z * m[6] + m[7]) * s,
            (x * m[8] + y * m[9] + z * m[10] + m[11]) * s};
  return {(x * m[0] + y * m[1] + z * m[2]) * s, (x * m[4] + y * m[5] + z * m[6]) * s,
          (x * m[8] + y * m[9] + z * m[10]) * s};
}

}  // namespace quenril

#endif
