// GVector: element access, mappings, division, the null and direction tests, and the angle between two vectors.
#include "quenril/vector.h"

#include <cmath>

#include "quenril/settings.h"
#include "settings/constants.h"
#include "settings/tolerances.h"
#include "vector/homogeneous_mapping.h"
#include "vector/vector_ops.h"

using namespace quenril;

namespace {

constexpr const char* kZeroWeightMessage = "GVector: multiplying by G4x4, trying to divide by 0.0";
constexpr const char* kOutOfRangeMessage = "GVector: index is out of range";

// The component of a division by a divisor that counts as zero.
double HugeQuotient(double component) { return component > 0.0 ? kNullCoordinate : -kNullCoordinate; }

}  // namespace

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

GVector& GVector::operator*=(const G4x4& m) { return *this = m * *this; }
GVector& GVector::operator*=(const GMatrix& m) { return *this = RowProduct(*this, m); }

GVector operator*(const GVector& v, const GTransf& t) { return TransformVector(v, t); }
GVector& GVector::operator*=(const GTransf& t) { return *this = TransformVector(*this, t); }

GVector operator/(const GVector& v, double d) {
  if (std::fabs(d) < kZeroDivisor) {
    Gassert_debug("GVector: trying to divide by 0.0");
    return {HugeQuotient(v.m_x), HugeQuotient(v.m_y), HugeQuotient(v.m_z)};
  }
  return {v.m_x / d, v.m_y / d, v.m_z / d};
}

GVector& GVector::operator/=(double d) { return *this = *this / d; }

namespace {

// Both bounds included: every component within tol and the squared length within squaredTol.
int IsNullWithin(const GVector& v, double tol, double squaredTol) {
  return std::fabs(v.m_x) <= tol && std::fabs(v.m_y) <= tol && std::fabs(v.m_z) <= tol && SquaredLength(v) <= squaredTol
             ? 1
             : 0;
}

}  // namespace

int GVector::IsNull(double tol) const { return IsNullWithin(*this, tol, tol * tol); }
int GVector::IsNull() const { return IsNullWithin(*this, kNullLength, kNullLengthSquared); }

// Lengths against the distance tolerance (strict), the distance with the boundary included, then colinearity.
int GVector::IsEqual(const GVector& w) const {
  const double tol = DistanceTolerance();
  const double lengthV = Length(*this);
  const double lengthW = Length(w);
  if (lengthV < tol) return lengthW < tol ? 1 : 0;
  if (lengthW < tol) return 0;
  if (SquaredLength(Difference(w, *this)) <= tol * tol) return IsColinear(w);
  return 0;
}

// Relative tolerance, strict.
int GVector::IsColinear(const GVector& w) const {
  return Length(Cross(Normalised(*this), Normalised(w))) < RelativeTolerance() ? 1 : 0;
}

// Relative tolerance, strict.
int GVector::IsOrthogonal(const GVector& w) const {
  return std::fabs(Dot(Normalised(*this), Normalised(w))) < RelativeTolerance() ? 1 : 0;
}

double GiveAngle(const GVector& a, const GVector& b) {
  if (a.IsNull() || b.IsNull()) return 0.0;
  return std::atan2(Length(Cross(a, b)), Dot(a, b));
}
