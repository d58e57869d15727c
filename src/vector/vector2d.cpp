// GVector2d: element access, the exported arithmetic, mappings, division, the null and direction tests, and the
// signed angle between two vectors.
#include <cmath>

#include "math/elementary.h"
#include "quenril/settings.h"
#include "quenril/vector.h"
#include "settings/constants.h"
#include "settings/tolerances.h"
#include "vector/validity.h"
#include "vector/vector2d_ops.h"

using namespace quenril;

namespace {

constexpr const char* kOutOfRangeMessage = "GVector2d: index is out of range";

GVector2d Asserted(const GVector2d& v) {
  EvaluatePlaneCoordinates(v);
  return v;
}

}  // namespace

double& GVector2d::operator[](unsigned int i) { return Element(*this, i, kOutOfRangeMessage); }
double GVector2d::operator[](unsigned int i) const { return Element(*this, i, kOutOfRangeMessage); }

// GUnitVector2d shares GVector2d's element access, message included.
double& GUnitVector2d::operator[](unsigned int i) { return Element(*this, i, kOutOfRangeMessage); }
double GUnitVector2d::operator[](unsigned int i) const { return Element(*this, i, kOutOfRangeMessage); }

double operator%(const GVector2d& a, const GVector2d& b) { return Dot(a, b); }
double operator%(const GPosition2d& a, const GVector2d& b) { return Dot(a, b); }
double operator%(const GVector2d& a, const GPosition2d& b) { return Dot(a, b); }
double operator*(const GVector2d& a, const GVector2d& b) { return Cross2d(a, b); }

GVector2d& GVector2d::operator+=(const GVector2d& v) { return *this = Sum(*this, v); }
GVector2d& GVector2d::operator-=(const GVector2d& v) { return *this = Difference(*this, v); }
GVector2d& GVector2d::operator*=(double f) { return *this = Scaled(f, *this); }

GVector2d operator/(const GVector2d& v, double d) { return Quotient(v, d, "GVector2d: trying to divide by 0.0"); }
GVector2d& GVector2d::operator/=(double d) { return *this = *this / d; }

// The products with a matrix assert their result.
GVector2d operator*(const GVector2d& v, const GMatrix2d& m) { return Asserted(RowProduct(v, m)); }
GVector2d operator*(const GMatrix2d& m, const GVector2d& v) { return Asserted(ColumnProduct(m, v)); }
GVector2d& GVector2d::operator*=(const GMatrix2d& m) { return *this = Asserted(RowProduct(*this, m)); }

GVector2d operator*(const GVector2d& v, const GTransf2d& t) { return TransformVector(v, t); }
GVector2d& GVector2d::operator*=(const GTransf2d& t) { return *this = TransformVector(*this, t); }

double GVector2d::GetLength() const { return Length(*this); }

int GVector2d::IsNull(double tol) const { return IsVectorNullWithin(*this, tol, tol * tol) ? 1 : 0; }
int GVector2d::IsNull() const { return IsVectorNullWithin(*this, kNullLength, kNullLengthSquared) ? 1 : 0; }

// Relative tolerance, strict.
int GVector2d::IsColinear(const GVector2d& w) const {
  return std::fabs(Cross2d(Normalised(*this), Normalised(w))) < RelativeTolerance() ? 1 : 0;
}

// Relative tolerance, strict.
int GVector2d::IsOrthogonal(const GVector2d& w) const {
  return std::fabs(Dot(Normalised(*this), Normalised(w))) < RelativeTolerance() ? 1 : 0;
}

// The 3D rule: lengths against the distance tolerance (strict), the distance with the boundary included, then
// colinearity.
int GVector2d::IsEqual(const GVector2d& w) const { return VectorsEqual(*this, w, DistanceTolerance()); }

// atan2 of a zero cross product takes the zero's sign: opposite vectors such as (-1, 0) and (1, 0), whose cross
// product is -0.0, would give -pi, outside (-pi, pi]. Every -pi is turned into pi.
double GiveAngle(const GVector2d& a, const GVector2d& b) {
  if (a.IsNull() || b.IsNull()) return 0.0;
  const double angle = quenril::Atan2(Cross2d(a, b), Dot(a, b));
  return angle == -kPi ? kPi : angle;
}
