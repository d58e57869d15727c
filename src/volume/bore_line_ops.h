// Internal helpers of the bore line, shared with the bore line's other operations and the bore cone.
#ifndef QUENRIL_SRC_VOLUME_BORE_LINE_OPS_H
#define QUENRIL_SRC_VOLUME_BORE_LINE_OPS_H

#include <algorithm>
#include <cmath>

#include "box/box_ops.h"
#include "quenril/volume.h"
#include "settings/constants.h"
#include "vector/vector_ops.h"

namespace quenril {

// The null bore line, whose radius is the distance tolerance tol: what BuildBoreLine((0, 0, 0), (1, 0, 0)) gives.
inline GBoreLine NullBoreLine(double tol) { return {{0, 0, 0}, {1, 0, 0}, kNullCoordinate, -kNullCoordinate, tol}; }

// GBoreLine::IsEqual with the distance tolerance tol already read: the points within tol (boundary included), the
// directions by GUnitVector::IsEqual, and front, back and radius each less than tol apart (strict).
inline bool EqualWithin(const GBoreLine& a, const GBoreLine& b, double tol) {
  return PositionsWithin(a.m_point, b.m_point, tol) && a.m_direction.IsEqual(GVector(b.m_direction)) &&
         std::fabs(a.m_front - b.m_front) < tol && std::fabs(a.m_back - b.m_back) < tol &&
         std::fabs(a.m_radius - b.m_radius) < tol;
}

inline bool IsNullWithin(const GBoreLine& line, double tol) { return EqualWithin(line, NullBoreLine(tol), tol); }

// A corner of the square around centre with the half-sides ru and rw: (centre + su * ru) + sw * rw, with the signs su
// and sw +1 or -1, so that a minus sign gives the bits of centre - ru and of ... - rw.
inline GPosition SquareCorner(const GPosition& centre, const GVector& ru, const GVector& rw, double su, double sw) {
  return Translated(Translated(centre, Scaled(su, ru)), Scaled(sw, rw));
}

// One slab of the hit test. The slab lo..hi is mapped onto 0..1, where the line's coordinate is u + v t; the
// parameter range [tmin, tmax] shrinks to the part inside the slab. False as soon as it is empty (tmin > tmax,
// strict), or when the line runs parallel to the slab (|v| not above DBL_EPSILON) outside it.
//
// A slab whose width is lost to rounding (a flat box far from the origin, widened by less than half an ulp of its
// coordinate: w = 0), or so thin that u and v both overflow, makes the mapping inf / inf for a sloped line, a NaN that
// the max and min below would take for no bound at all, so that a line far from the box would hit it. There the
// line's parameters at the slab's faces, (lo - p) / d and (hi - p) / d, take the mapping's place: the plane or thin
// layer the slab is. Where the mapping is defined, it decides, bit for bit; NaN coordinates still give NaN.
inline bool StaysInSlab(double point, double direction, double lo, double hi, double& tmin, double& tmax) {
  const double w = hi - lo;
  const double u = (point - lo) / w;
  // A zero component would give v = 0 (or NaN), which is parallel: an axis-aligned pick line saves the division.
  if (direction != 0) {
    const double v = direction / w;
    if (std::fabs(v) > kZeroDivisor) {
      double t1 = -u / v;
      double t2 = (1 - u) / v;
      if (std::isnan(t1) || std::isnan(t2)) {
        t1 = (lo - point) / direction;
        t2 = (hi - point) / direction;
      }
      tmin = std::max(tmin, std::min(t1, t2));
      tmax = std::min(tmax, std::max(t1, t2));
      return !(tmin > tmax);
    }
  }
  return !(u < 0 || u > 1);
}

// By how much the hit test widens a box: the larger of the relative tolerance rel and the radius (rel for a NaN
// radius).
inline double HitWidening(const GBoreLine& line, double rel) { return std::max(rel, line.m_radius); }

// The hit test line && box with the distance tolerance tol (the null test) and the widening r already at hand, and
// on a hit the entry parameter: the smaller limit raised to where the line enters each slab it crosses.
// A null box has no points, so no bore line meets it (its sentinel corners would otherwise span everything).
inline bool HitsBox(const GBoreLine& line, const GBox& box, double tol, double r, double& entry) {
  if (IsNullWithin(box, tol)) return false;
  double tmin = std::min(line.m_front, line.m_back);
  double tmax = std::max(line.m_front, line.m_back);
  const bool hit =
      StaysInSlab(line.m_point.m_x, line.m_direction.m_x, box.m_low.m_x - r, box.m_high.m_x + r, tmin, tmax) &&
      StaysInSlab(line.m_point.m_y, line.m_direction.m_y, box.m_low.m_y - r, box.m_high.m_y + r, tmin, tmax) &&
      StaysInSlab(line.m_point.m_z, line.m_direction.m_z, box.m_low.m_z - r, box.m_high.m_z + r, tmin, tmax);
  entry = tmin;
  return hit;
}

inline bool HitsBox(const GBoreLine& line, const GBox& box, double tol, double r) {
  double entry;
  return HitsBox(line, box, tol, r, entry);
}

}  // namespace quenril

#endif
