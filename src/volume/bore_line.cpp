// GBoreLine: the builders, evaluation, containment of positions and parameters, the equality tests, the open ends
// and translation.
#include "quenril/settings.h"
#include "quenril/volume.h"
#include "settings/constants.h"
#include "settings/tolerances.h"
#include "vector/vector_ops.h"
#include "volume/bore_line_ops.h"

using namespace quenril;

// Both ends are open, so IsInfinite gives 1 for the result; the radius is the distance tolerance
// in force at the call.
GBoreLine BuildBoreLine(const GPosition& point, const GUnitVector& direction) {
  return {point, direction, kNullCoordinate, -kNullCoordinate, DistanceTolerance()};
}

// Stores the limits as given, without sorting them; with front below back, both containment tests
// give 0.
GBoreLine BuildBoreLine(const GPosition& point, const GUnitVector& direction, double front, double back,
                        double radius) {
  return {point, direction, front, back, radius};
}

GPosition GBoreLine::Evaluate(double t) const { return Translated(m_point, Scaled(t, m_direction)); }
// For a unit direction this undoes Evaluate(t): the offset of p along the line, its sideways part
// dropped.
double GBoreLine::Evaluate(const GPosition& p) const { return Dot(Difference(p, m_point), m_direction); }

// No tolerance; the limits and the radius are inclusive. |v|^2 - t^2 is the squared distance from the axis.
int GBoreLine::operator>>(const GPosition& p) const {
  const GVector v = Difference(p, m_point);
  const double t = Dot(v, m_direction);
  // Written negated so that a NaN parameter is rejected too.
  if (!(t >= m_back)) return 0;
  if (!(m_front >= t)) return 0;
  // With direction (0, 0, 1), v = (1, 1, 5) gives t = 5 and 27 - 25 = 2, so a radius of 2 (squared
  // 4) holds it.
  return m_radius * m_radius >= SquaredLength(v) - t * t ? 1 : 0;
}

int GBoreLine::operator>>(double t) const { return m_back <= t && t <= m_front ? 1 : 0; }

int GBoreLine::IsEqual(const GBoreLine& other) const { return EqualWithin(*this, other, DistanceTolerance()) ? 1 : 0; }
int GBoreLine::IsNull() const { return IsNullWithin(*this, DistanceTolerance()) ? 1 : 0; }

// One open end is enough.
int GBoreLine::IsInfinite() const { return m_front >= kNullCoordinate || m_back <= -kNullCoordinate ? 1 : 0; }

void GBoreLine::MakeInfinite() {
  m_front = kNullCoordinate;
  m_back = -kNullCoordinate;
}

GBoreLine operator+(const GBoreLine& line, const GVector& v) {
  GBoreLine moved = line;
  return moved += v;
}

GBoreLine operator-(const GBoreLine& line, const GVector& v) {
  GBoreLine moved = line;
  return moved -= v;
}

// The limits are measured from the point, so moving it carries both ends along.
GBoreLine& GBoreLine::operator+=(const GVector& v) {
  m_point = Translated(m_point, v);
  return *this;
}

GBoreLine& GBoreLine::operator-=(const GVector& v) { return *this += Negated(v); }
