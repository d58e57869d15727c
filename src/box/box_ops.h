// Internal helpers of the box family, shared with the selection volumes that report or test boxes. Where the 3D
// and the 2D box follow one rule, one template serves both; BoxTraits tells them apart.
#ifndef QUENRIL_SRC_BOX_BOX_OPS_H
#define QUENRIL_SRC_BOX_BOX_OPS_H

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <type_traits>

#include "quenril/box.h"
#include "quenril/settings.h"
#include "settings/constants.h"
#include "settings/precondition.h"
#include "vector/vector_ops.h"

namespace quenril {

constexpr GBox kNullBox = {{kNullCoordinate, kNullCoordinate, kNullCoordinate},
                           {-kNullCoordinate, -kNullCoordinate, -kNullCoordinate}};
constexpr GBox kInfiniteBox = {{-kNullCoordinate, -kNullCoordinate, -kNullCoordinate},
                               {kNullCoordinate, kNullCoordinate, kNullCoordinate}};
constexpr GBox2d kNullBox2d = {{kNullCoordinate, kNullCoordinate}, {-kNullCoordinate, -kNullCoordinate}};
constexpr GBox2d kInfiniteBox2d = {{-kNullCoordinate, -kNullCoordinate}, {kNullCoordinate, kNullCoordinate}};

// What the shared rules need to know of a box type: its position type, its axes in order, its corner count and its
// canonical null and infinite boxes.
template <class Box>
struct BoxTraits;

template <>
struct BoxTraits<GBox> {
  using Position = GPosition;
  static constexpr double GPosition::*kAxes[3] = {&GPosition::m_x, &GPosition::m_y, &GPosition::m_z};
  static constexpr int kCornerCount = kBoxCornerCount;
  static constexpr GBox kNull = kNullBox;
  static constexpr GBox kInfinite = kInfiniteBox;
};

template <>
struct BoxTraits<GBox2d> {
  using Position = GPosition2d;
  static constexpr double GPosition2d::*kAxes[2] = {&GPosition2d::m_x, &GPosition2d::m_y};
  static constexpr int kCornerCount = kBox2dCornerCount;
  static constexpr GBox2d kNull = kNullBox2d;
  static constexpr GBox2d kInfinite = kInfiniteBox2d;
};

// The box type of a position type.
template <class Position>
using BoxOf = std::conditional_t<kDimension<Position> == 2, GBox2d, GBox>;

// The null test with the distance tolerance tol: on some axis m_low - tol >= m_high (boundary included).
template <class Box>
inline bool IsNullWithin(const Box& box, double tol) {
  for (auto axis : BoxTraits<Box>::kAxes)
    if (box.m_low.*axis - tol >= box.m_high.*axis) return true;
  return false;
}

// The same for a 3D box, x and y side by side.
inline bool IsNullWithin(const GBox& box, double tol) {
  return EitherAtLeast(LoadXY(box.m_low) - Broadcast(tol), LoadXY(box.m_high)) || box.m_low.m_z - tol >= box.m_high.m_z;
}

// GPosition::IsEqual and GPosition2d::IsEqual with the distance tolerance already read: |a - b|^2 <= tol^2
// (boundary included).
template <class Position>
inline bool PositionsWithin(const Position& a, const Position& b, double tol) {
  return SquaredLength(Difference(a, b)) <= tol * tol;
}

// m_low for 0, m_high for every other index; an index of 2 or more first reports the type's message.
template <class Box>
inline auto& CornerAt(Box& box, unsigned int i, const char* outOfRangeMessage) {
  if (i >= 2) Gassert_debug(outOfRangeMessage);
  return i == 0 ? box.m_low : box.m_high;
}

// One coordinate of a further point widens the bounds: it becomes the low if it is below it, else the high if it is
// above that.
inline void Include(double c, double& low, double& high) {
  if (low > c)
    low = c;
  else
    high = std::max(high, c);
}

// The exact bounding box of points[0 .. n - 1]; n must be at least 1.
template <class Position>
inline BoxOf<Position> BoundingBox(const Position* points, std::size_t n) {
  QUENRIL_EXPECTS(n >= 1);
  BoxOf<Position> box = {points[0], points[0]};
  for (std::size_t i = 1; i < n; ++i)
    for (auto axis : BoxTraits<BoxOf<Position>>::kAxes) Include(points[i].*axis, box.m_low.*axis, box.m_high.*axis);
  return box;
}

// The builders' bounding box of n points: n = 0 reports the type's message and gives the canonical null box.
template <class Position>
inline BoxOf<Position> BoundingBoxOrNull(const Position* points, std::size_t n, const char* noPointsMessage) {
  if (n == 0) {
    Gassert_debug(noPointsMessage);
    return BoxTraits<BoxOf<Position>>::kNull;
  }
  return BoundingBox(points, n);
}

// The eight corners in corner order: the low-z face counter-clockwise seen from +z, then the high-z face.
inline void Corners(const GBox& box, GPosition corners[kBoxCornerCount]) {
  const GPosition& l = box.m_low;
  const GPosition& h = box.m_high;
  corners[0] = {l.m_x, l.m_y, l.m_z};
  corners[1] = {h.m_x, l.m_y, l.m_z};
  corners[2] = {h.m_x, h.m_y, l.m_z};
  corners[3] = {l.m_x, h.m_y, l.m_z};
  corners[4] = {l.m_x, l.m_y, h.m_z};
  corners[5] = {h.m_x, l.m_y, h.m_z};
  corners[6] = {h.m_x, h.m_y, h.m_z};
  corners[7] = {l.m_x, h.m_y, h.m_z};
}

// The four corners of a 2D box in corner order, counter-clockwise: the first four corners of the 3D order.
inline void Corners(const GBox2d& box, GPosition2d corners[kBox2dCornerCount]) {
  const GPosition2d& l = box.m_low;
  const GPosition2d& h = box.m_high;
  corners[0] = {l.m_x, l.m_y};
  corners[1] = {h.m_x, l.m_y};
  corners[2] = {h.m_x, h.m_y};
  corners[3] = {l.m_x, h.m_y};
}

// The bounding box of the corners, each mapped by map.
template <class Box, class Map>
inline Box MappedCorners(const Box& box, Map map) {
  typename BoxTraits<Box>::Position corners[BoxTraits<Box>::kCornerCount];
  Corners(box, corners);
  for (auto& c : corners) c = map(c);
  return BoundingBox(corners, BoxTraits<Box>::kCornerCount);
}

// Containment of p in the box widened by e on every side, axis by axis: inside(box.m_high + e, p) and
// inside(p, box.m_low - e), the first failing comparison decides. The 3D box passes >= (bounds included), the 2D
// box > (strict).
template <class Box, class Inside>
inline bool ContainsWidened(const Box& box, const typename BoxTraits<Box>::Position& p, double e, Inside inside) {
  for (auto axis : BoxTraits<Box>::kAxes)
    if (!inside(box.m_high.*axis + e, p.*axis) || !inside(p.*axis, box.m_low.*axis - e)) return false;
  return true;
}

// Intersection with the distance tolerance tol: the canonical null box if either box is null (boundary included).
// Otherwise, per axis, lo = the larger low and hi = the smaller high; where hi + tol > lo (strict) on every axis the
// result spans lo and hi in increasing order (boxes apart by less than tol meet in the gap between them), else it
// is the canonical null box.
template <class Box>
inline Box Intersection(const Box& a, const Box& b, double tol) {
  if (IsNullWithin(a, tol) || IsNullWithin(b, tol)) return BoxTraits<Box>::kNull;
  Box result;
  for (auto axis : BoxTraits<Box>::kAxes) {
    const double lo = std::max(a.m_low.*axis, b.m_low.*axis);
    const double hi = std::min(a.m_high.*axis, b.m_high.*axis);
    if (!(hi + tol > lo)) return BoxTraits<Box>::kNull;
    result.m_low.*axis = std::min(lo, hi);
    result.m_high.*axis = std::max(lo, hi);
  }
  return result;
}

// Union, with the distance tolerance tol in the null tests only: a null box adds nothing (the other is returned as
// it is) and two null boxes give the canonical null box; otherwise the smaller lows and the larger highs.
template <class Box>
inline Box Union(const Box& a, const Box& b, double tol) {
  const bool aIsNull = IsNullWithin(a, tol);
  const bool bIsNull = IsNullWithin(b, tol);
  if (aIsNull && bIsNull) return BoxTraits<Box>::kNull;
  if (aIsNull) return b;
  if (bIsNull) return a;
  Box result;
  for (auto axis : BoxTraits<Box>::kAxes) {
    result.m_low.*axis = std::min(a.m_low.*axis, b.m_low.*axis);
    result.m_high.*axis = std::max(a.m_high.*axis, b.m_high.*axis);
  }
  return result;
}

// IsIntersectTol with the caller's tol, strict: the smaller high + tol > the larger low on every axis. No null test.
template <class Box>
inline bool MeetWithin(const Box& a, const Box& b, double tol) {
  for (auto axis : BoxTraits<Box>::kAxes)
    if (!(std::min(a.m_high.*axis, b.m_high.*axis) + tol > std::max(a.m_low.*axis, b.m_low.*axis))) return false;
  return true;
}

// Distance with the distance tolerance tol: per axis, the gap in full once it exceeds tol (strict), else 0; the
// length of the gaps. No null test.
template <class Box>
inline double GapLength(const Box& a, const Box& b, double tol) {
  double sum = 0.0;
  for (auto axis : BoxTraits<Box>::kAxes) {
    double gap = 0.0;
    if (b.m_low.*axis - tol > a.m_high.*axis)
      gap = b.m_low.*axis - a.m_high.*axis;
    else if (a.m_low.*axis > b.m_high.*axis + tol)
      gap = a.m_low.*axis - b.m_high.*axis;
    sum += gap * gap;
  }
  return std::sqrt(sum);
}

// Scaling about the origin, without a null test. A factor closer to 1 than DBL_EPSILON (strict) leaves the bits
// alone; a factor <= 0 exchanges the corners, so that the result stays proper.
template <class Box>
inline Box ScaledAboutOrigin(const Box& box, double s) {
  if (std::fabs(s - 1.0) < kUnitScaleBand) return box;
  const auto scaled = [s](const typename BoxTraits<Box>::Position& p) {
    return ComponentWise(p, [s](double c) { return s * c; });
  };
  if (s > 0) return {scaled(box.m_low), scaled(box.m_high)};
  return {scaled(box.m_high), scaled(box.m_low)};
}

// Scaling about the origin in which the image of the empty box is empty: a null box (distance tolerance tol) gives
// the canonical null box.
template <class Box>
inline Box ScaledUnlessNull(const Box& box, double s, double tol) {
  return IsNullWithin(box, tol) ? BoxTraits<Box>::kNull : ScaledAboutOrigin(box, s);
}

// Division by s, as scaling by the reciprocal, which is computed first. A |s| below DBL_EPSILON (strict) reports
// zeroDivisorMessage, for a null box too, and gives the infinite box, or the canonical null box for a null box.
template <class Box>
inline Box DividedUnlessNull(const Box& box, double s, double tol, const char* zeroDivisorMessage) {
  if (std::fabs(s) < kZeroDivisor) {
    Gassert_debug(zeroDivisorMessage);
    return IsNullWithin(box, tol) ? BoxTraits<Box>::kNull : BoxTraits<Box>::kInfinite;
  }
  const double r = 1.0 / s;
  return ScaledUnlessNull(box, r, tol);
}

// Both corners moved by v; a null box moves like any other.
template <class Box, class V>
inline Box& MoveBy(Box& box, const V& v) {
  box.m_low = Translated(box.m_low, v);
  box.m_high = Translated(box.m_high, v);
  return box;
}

// The signed distance of x from the plane through -d n with unit normal n, in the form n . (x + d n).
inline double SignedPlaneDistance(const GUnitVector& n, double d, const GPosition& x) {
  return Dot(n, Translated(x, Scaled(d, n)));
}

}  // namespace quenril

#endif
