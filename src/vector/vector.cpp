// GVector: element access, mappings, division, the null and direction tests, and the angle between two vectors.
#include "quenril/vector.h"

#include <cmath>

#include "math/elementary.h"
#include "quenril/settings.h"
#include "settings/constants.h"
#include "settings/tolerances.h"
#include "vector/homogeneous_mapping.h"
#include "vector/vector_ops.h"

using namespace quenril;

namespace {

// Shared by both products with a G4x4 below, whichever side the vector stands on.
constexpr const char* kZeroWeightMessage = "GVector: multiplying by G4x4, trying to divide by 0.0";
constexpr const char* kOutOfRangeMessage = "GVector: index is out of range";

}  // namespace

// After the report an index above 2 still resolves to m_z, so v[7] = 1.0 would overwrite m_z.
double& GVector::operator[](unsigned int i) { return Element(*this, i, kOutOfRangeMessage); }
double GVector::operator[](unsigned int i) const { return Element(*this, i, kOutOfRangeMessage); }

// GUnitVector shares GVector's element access, message included.
double& GUnitVector::operator[](unsigned int i) { return Element(*this, i, kOutOfRangeMessage); }
double GUnitVector::operator[](unsigned int i) const { return Element(*this, i, kOutOfRangeMessage); }

GVector operator*(const G4x4& m, const GVector& v) {
  return ColumnReading<Translation::kOmitted>(m, v, kZeroWeightMessage);
}

GVector operator*(const GVector& v, const G4x4& m) {
  return RowReading<Translation::kOmitted>(v, m, kZeroWeightMessage);
}

// The compound form is m * v, the column reading, not v * m; swapping the operands would change
// the result for a matrix that is not symmetric.
GVector& GVector::operator*=(const G4x4& m) { return *this = m * *this; }
// Here the vector is the row, unlike the G4x4 form above. The product is complete before the
// assignment, so no coordinate is overwritten while still needed.
GVector& GVector::operator*=(const GMatrix& m) { return *this = RowProduct(*this, m); }

// The translation of t is not applied; only its matrix and scaling act on a free vector.
GVector operator*(const GVector& v, const GTransf& t) { return TransformVector(v, t); }
GVector& GVector::operator*=(const GTransf& t) { return *this = TransformVector(*this, t); }

GVector operator/(const GVector& v, double d) { return Quotient(v, d, "GVector: trying to divide by 0.0"); }

GVector& GVector::operator/=(double d) { return *this = *this / d; }

// The squared length matters as well as the components: (tol, tol, 0) passes each component test,
// but its 2 * tol * tol exceeds the bound. A negative tol makes nothing null, as no absolute value
// is below it.
int GVector::IsNull(double tol) const { return IsVectorNullWithin(*this, tol, tol * tol) ? 1 : 0; }
int GVector::IsNull() const { return IsVectorNullWithin(*this, kNullLength, kNullLengthSquared) ? 1 : 0; }

// Lengths against the distance tolerance (strict), the distance with the boundary included, then colinearity.
int GVector::IsEqual(const GVector& w) const { return VectorsEqual(*this, w, DistanceTolerance()); }

// Relative tolerance, strict.
int GVector::IsColinear(const GVector& w) const {
  // The cross product of two unit vectors has the sine of their angle as its length, so opposite
  // vectors count as colinear too.
  return Length(Cross(Normalised(*this), Normalised(w))) < RelativeTolerance() ? 1 : 0;
}

// Relative tolerance, strict.
int GVector::IsOrthogonal(const GVector& w) const {
  // The dot product of unit vectors is the cosine of their angle, near 0 at a right angle on
  // either side.
  return std::fabs(Dot(Normalised(*this), Normalised(w))) < RelativeTolerance() ? 1 : 0;
}

double GiveAngle(const GVector& a, const GVector& b) {
  if (a.IsNull() || b.IsNull()) return 0.0;
  // Neither vector needs normalising, since both arguments carry the same factor |a||b|: (1, 0, 0)
  // and (0, 2, 0) give 2 and 0, hence pi/2. The first argument is a length, so the angle is
  // unsigned.
  return quenril::Atan2(Length(Cross(a, b)), Dot(a, b));
}
