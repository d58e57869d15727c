// Transformations built from coordinate frames.
#include <cmath>
#include <initializer_list>

#include "quenril/settings.h"
#include "quenril/transf.h"
#include "settings/constants.h"
#include "settings/tolerances.h"
#include "transf/transf_ops.h"

using namespace quenril;

GTransf CoordinateTransf(const GPosition& origin, const GUnitVector& xAxis, const GUnitVector& yAxis) {
  const double d = Dot(xAxis, yAxis);
  const GUnitVector y = Normalised(Difference(yAxis, Scaled(d, xAxis)));
  const GUnitVector z = Normalised(Cross(xAxis, y));
  return {BuildMatrix(xAxis, y, z, 0), {origin.m_x, origin.m_y, origin.m_z}, 1.0, 1, 0, 0};
}

// Only +z takes the identity frame; -z goes through GetPerpVector like every other direction.
GTransf CoordinateTransf(const GPosition& origin, const GUnitVector& zAxis) {
  const GUnitVector z = Normalised(zAxis);
  if (std::fabs(z.m_z - 1.0) < kZeroDivisor) return CoordinateTransf(origin, {1, 0, 0}, {0, 1, 0});
  const GUnitVector x = Normalised(GetPerpVector(z));
  const GUnitVector y = Normalised(Cross(z, x));
  return CoordinateTransf(origin, x, y);
}

namespace {

// A squared length within 2 * relative tolerance of 1 (boundary included; a NaN is not a unit length).
bool HasUnitLength(const GUnitVector& u, double relativeTolerance) {
  return std::fabs(SquaredLength(u) - 1.0) <= 2 * relativeTolerance;
}

}  // namespace

// The matrix A B maps the old axes onto the new: A has the old axes as columns (world to old coordinates), B the
// new axes as rows (new coordinates to world).
void OldToNewTransf(const GPosition& oldOrigin, const GUnitVector& oldXAxis, const GUnitVector& oldYAxis,
                    const GPosition& newOrigin, const GUnitVector& newXAxis, const GUnitVector& newYAxis,
                    GTransf& result, long* status) {
  *status = 0;
  const double r = RelativeTolerance();
  for (const GUnitVector* axis : {&oldXAxis, &oldYAxis, &newXAxis, &newYAxis}) {
    if (!HasUnitLength(*axis, r)) {
      Gassert_debug("Not a unit vector.");
      *status = 2;
      return;
    }
  }
  if (!oldXAxis.IsOrthogonal(oldYAxis) || !newXAxis.IsOrthogonal(newYAxis)) {
    Gassert_debug("Vectors are not orthogonal");
    *status = 2;
    return;
  }
  const GUnitVector oldZAxis = Normalised(Cross(oldXAxis, oldYAxis));
  const GUnitVector newZAxis = Normalised(Cross(newXAxis, newYAxis));
  const GMatrix m = BuildMatrix(oldXAxis, oldYAxis, oldZAxis, 1) * BuildMatrix(newXAxis, newYAxis, newZAxis, 0);
  result = {m, Difference(newOrigin, RowProduct(oldOrigin, m)), 1.0, 1, 0, 0};
}
