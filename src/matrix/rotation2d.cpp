// Rotation and reflection matrices of the plane, for row vectors: p x M turns or mirrors p.
#include <cmath>

#include "math/elementary.h"
#include "quenril/matrix.h"
#include "quenril/settings.h"
#include "quenril/vector.h"

GMatrix2d Rotation2d(double angle) {
  double c, s;
  quenril::SinCos(angle, &s, &c);
  return Rotation2d(c, s);
}

// Unlike the 3D rotation, the cosine and sine are normalised (with the normalisation's message for a null pair), so
// that an inexact pair still gives an orthonormal matrix.
GMatrix2d Rotation2d(double c, double s) {
  if (std::fabs(c) > 1.0 || std::fabs(s) > 1.0) Gassert_debug("GMatrix2d: abs(cosine or sine of angle) > 1.0");
  const GUnitVector2d row0 = BuildUnitVector2d(c, s);
  const GUnitVector2d row1 = BuildUnitVector2d(-s, c);
  return BuildMatrix2d(row0, row1, 0);
}

// I - 2 d d^T with d the normalised perpendicular of the mirror line's direction n (the 3D Reflection takes the
// plane's normal itself). A null n gives d = (0, 0) and the identity.
GMatrix2d Reflection2d(const GUnitVector2d& n) {
  const GUnitVector2d d = BuildUnitVector2d(-n.m_y, n.m_x);
  const double a = d.m_x, b = d.m_y;
  return {{1 - (a * 2.0) * a, (a * -2.0) * b, (b * -2.0) * a, 1 - (b * 2.0) * b}};
}
