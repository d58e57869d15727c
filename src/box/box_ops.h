// Internal helpers of the box family, shared with the selection volumes that report or test boxes.
#ifndef QUENRIL_SRC_BOX_BOX_OPS_H
#define QUENRIL_SRC_BOX_BOX_OPS_H

#include <algorithm>
#include <cstddef>

#include "quenril/box.h"
#include "settings/constants.h"
#include "vector/vector_ops.h"

namespace quenril {

constexpr GBox kNullBox = {{kNullCoordinate, kNullCoordinate, kNullCoordinate},
                           {-kNullCoordinate, -kNullCoordinate, -kNullCoordinate}};
constexpr GBox kInfiniteBox = {{-kNullCoordinate, -kNullCoordinate, -kNullCoordinate},
                               {kNullCoordinate, kNullCoordinate, kNullCoordinate}};

// The null test with the distance tolerance tol: on some axis m_low - tol >= m_high (boundary included); x and y
// side by side.
inline bool IsNullWithin(const GBox& box, double tol) {
  return EitherAtLeast(LoadXY(box.m_low) - Broadcast(tol), LoadXY(box.m_high)) ||
         box.m_low.m_z - tol >= box.m_high.m_z;
}

// GPosition::IsEqual with the distance tolerance already read: |a - b|^2 <= tol^2 (boundary included).
inline bool PositionsWithin(const GPosition& a, const GPosition& b, double tol) {
  return SquaredLength(Difference(a, b)) <= tol * tol;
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
inline GBox BoundingBox(const GPosition* points, std::size_t n) {
  GBox box = {points[0], points[0]};
  for (std::size_t i = 1; i < n; ++i) {
    Include(points[i].m_x, box.m_low.m_x, box.m_high.m_x);
    Include(points[i].m_y, box.m_low.m_y, box.m_high.m_y);
    Include(points[i].m_z, box.m_low.m_z, box.m_high.m_z);
  }
  return box;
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

// The bounding box of the eight corners, each mapped by map.
template <class Map>
inline GBox MappedCorners(const GBox& box, Map map) {
  GPosition corners[kBoxCornerCount];
  Corners(box, corners);
  for (GPosition& c : corners) c = map(c);
  return BoundingBox(corners, kBoxCornerCount);
}

// The signed distance of x from the plane through -d n with unit normal n, in the form n . (x + d n).
inline double SignedPlaneDistance(const GUnitVector& n, double d, const GPosition& x) {
  return Dot(n, Translated(x, Scaled(d, n)));
}

}  // namespace quenril

#endif
