// Rotation and reflection matrices, for row vectors: p x M turns or mirrors p.
#include <cmath>

#include "math/elementary.h"
#include "quenril/matrix.h"
#include "quenril/settings.h"

GMatrix Rotation(double angle, const GUnitVector& axis) {
  double c, s;
  quenril::SinCos(angle, &s, &c);
  return Rotation(c, s, axis);
}

// The transpose of the usual column-vector rotation matrix; the axis is used as given.
GMatrix Rotation(double c, double s, const GUnitVector& axis) {
  if (std::fabs(c) > 1.0 || std::fabs(s) > 1.0) Gassert_debug("GMatrix: abs(cosine or sine of angle) > 1.0");
  const double x = axis.m_x, y = axis.m_y, z = axis.m_z;
  const double t = 1.0 - c;
  return {{x * (x * t) + c, x * (y * t) + z * s, x * (z * t) - y * s,  //
           y * (x * t) - z * s, y * (y * t) + c, y * (z * t) + x * s,  //
           z * (x * t) + y * s, z * (y * t) - x * s, z * (z * t) + c}};
}

// I - 2 n n^T, element (i, j) = identity(i, j) - n_j * (n_i * 2.0); n is used as given.
GMatrix Reflection(const GUnitVector& normal) {
  const double n[3] = {normal.m_x, normal.m_y, normal.m_z};
  GMatrix m;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) m.m_matrix[3 * i + j] = (i == j ? 1.0 : 0.0) - n[j] * (n[i] * 2.0);
  return m;
}
