// Internal helpers of the bore line, shared with the bore line's other operations and the bore cone.
#ifndef QUENRIL_SRC_VOLUME_BORE_LINE_OPS_H
#define QUENRIL_SRC_VOLUME_BORE_LINE_OPS_H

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

}  // namespace quenril

#endif
