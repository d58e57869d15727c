// GUnitVector: the normalisation rule, the perpendicular choice, mappings, direction tests and orthogonalisation.
#include <cfloat>
#include <cmath>

#include "quenril/settings.h"
#include "quenril/vector.h"
#include "settings/constants.h"
#include "settings/tolerances.h"
#include "vector/homogeneous_mapping.h"
#include "vector/long_vectors.h"
#include "vector/vector_ops.h"

using namespace quenril;

namespace {

constexpr const char* kNullUnitVectorMessage = "GUnitVector: tried to create a NULL unit vector";

// The rare ways of the normalisation rule, out of line so that the common one stays short: a vector too long for
// its squared length is scaled first (long_vectors.h), a length at most nullLength gives the null unit vector after
// the message (and sets *isNull, where given), and a NaN takes the rule as it stands.
//
// A zero length is null whatever the null length is: with a negative (or NaN) null length of the caller's, the
// reciprocal of 0 would make the NaN vector and report success.
[[gnu::noinline]] GUnitVector NormaliseRarely(double x, double y, double z, double q, double nullLength, bool* isNull) {
  double c[3] = {x, y, z};
  double length = std::sqrt(q);
  double scaledLength = length;
  int exponent;
  ScaleLongVector(q, c, length, scaledLength, exponent);
  if (length <= nullLength || length == 0) {
    Gassert_debug(kNullUnitVectorMessage);
    if (isNull != nullptr) *isNull = true;
    return {0.0, 0.0, 0.0};
  }
  const double r = 1.0 / scaledLength;
  return {r * c[0], r * c[1], r * c[2]};
}

// The normalisation rule with a given null length. A squared length inside the unit window (bounds included) is
// returned unchanged, so normalising a unit vector again gives it back bit for bit and costs no square root. A finite
// squared length whose root exceeds the null length (and 0) is multiplied by the reciprocal of that root: one
// reciprocal and three products, not three divisions. Everything else takes the rare ways, with the same bits.
inline GUnitVector Normalise(double x, double y, double z, double nullLength, bool* isNull) {
  const double q = x * x + y * y + z * z;
  if (kUnitWindowLow <= q && q <= kUnitWindowHigh) return {x, y, z};
  const double length = std::sqrt(q);
  // A null length of 0 or more already keeps 0 out; only a caller's negative one needs the test of its own.
  if (q <= DBL_MAX && length > nullLength && (nullLength >= 0 || length != 0)) {
    const double r = 1.0 / length;
    return {r * x, r * y, r * z};
  }
  return NormaliseRarely(x, y, z, q, nullLength, isNull);
}

}  // namespace

GUnitVector BuildUnitVector(double x, double y, double z) { return Normalise(x, y, z, kNullLength, nullptr); }

GUnitVector BuildUnitVector(double x, double y, double z, double tol, long* status) {
  *status = 0;
  bool isNull = false;
  const GUnitVector result = Normalise(x, y, z, tol, &isNull);
  if (isNull) *status = 2;
  return result;
}

GUnitVector BuildUnitVector(const GPosition& a, const GPosition& b) {
  return BuildUnitVector(b.m_x - a.m_x, b.m_y - a.m_y, b.m_z - a.m_z);
}

// The axis of the smallest |component| (the lower index on ties) minus its projection on u.
GUnitVector GetPerpVector(const GUnitVector& u) {
  const GUnitVector n = Normalised(u);
  const double c[3] = {n.m_x, n.m_y, n.m_z};
  int k = 0;
  for (int i = 1; i < 3; ++i)
    if (std::fabs(c[k]) > std::fabs(c[i])) k = i;
  double w[3] = {-c[0] * c[k], -c[1] * c[k], -c[2] * c[k]};
  w[k] += 1.0;
  return BuildUnitVector(w[0], w[1], w[2]);
}

GUnitVector::operator GVector() const { return {m_x, m_y, m_z}; }

GUnitVector operator*(const GUnitVector& u, const GMatrix& m) { return Normalised(RowProduct(u, m)); }
GUnitVector operator*(const GMatrix& m, const GUnitVector& u) { return Normalised(ColumnProduct(m, u)); }

// Neither the translation nor the scale factor acts on a direction.
GUnitVector operator*(const GUnitVector& u, const GTransf& t) {
  if (t.m_hasShear) Gassert_debug("GUnitVector: multiplying by trans, trans has Shear");
  return Normalised(RowProduct(u, t.m_matrix));
}

// A unit vector is mapped by the 4x4 matrix as a GVector is, division by w and its message included.
GUnitVector operator*(const GUnitVector& u, const G4x4& m) { return Normalised(GVector(u) * m); }
GUnitVector operator*(const G4x4& m, const GUnitVector& u) { return Normalised(m * GVector(u)); }

GUnitVector& GUnitVector::operator*=(const G4x4& m) { return *this = m * *this; }
GUnitVector& GUnitVector::operator*=(const GMatrix& m) { return *this = *this * m; }
GUnitVector& GUnitVector::operator*=(const GTransf& t) { return *this = *this * t; }
GUnitVector& GUnitVector::operator+=(const GVector& v) { return *this = Normalised(Sum(*this, v)); }
GUnitVector& GUnitVector::operator-=(const GVector& v) { return *this = Normalised(Difference(*this, v)); }

// Distance tolerance, strict, per component.
int GUnitVector::IsNull() const { return IsNullWithin(*this, DistanceTolerance()) ? 1 : 0; }

// Relative tolerance, boundary included.
int GUnitVector::IsEqual(const GVector& v) const {
  const double tol = RelativeTolerance();
  return SquaredLength(Difference(*this, v)) <= tol * tol ? 1 : 0;
}

// Relative tolerance, strict.
int GUnitVector::IsColinear(const GVector& v) const {
  return Length(Cross(*this, Normalised(v))) < RelativeTolerance() ? 1 : 0;
}

// Relative tolerance, strict.
int GUnitVector::IsOrthogonal(const GVector& v) const {
  return std::fabs(Dot(*this, Normalised(v))) < RelativeTolerance() ? 1 : 0;
}

// (a x b) x a is the part of b perpendicular to a, times |a|^2. Shorter than the distance tolerance (strict), it has
// no usable direction and the perpendicular of a stands in.
void ModifyOrthoVector(const GVector& a, GVector& b) {
  const double length = Length(b);
  b = Cross(Cross(a, b), a);
  const GUnitVector d = Length(b) < DistanceTolerance() ? GetPerpVector(Normalised(a)) : Normalised(b);
  b = Scaled(length, d);
}

void ModifyOrthoVector(const GVector& a, GUnitVector& u) {
  const GVector w = Cross(Cross(a, u), a);
  u = Length(w) < DistanceTolerance() ? Normalised(GetPerpVector(Normalised(a))) : Normalised(w);
}
