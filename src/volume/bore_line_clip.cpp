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

namespace {

// Nothing is left on the positive side; the line shrinks to its point but stays a bore line, not the null one.
int ShrinkToItsPoint(GBoreLine& line) {
  line.m_front = 0;
  line.m_back = 0;
  return 0;
}

}  // namespace

int GBoreLine::ClipWPlane(double a, double b, double c, double d) {
  const double tol = DistanceTolerance();
  if (IsNullWithin(*this, tol)) return 0;
  const double halfTol = tol * kOnPlaneToleranceFactor;
  const GUnitVector n = BuildUnitVector(a, b, c);
  const double sFront = SignedPlaneDistance(n, d, Evaluate(m_front));
  const double sBack = SignedPlaneDistance(n, d, Evaluate(m_back));
  // Half the distance tolerance, strict, on both sides: ends within it of the plane count as on it.
  if (sFront < halfTol && sBack < halfTol) return ShrinkToItsPoint(*this);
  if (sBack > -halfTol && sFront > -halfTol) return 1;
  const double k = Dot(m_direction, n);
  // A line parallel to the plane never crosses it, and moving an end onto the plane would divide by 0 (0 / 0 makes
  // the NaN limit, anything else an infinite one). Its ends get here only where no band separates them: with a
  // distance tolerance of 0 and both ends on the plane, or where the rounding of far ends (an open end's 1e30) puts
  // them on both sides. Its point then tells the side, under the rule for both ends: the line is kept where its point
  // lies half the tolerance or more on the positive side (and off the plane), else it shrinks.
  if (k == 0) {
    const double sPoint = SignedPlaneDistance(n, d, m_point);
    return sPoint >= halfTol && sPoint > 0 ? 1 : ShrinkToItsPoint(*this);
  }
  if (sBack < 0)
    m_back = m_back - sBack / k;
  else
    m_front = m_front - sFront / k;
  return 1;
}
