// The conversions between the 3D positions, vectors and unit vectors and their counterparts of the plane.
#include <cmath>

#include "quenril/settings.h"
#include "quenril/vector.h"
#include "settings/tolerances.h"

using namespace quenril;

namespace {

// A z beyond the distance tolerance (strict) is reported; it is dropped either way.
void ReportZBeyondTolerance(double z, const char* message) {
  if (std::fabs(z) > DistanceTolerance()) Gassert_debug(message);
}

}  // namespace

GPosition2d GPosition::Convert2d() const {
  ReportZBeyondTolerance(m_z, "Convert2d: GPosition z coordinate > distanceTolerance");
  return {m_x, m_y};
}

GVector2d GVector::Convert2d() const {
  ReportZBeyondTolerance(m_z, "Convert2d: Gvector z coordinate greater 0.0");
  return {m_x, m_y};
}

// The direction of the x-y part: a unit vector along z has none and becomes the null unit vector.
GUnitVector2d GUnitVector::Convert2d() const {
  ReportZBeyondTolerance(m_z, "Convert2d: GUnitvector z coordinate greater 0.0");
  return BuildUnitVector2d(m_x, m_y);
}

void GPosition::Convert3d(const GPosition2d& p) { *this = {p.m_x, p.m_y, 0.0}; }
void GVector::Convert3d(const GVector2d& v) { *this = {v.m_x, v.m_y, 0.0}; }
// Not normalised: a unit vector of the plane is one of 3D space too.
void GUnitVector::Convert3d(const GUnitVector2d& u) { *this = {u.m_x, u.m_y, 0.0}; }
