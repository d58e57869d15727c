// GBox2d: the builders, the queries, containment, intersection, union and translation, by the 3D box's rules on x
// and y except for the strict containment; and the conversions between GBox and GBox2d.
#include <cmath>
#include <functional>

#include "box/box_ops.h"
#include "quenril/box.h"
#include "quenril/settings.h"
#include "settings/constants.h"
#include "settings/tolerances.h"

using namespace quenril;

namespace {

constexpr const char* kOutOfRangeMessage = "GBox2d: index out of range";

// The distance tolerance divided by sqrt(2), by which containment widens a box.
double ContainmentWidening() { return DistanceTolerance() / kSqrt2; }

// Containment excludes the widened bounds, where the 3D box includes them.
bool Contains(const GBox2d& box, const GPosition2d& p, double e) {
  return ContainsWidened(box, p, e, std::greater<double>());
}

}  // namespace

// The 3D message reads "GBox: can't build with 0 points"; the plane's has its own wording.
GBox2d BuildBox2d(unsigned long n, GPosition2d* points) {
  return BoundingBoxOrNull(points, n, "GBox2d: can't build a box with 0 points");
}

GBox2d BuildBox2d(const GPosition2d& p1, const GPosition2d& p2) {
  const GPosition2d points[2] = {p1, p2};
  return BoundingBox(points, 2);
}

GBox2d BuildBox2d(double x1, double y1, double x2, double y2) {
  return BuildBox2d(GPosition2d{x1, y1}, GPosition2d{x2, y2});
}

GBox2d BuildBox2d(const GPosition2d& p, int /*ignored*/) { return {p, p}; }

GBox2d BuildBox2d(double x, double y) { return {{x, y}, {x, y}}; }

int GBox2d::IsNull() const { return IsNullWithin(*this, DistanceTolerance()) ? 1 : 0; }

// Distance tolerance, boundary included, for each corner.
int GBox2d::IsEqual(const GBox2d& other) const {
  const double tol = DistanceTolerance();
  return PositionsWithin(m_low, other.m_low, tol) && PositionsWithin(m_high, other.m_high, tol) ? 1 : 0;
}

// The caller's tolerance, strict.
int GBox2d::IsIntersectTol(GBox2d& other, double tol) { return MeetWithin(*this, other, tol) ? 1 : 0; }

// Distance tolerance, strict: a gap counts once it exceeds the tolerance.
double GBox2d::Distance(GBox2d& other) { return GapLength(*this, other, DistanceTolerance()); }

void GBox2d::GiveCorners(GPosition2d* const corners) const { Corners(*this, corners); }

GPosition2d& GBox2d::operator[](unsigned int i) { return CornerAt(*this, i, kOutOfRangeMessage); }
const GPosition2d& GBox2d::operator[](unsigned int i) const { return CornerAt(*this, i, kOutOfRangeMessage); }

// Distance tolerance / sqrt(2), strict.
int GBox2d::operator>>(const GPosition2d& p) const { return Contains(*this, p, ContainmentWidening()) ? 1 : 0; }

int GBox2d::operator>>(const GBox2d& other) const {
  const double e = ContainmentWidening();
  return Contains(*this, other.m_low, e) && Contains(*this, other.m_high, e) ? 1 : 0;
}

int GBox2d::operator<<(const GBox2d& other) const { return other >> *this; }
int operator<<(const GPosition2d& p, const GBox2d& box) { return box >> p; }

// Distance tolerance: in the null tests (boundary included) and in the gap allowed between the boxes (strict).
GBox2d operator&(const GBox2d& a, const GBox2d& b) { return Intersection(a, b, DistanceTolerance()); }

// Distance tolerance in the null tests only; the union itself takes none.
GBox2d operator|(const GBox2d& a, const GBox2d& b) { return Union(a, b, DistanceTolerance()); }

GBox2d& GBox2d::operator&=(const GBox2d& other) { return *this = *this & other; }
GBox2d& GBox2d::operator|=(const GBox2d& other) { return *this = *this | other; }

// A null box moves like any other.
GBox2d& GBox2d::operator+=(const GVector2d& v) { return MoveBy(*this, v); }
GBox2d& GBox2d::operator-=(const GVector2d& v) { return MoveBy(*this, Negated(v)); }

// Distance tolerance, strict: a z beyond it on either corner is reported, and dropped either way.
GBox2d GBox::Convert2d() const {
  const double tol = DistanceTolerance();
  if (std::fabs(m_low.m_z) > tol || std::fabs(m_high.m_z) > tol)
    Gassert_debug("Convert2d: GBox z coordinate > distanceTolerance");
  return {{m_low.m_x, m_low.m_y}, {m_high.m_x, m_high.m_y}};
}

void GBox::Convert3d(const GBox2d& box) {
  m_low = {box.m_low.m_x, box.m_low.m_y, 0.0};
  m_high = {box.m_high.m_x, box.m_high.m_y, 0.0};
}
