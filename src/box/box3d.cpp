// GBox: the builders, the queries, containment, intersection, union and translation.
#include <algorithm>
#include <cmath>

#include "box/box_ops.h"
#include "quenril/box.h"
#include "quenril/settings.h"
#include "settings/constants.h"
#include "settings/tolerances.h"
#include "vector/vector_ops.h"

using namespace quenril;

namespace {

// m_low for 0, m_high for every other index.
template <class Box>
auto& Corner(Box& box, unsigned int i) {
  if (i >= 2) Gassert_debug("GBox: index out of range");
  return i == 0 ? box.m_low : box.m_high;
}

// p lies in the box widened by e on every side, bounds included; the first failing comparison decides.
bool ContainsWidened(const GBox& box, const GPosition& p, double e) {
  const GPosition& l = box.m_low;
  const GPosition& h = box.m_high;
  return h.m_x + e >= p.m_x && p.m_x >= l.m_x - e && h.m_y + e >= p.m_y && p.m_y >= l.m_y - e && h.m_z + e >= p.m_z &&
         p.m_z >= l.m_z - e;
}

// The distance tolerance divided by sqrt(3), by which containment widens a box.
double ContainmentWidening() { return DistanceTolerance() / kSqrt3; }

// One axis of the intersection: the overlap [lo, hi], or the gap between the boxes in increasing order when they are
// apart by less than tol. False when they are further apart (distance tolerance, strict: hi + tol > lo).
bool IntersectAxis(double lowA, double highA, double lowB, double highB, double tol, double& low, double& high) {
  const double lo = std::max(lowA, lowB);
  const double hi = std::min(highA, highB);
  if (!(hi + tol > lo)) return false;
  low = std::min(lo, hi);
  high = std::max(lo, hi);
  return true;
}

// One axis of Distance: the gap in full once it exceeds tol (strict), else 0.
double Gap(double low, double high, double otherLow, double otherHigh, double tol) {
  if (otherLow - tol > high) return otherLow - high;
  if (low > otherHigh + tol) return low - otherHigh;
  return 0.0;
}

}  // namespace

GBox BuildBox(unsigned long n, GPosition* points) {
  if (n == 0) {
    Gassert_debug("GBox: can't build with 0 points");
    return kNullBox;
  }
  return BoundingBox(points, n);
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
int GBox::IsIntersectTol(GBox& other, double tol) {
  const auto meets = [tol](double lowA, double highA, double lowB, double highB) {
    return std::min(highA, highB) + tol > std::max(lowA, lowB);
  };
  return meets(m_low.m_x, m_high.m_x, other.m_low.m_x, other.m_high.m_x) &&
                 meets(m_low.m_y, m_high.m_y, other.m_low.m_y, other.m_high.m_y) &&
                 meets(m_low.m_z, m_high.m_z, other.m_low.m_z, other.m_high.m_z)
             ? 1
             : 0;
}

// Distance tolerance, strict: a gap counts once it exceeds the tolerance.
double GBox::Distance(GBox& other) {
  const double tol = DistanceTolerance();
  const double gx = Gap(m_low.m_x, m_high.m_x, other.m_low.m_x, other.m_high.m_x, tol);
  const double gy = Gap(m_low.m_y, m_high.m_y, other.m_low.m_y, other.m_high.m_y, tol);
  const double gz = Gap(m_low.m_z, m_high.m_z, other.m_low.m_z, other.m_high.m_z, tol);
  return std::sqrt(gx * gx + gy * gy + gz * gz);
}

void GBox::GiveCorners(GPosition* const corners) const { Corners(*this, corners); }

GPosition& GBox::operator[](unsigned int i) { return Corner(*this, i); }
const GPosition& GBox::operator[](unsigned int i) const { return Corner(*this, i); }

// Distance tolerance / sqrt(3), boundary included.
int GBox::operator>>(const GPosition& p) const { return ContainsWidened(*this, p, ContainmentWidening()) ? 1 : 0; }

int GBox::operator>>(const GBox& other) const {
  const double e = ContainmentWidening();
  return ContainsWidened(*this, other.m_low, e) && ContainsWidened(*this, other.m_high, e) ? 1 : 0;
}

int GBox::operator<<(const GBox& other) const { return other >> *this; }
int operator<<(const GPosition& p, const GBox& box) { return box >> p; }

// Distance tolerance: in the null tests (boundary included) and in the gap allowed between the boxes (strict).
GBox operator&(const GBox& a, const GBox& b) {
  const double tol = DistanceTolerance();
  if (IsNullWithin(a, tol) || IsNullWithin(b, tol)) return kNullBox;
  GBox result;
  if (IntersectAxis(a.m_low.m_x, a.m_high.m_x, b.m_low.m_x, b.m_high.m_x, tol, result.m_low.m_x, result.m_high.m_x) &&
      IntersectAxis(a.m_low.m_y, a.m_high.m_y, b.m_low.m_y, b.m_high.m_y, tol, result.m_low.m_y, result.m_high.m_y) &&
      IntersectAxis(a.m_low.m_z, a.m_high.m_z, b.m_low.m_z, b.m_high.m_z, tol, result.m_low.m_z, result.m_high.m_z))
    return result;
  return kNullBox;
}

// Distance tolerance in the null tests only; the union itself takes none.
GBox operator|(const GBox& a, const GBox& b) {
  const double tol = DistanceTolerance();
  const bool aIsNull = IsNullWithin(a, tol);
  const bool bIsNull = IsNullWithin(b, tol);
  if (aIsNull && bIsNull) return kNullBox;
  if (aIsNull) return b;
  if (bIsNull) return a;
  return {{std::min(a.m_low.m_x, b.m_low.m_x), std::min(a.m_low.m_y, b.m_low.m_y), std::min(a.m_low.m_z, b.m_low.m_z)},
          {std::max(a.m_high.m_x, b.m_high.m_x), std::max(a.m_high.m_y, b.m_high.m_y),
           std::max(a.m_high.m_z, b.m_high.m_z)}};
}

GBox& GBox::operator&=(const GBox& other) { return *this = *this & other; }
GBox& GBox::operator|=(const GBox& other) { return *this = *this | other; }

// A null box moves like any other.
GBox& GBox::operator+=(const GVector& v) {
  m_low = Translated(m_low, v);
  m_high = Translated(m_high, v);
  return *this;
}

GBox& GBox::operator-=(const GVector& v) { return *this += Negated(v); }
