// The validity tests of the vector family that other families' operations make on their arguments: the unit
// vector's, and the plane's coordinate test. The exported assertions of every type stand above all families and
// call these for the vector types.
#ifndef QUENRIL_SRC_VECTOR_VALIDITY_H
#define QUENRIL_SRC_VECTOR_VALIDITY_H

#include <cmath>

#include "quenril/settings.h"
#include "quenril/vector.h"
#include "settings/constants.h"
#include "settings/invalid_number.h"

namespace quenril {

// The unit vector's assertion. The squared length inside the unit window is |q - 1| <= 50 * DBL_EPSILON: q - 1 is
// exact wherever it can be that small. A null length is strictly below 50 * DBL_EPSILON here, unlike the
// normalisation's bound.
inline void AssertUnitVector(const GUnitVector& u) {
  if (IsInvalidNumber(u.m_x) || IsInvalidNumber(u.m_y) || IsInvalidNumber(u.m_z)) {
    Gassert_debug("GUnitVector has an invalid coordinate");
    return;
  }
  const double q = u.m_x * u.m_x + u.m_y * u.m_y + u.m_z * u.m_z;
  if (kUnitWindowLow <= q && q <= kUnitWindowHigh) return;
  if (std::sqrt(q) < kNullLength)
    Gassert_debug("GUnitVector: using a NULL unit vector");
  else
    Gassert_debug("GUnitVector: vector is not a unit vector");
}

// The plane's coordinate test: it is evaluated, but its outcome is not reported.
template <class T>
void EvaluatePlaneCoordinates(const T& v) {
  static_cast<void>(IsInvalidNumber(v.m_x));
  static_cast<void>(IsInvalidNumber(v.m_y));
}

}  // namespace quenril

#endif
