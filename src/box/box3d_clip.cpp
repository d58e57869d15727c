// GBox: clipping by a plane.
#include <cmath>

#include "box/box_ops.h"
#include "quenril/box.h"
#include "quenril/settings.h"
#include "quenril/vector.h"
#include "settings/constants.h"
#include "settings/tolerances.h"
#include "vector/vector_ops.h"

using namespace quenril;

namespace {

constexpr double GPosition::*kPositionAxes[3] = {&GPosition::m_x, &GPosition::m_y, &GPosition::m_z};
constexpr double GVector::*kVectorAxes[3] = {&GVector::m_x, &GVector::m_y, &GVector::m_z};

}  // namespace

int GBox::ClipWPlane(double a, double b, double c, double d) {
  const double tol = DistanceTolerance();
  if (IsNullWithin(*this, tol)) return 0;
  const double halfTol = tol * kOnPlaneToleranceFactor;
  const GUnitVector n = BuildUnitVector(a, b, c);

  GPosition corners[kBoxCornerCount];
  double s[kBoxCornerCount];
  Corners(*this, corners);
  bool anyPositive = false;
  bool anyNegative = false;
  for (int i = 0; i < kBoxCornerCount; ++i) {
    s[i] = SignedPlaneDistance(n, d, corners[i]);
    anyPositive = anyPositive || s[i] > 0;
    anyNegative = anyNegative || s[i] < 0;
  }
  // Tested first, so that a flat box lying in the plane becomes null.
  if (!anyPositive) {
    *this = kNullBox;
    return 0;
  }
  if (!anyNegative) return 1;

  const double relTol = RelativeTolerance();
  GPosition points[kMaxBoxClipPoints];
  int count = 0;
  for (int i = 0; i < kBoxCornerCount; ++i) {
    const GPosition& corner = corners[i];
    if (s[i] > 0) {
      points[count++] = corner;
      // The three edges leaving the corner; each one that crosses the plane strictly inside adds its crossing.
      for (int axis = 0; axis < 3; ++axis) {
        const double low = m_low.*kPositionAxes[axis];
        GVector e = {0, 0, 0};
        // Relative tolerance, strict: a corner this close to the low side runs its edge upwards.
        e.*kVectorAxes[axis] = std::fabs(corner.*kPositionAxes[axis] - low) < relTol ? 1.0 : -1.0;
        const double k = Dot(n, e);
        // Half the distance tolerance, strict: an edge this close to parallel to the plane does not cross it.
        if (!(std::fabs(k) > halfTol)) continue;
        const double t = -s[i] / k;
        if (0 < t && t < m_high.*kPositionAxes[axis] - low) points[count++] = Translated(corner, Scaled(t, e));
      }
    } else if (std::fabs(s[i]) < halfTol) {  // half the distance tolerance, strict: a corner on the plane
      points[count++] = corner;
    }
  }
  *this = BoundingBox(points, count);
  return 1;
}
