// GBoreLine: clipping by a plane.
#include "box/box_ops.h"
#include "quenril/settings.h"
#include "quenril/vector.h"
#include "quenril/volume.h"
#include "settings/constants.h"
#include "settings/tolerances.h"
#include "vector/vector_ops.h"
#include "volume/bore_line_ops.h"

using namespace quenril;

int GBoreLine::ClipWPlane(double a, double b, double c, double d) {
  const double tol = DistanceTolerance();
  if (IsNullWithin(*this, tol)) return 0;
  const double halfTol = tol * kOnPlaneToleranceFactor;
  const GUnitVector n = BuildUnitVector(a, b, c);
  const double sFront = SignedPlaneDistance(n, d, Evaluate(m_front));
  const double sBack = SignedPlaneDistance(n, d, Evaluate(m_back));
  // Half the distance tolerance, strict, on both sides: ends within it of the plane count as on it.
  if (sFront < halfTol && sBack < halfTol) {
    // Nothing is left on the positive side; the line shrinks to its point but stays a bore line, not the null one.
    m_front = 0;
    m_back = 0;
    return 0;
  }
  if (sBack > -halfTol && sFront > -halfTol) return 1;
  const double k = Dot(m_direction, n);
  if (sBack < 0)
    m_back = m_back - sBack / k;
  else
    m_front = m_front - sFront / k;
  return 1;
}
