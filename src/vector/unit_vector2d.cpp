// GUnitVector2d: the plane's normalisation rule in its two forms, the perpendicular, and the mappings.
#include <cfloat>
#include <cmath>

#include "quenril/settings.h"
#include "quenril/vector.h"
#include "settings/constants.h"
#include "vector/long_vectors.h"
#include "vector/vector2d_ops.h"

using namespace quenril;

namespace {

constexpr const char* kNullUnitVectorMessage = "GUnitVector2d: tried to create a NULL unit vector";

// The rare ways of the normalisation, out of line so that the common one stays short: a vector too long for its
// squared length is scaled first (long_vectors.h), a null length gives (0, 0) and false after the message, and a
// NaN takes the rule as it stands.
template <class IsNullLength>
[[gnu::noinline]] bool NormaliseRarely(double x, double y, double q, IsNullLength isNullLength, GUnitVector2d& result) {
  double c[2] = {x, y};
  double length = std::sqrt(q);
  double scaledLength = length;
  int exponent;
  ScaleLongVector(q, c, length, scaledLength, exponent);
  if (isNullLength(length)) {
    Gassert_debug(kNullUnitVectorMessage);
    result = {0.0, 0.0};
    return false;
  }
  const double r = 1.0 / scaledLength;
  result = {r * c[0], r * c[1]};
  return true;
}

// The normalisation with a given unit window [windowLow, windowHigh] (bounds included: the input comes back
// unchanged, bit for bit) and a null test on the length. A finite squared length whose root is not null is
// multiplied by the reciprocal of that root: one reciprocal and two products, not two divisions. Everything else
// takes the rare ways, with the same bits.
template <class IsNullLength>
inline bool Normalise(double x, double y, double windowLow, double windowHigh, IsNullLength isNullLength,
                      GUnitVector2d& result) {
  const double q = x * x + y * y;
  if (windowLow <= q && q <= windowHigh) {
    result = {x, y};
    return true;
  }
  const double length = std::sqrt(q);
  if (q <= DBL_MAX && !isNullLength(length)) {
    const double r = 1.0 / length;
    result = {r * x, r * y};
    return true;
  }
  return NormaliseRarely(x, y, q, isNullLength, result);
}

}  // namespace

// The 3D rule: the window 1 -+ 50 eps and a length of at most 50 eps is null.
GUnitVector2d BuildUnitVector2d(double x, double y) {
  GUnitVector2d result;
  const auto isNullLength = [](double length) { return length <= kNullLength; };
  Normalise(x, y, kUnitWindowLow, kUnitWindowHigh, isNullLength, result);
  return result;
}

// Unlike the form above and the 3D form: the window is only 1 -+ eps, and the null test is strict, so a length
// equal to tol is normalised. A zero length is null whatever tol is (tol = 0 included): the reciprocal of 0 would
// give NaN components.
GUnitVector2d BuildUnitVector2d(double x, double y, double tol, long* status) {
  *status = 0;
  GUnitVector2d result;
  const auto isNullLength = [tol](double length) { return tol > length || length == 0.0; };
  if (!Normalise(x, y, kNarrowUnitWindowLow, kNarrowUnitWindowHigh, isNullLength, result)) *status = 2;
  return result;
}

GUnitVector2d BuildUnitVector2d(const GPosition2d& a, const GPosition2d& b) {
  return BuildUnitVector2d(b.m_x - a.m_x, b.m_y - a.m_y);
}

GUnitVector2d GetPerpVector2d(const GUnitVector2d& u) { return BuildUnitVector2d(-u.m_y, u.m_x); }

GUnitVector2d::operator GVector2d() const { return {m_x, m_y}; }

GUnitVector2d operator*(const GUnitVector2d& u, const GMatrix2d& m) { return Normalised(RowProduct(u, m)); }
GUnitVector2d operator*(const GMatrix2d& m, const GUnitVector2d& u) { return Normalised(ColumnProduct(m, u)); }

// Neither the translation nor the scale factor acts on a direction.
GUnitVector2d operator*(const GUnitVector2d& u, const GTransf2d& t) {
  if (t.m_hasShear) Gassert_debug("GUnitVector2d: transformation has Shear");
  return Normalised(RowProduct(u, t.m_matrix));
}

GUnitVector2d& GUnitVector2d::operator*=(const GMatrix2d& m) { return *this = *this * m; }
GUnitVector2d& GUnitVector2d::operator*=(const GTransf2d& t) { return *this = *this * t; }
GUnitVector2d& GUnitVector2d::operator+=(const GVector2d& v) { return *this = Normalised(Sum(*this, v)); }
GUnitVector2d& GUnitVector2d::operator-=(const GVector2d& v) { return *this = Normalised(Difference(*this, v)); }
