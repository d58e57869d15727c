// GPosition2d: element access, mappings, translation, distance, interpolation and the tolerance tests.
#include <cmath>

#include "quenril/settings.h"
#include "quenril/vector.h"
#include "settings/constants.h"
#include "settings/tolerances.h"
#include "vector/homogeneous_mapping.h"
#include "vector/vector2d_ops.h"

using namespace quenril;

namespace {

constexpr const char* kZeroWeightMessage = "GPosition2d: in multiplying G4x4, trying to divide by 0.0";
constexpr const char* kOutOfRangeMessage = "GPosition2d: index out of bounds";

}  // namespace

// The reference points into the position itself, so writing through an index of 2 or more, once
// reported, lands in m_y.
double& GPosition2d::operator[](unsigned int i) { return Element(*this, i, kOutOfRangeMessage); }
double GPosition2d::operator[](unsigned int i) const { return Element(*this, i, kOutOfRangeMessage); }

// The position (x, y, 0) without its z terms.
GPosition2d operator*(const G4x4& m, const GPosition2d& p) {
  // kAdded lets the matrix's translation move the point; GVector's products pass kOmitted instead.
  return ColumnReading<Translation::kAdded>(m, p, kZeroWeightMessage);
}

GPosition2d operator*(const GPosition2d& p, const G4x4& m) {
  return RowReading<Translation::kAdded>(p, m, kZeroWeightMessage);
}

// The matrix stands on the left here: p *= m gives m * p, not p * m, while the GMatrix2d form
// below takes the row product p * m.
GPosition2d& GPosition2d::operator*=(const G4x4& m) { return *this = m * *this; }

GPosition2d operator*(const GPosition2d& p, const GMatrix2d& m) { return RowProduct(p, m); }
GPosition2d operator*(const GMatrix2d& m, const GPosition2d& p) { return ColumnProduct(m, p); }
GPosition2d& GPosition2d::operator*=(const GMatrix2d& m) { return *this = RowProduct(*this, m); }

// Scaling comes before translation: with an identity matrix, scaling 2 and translation (3, 4), (1,
// 2) becomes (5, 8).
GPosition2d operator*(const GPosition2d& p, const GTransf2d& t) { return TransformPosition(p, t); }
GPosition2d& GPosition2d::operator*=(const GTransf2d& t) { return *this = TransformPosition(*this, t); }

GPosition2d operator+(const GPosition2d& p, const GVector2d& v) { return Translated(p, v); }
GPosition2d operator+(const GVector2d& v, const GPosition2d& p) { return Translated(p, v); }
// Written out because Difference returns a GVector2d, and the result here must stay a position.
GPosition2d operator-(const GPosition2d& p, const GVector2d& v) { return {p.m_x - v.m_x, p.m_y - v.m_y}; }
GPosition2d& GPosition2d::operator+=(const GVector2d& v) { return *this = Translated(*this, v); }
GPosition2d& GPosition2d::operator-=(const GVector2d& v) { return *this = *this - v; }

double GDistance(const GPosition2d& a, const GPosition2d& b) { return Length(Difference(a, b)); }

GPosition2d Interpolate(double t, const GPosition2d& a, const GPosition2d& b) {
  // t is not clamped: from (2, 0) to (6, 8), t = 0.25 gives (3, 2) and t = 1.5 runs past b to (8,
  // 12). At t = 1 rounding can leave the result slightly off b.
  return {(b.m_x - a.m_x) * t + a.m_x, (b.m_y - a.m_y) * t + a.m_y};
}

// Distance tolerance, boundary included.
int GPosition2d::IsEqual(const GPosition2d& other) const {
  const double tol = DistanceTolerance();
  // Comparing squares needs no square root, and a NaN coordinate makes the comparison false, hence
  // 0.
  return SquaredLength(Difference(*this, other)) <= tol * tol ? 1 : 0;
}

int GPosition2d::IsNull() const {
  // Null means the marker with both coordinates at kNullCoordinate, not the origin.
  constexpr GPosition2d kNullPosition = {kNullCoordinate, kNullCoordinate};
  return IsEqual(kNullPosition);
}
