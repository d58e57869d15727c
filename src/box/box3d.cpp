// GBox: the builders, the queries, containment, intersection, union and translation.
#include <functional>

#include "box/box_ops.h"
#include "quenril/box.h"
#include "quenril/settings.h"
#include "settings/constants.h"
#include "settings/tolerances.h"

using namespace quenril;

namespace {

// The distance tolerance divided by sqrt(3), by which containment widens a box.
double ContainmentWidening() { return DistanceTolerance() / kSqrt3; }

// Containment includes the widened bounds (the 2D box excludes them).
bool Contains(const GBox& box, const GPosition& p, double e) {
  return ContainsWidened(box, p, e, std::greater_equal<double>());
}

}  // namespace

GBox BuildBox(unsigned long n, GPosition* points) {
  return BoundingBoxOrNull(points, n, "GBox: can't build with 0 points");
}

GBox BuildBox(const GPosition& p1, const GPosition& p2) {
  const GPosition points[2] = {p1, p2};
  return BoundingBox(points, 2);
}

GBox BuildBox(const GPosition& p) { return {p, p}; }

GBox BuildBox(double x1, double y1, double z1, double x2, double y2, double z2) {
  return BuildBox(GPosition{x1, y1, z1}, GPosition{x2, y2, z2});
}

int GBox::IsNull() const { return IsNullWithin(*this, DistanceTolerance()) ? 1 : 0; }

// Distance tolerance, boundary included, for each corner.
int GBox::IsEqual(const GBox& other) const {
  const double tol = DistanceTolerance();
  return PositionsWithin(m_low, other.m_low, tol) && PositionsWithin(m_high, other.m_high, tol) ? 1 : 0;
}

// The caller's tolerance, strict: smaller high + tol > larger low on every axis.
int GBox::IsIntersectTol(GBox& other, double tol) { return MeetWithin(*this, other, tol) ? 1 : 0; }

// Distance tolerance, strict: a gap counts once it exceeds the tolerance.
double GBox::Distance(GBox& other) { return GapLength(*this, other, DistanceTolerance()); }

void GBox::GiveCorners(GPosition* const corners) const { Corners(*this, corners); }

GPosition& GBox::operator[](unsigned int i) { return CornerAt(*this, i, "GBox: index out of range"); }
const GPosition& GBox::operator[](unsigned int i) const { return CornerAt(*this, i, "GBox: index out of range"); }

// Distance tolerance / sqrt(3), boundary included.
int GBox::operator>>(const GPosition& p) const { return Contains(*this, p, ContainmentWidening()) ? 1 : 0; }

int GBox::operator>>(const GBox& other) const {
  const double e = ContainmentWidening();
  return Contains(*this, other.m_low, e) && Contains(*this, other.m_high, e) ? 1 : 0;
}

int GBox::operator<<(const GBox& other) const { return other >> *this; }
int operator<<(const GPosition& p, const GBox& box) { return box >> p; }

// Distance tolerance: in the null tests (boundary included) and in the gap allowed between the boxes (strict).
GBox operator&(const GBox& a, const GBox& b) { return Intersection(a, b, DistanceTolerance()); }

// Distance tolerance in the null tests only; the union itself takes none.
GBox operator|(const GBox& a, const GBox& b) { return Union(a, b, DistanceTolerance()); }

GBox& GBox::operator&=(const GBox& other) { return *this = *this & other; }
GBox& GBox::operator|=(const GBox& other) { return *this = *this | other; }

// A null box moves like any other.
GBox& GBox::operator+=(const GVector& v) { return MoveBy(*this, v); }
GBox& GBox::operator-=(const GVector& v) { return MoveBy(*this, Negated(v)); }
