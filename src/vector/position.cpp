// GPosition: element access, mappings, interpolation and the tolerance tests.
#include "quenril/settings.h"
#include "quenril/vector.h"
#include "settings/constants.h"
#include "settings/tolerances.h"
#include "vector/homogeneous_mapping.h"
#include "vector/vector_ops.h"

using namespace quenril;

namespace {

constexpr const char* kZeroWeightMessage = "GPosition: in multiplying G4x4, trying to divide by 0.0";
constexpr const char* kOutOfRangeMessage = "GPosition: index out of bounds";

}  // namespace

double& GPosition::operator[](unsigned int i) { return Element(*this, i, kOutOfRangeMessage); }
double GPosition::operator[](unsigned int i) const { return Element(*this, i, kOutOfRangeMessage); }

GPosition operator*(const G4x4& m, const GPosition& p) {
  return ColumnReading<Translation::kAdded>(m, p, kZeroWeightMessage);
}

// Not interchangeable with m * p: here m[3], m[7] and m[11] are the translation, while m[12] to
// m[14] enter the weight.
GPosition operator*(const GPosition& p, const G4x4& m) {
  return RowReading<Translation::kAdded>(p, m, kZeroWeightMessage);
}

// Although m stands on the right, this is the column reading m * p; the GMatrix and GTransf forms
// below take the position as a row.
GPosition& GPosition::operator*=(const G4x4& m) { return *this = m * *this; }
GPosition& GPosition::operator*=(const GMatrix& m) { return *this = RowProduct(*this, m); }
GPosition& GPosition::operator*=(const GTransf& t) { return *this = TransformPosition(*this, t); }

// t is not clamped: from 1 to 3, t = 0.5 gives 2 and t = 2 gives 5. At t = 1 rounding may miss b
// slightly.
GPosition Interpolate(double t, const GPosition& a, const GPosition& b) {
  return {(b.m_x - a.m_x) * t + a.m_x, (b.m_y - a.m_y) * t + a.m_y, (b.m_z - a.m_z) * t + a.m_z};
}

// Distance tolerance, boundary included.
int GPosition::IsEqual(const GPosition& other) const {
  const double tol = DistanceTolerance();
  // Comparing squares avoids the root. The distance counts, not each coordinate, and a NaN gives
  // 0.
  return SquaredLength(Difference(*this, other)) <= tol * tol ? 1 : 0;
}

int GPosition::IsNull() const {
  constexpr GPosition kNullPosition = {kNullCoordinate, kNullCoordinate, kNullCoordinate};
  // Null is a match within tolerance in all three coordinates together, not an exact comparison.
  return IsEqual(kNullPosition);
}
