// The builders of G4x4: from sixteen numbers, scalings, translations, rotations, reflections and frames.
#include <cmath>

#include "math/elementary.h"
#include "quenril/settings.h"
#include "quenril/transf.h"
#include "settings/tolerances.h"
#include "vector/validity.h"

using namespace quenril;

namespace {

// The diagonal matrix (sx, sy, sz, 1).
G4x4 Diagonal(double sx, double sy, double sz) { return {{sx, 0, 0, 0, 0, sy, 0, 0, 0, 0, sz, 0, 0, 0, 0, 1}}; }

// The scaling about p: p.x (1 - sx), p.y (1 - sy), p.z (1 - sz) keep p fixed.
G4x4 DiagonalAbout(double sx, double sy, double sz, const GPosition& p) {
  G4x4 m = Diagonal(sx, sy, sz);
  m.m_matrix[12] = p.m_x * (1 - sx);
  m.m_matrix[13] = p.m_y * (1 - sy);
  m.m_matrix[14] = p.m_z * (1 - sz);
  return m;
}

// Cosine and sine of one angle: |c^2 + s^2 - 1| within the relative tolerance, bound included; a NaN is not.
bool IsCosineAndSine(double c, double s) { return std::fabs(c * c + s * s - 1) <= RelativeTolerance(); }

// The rotation given by cosine and sine, or the status 2 and the message with result untouched.
template <class... AboutPosition>
void RotateByCosineAndSine(double c, double s, const GUnitVector& axis, G4x4& result, long* status,
                           const AboutPosition&... p) {
  *status = 0;
  if (!IsCosineAndSine(c, s)) {
    Gassert_debug("u4x4: rotation cosine and sine invalid\n");
    *status = 2;
    return;
  }
  result = RotateTransf(c, s, axis, p...);
}

}  // namespace

G4x4 Build4x4(const double* values) {
  G4x4 m;
  for (int k = 0; k < 16; ++k) m.m_matrix[k] = values[k];
  return m;
}

void Scale4x4(double s, G4x4& result, long* status) {
  *status = 0;
  result = Diagonal(s, s, s);
}

void Scale4x4(double s, const GPosition& p, G4x4& result, long* status) {
  *status = 0;
  result = DiagonalAbout(s, s, s, p);
}

void Scale4x4(double sx, double sy, double sz, G4x4& result, long* status) {
  *status = 0;
  result = Diagonal(sx, sy, sz);
}

void Scale4x4(double sx, double sy, double sz, const GPosition& p, G4x4& result, long* status) {
  *status = 0;
  result = DiagonalAbout(sx, sy, sz, p);
}

void Translate4x4(const GVector& v, G4x4& result, long* status) {
  *status = 0;
  result = Diagonal(1, 1, 1);
  result.m_matrix[12] = v.m_x;
  result.m_matrix[13] = v.m_y;
  result.m_matrix[14] = v.m_z;
}

// The rotations and reflections assert their unit vector before anything else, once per call.
void Rotate4x4(double angle, const GUnitVector& axis, G4x4& result, long* status) {
  AssertUnitVector(axis);
  *status = 0;
  result = RotateTransf(angle, axis);
}

void Rotate4x4(double angle, const GUnitVector& axis, const GPosition& p, G4x4& result, long* status) {
  AssertUnitVector(axis);
  double c, s;
  quenril::SinCos(angle, &s, &c);
  RotateByCosineAndSine(c, s, axis, result, status, p);
}

void Rotate4x4(double cosine, double sine, const GUnitVector& axis, G4x4& result, long* status) {
  AssertUnitVector(axis);
  RotateByCosineAndSine(cosine, sine, axis, result, status);
}

void Rotate4x4(double cosine, double sine, const GUnitVector& axis, const GPosition& p, G4x4& result, long* status) {
  AssertUnitVector(axis);
  RotateByCosineAndSine(cosine, sine, axis, result, status, p);
}

void Reflect4x4(const GUnitVector& normal, G4x4& result, long* status) {
  AssertUnitVector(normal);
  *status = 0;
  result = ReflectTransf(normal);
}

void Reflect4x4(const GUnitVector& normal, const GPosition& p, G4x4& result, long* status) {
  AssertUnitVector(normal);
  *status = 0;
  result = ReflectTransf(normal, p);
}

// The y axis is taken as a free vector, so that it is normalised before the test (a null one is colinear).
void Coordinate4x4(const GPosition& origin, const GUnitVector& xAxis, const GUnitVector& yAxis, G4x4& result,
                   long* status) {
  *status = 0;
  if (xAxis.IsColinear(GVector(yAxis))) {
    Gassert_debug("u4x4: new axis vectors are collinear\n");
    *status = 2;
    return;
  }
  result = CoordinateTransf(origin, xAxis, yAxis);
}
