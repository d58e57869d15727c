// The bounding boxes of point fences and point frustums.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "box/box_ops.h"
#include "quenril/box.h"
#include "quenril/vector.h"
#include "quenril/volume.h"
#include "settings/constants.h"
#include "vector/vector_ops.h"
#include "volume/pt_fence_ops.h"
#include "volume/scratch.h"

using namespace quenril;

namespace {

constexpr GBox kZeroBox = {};

// The bounding box of a front point and a back point per position: ends(i, front, back) writes those of position i
// into slots i and n + i of scratch that lives in the call (local up to kRangeLocalPositions points, heap above), and
// returns false when they do not exist, which makes the result the infinite box. When the heap refuses the scratch
// the result is the all-zero box, without a message; with no positions it is BuildBox's null box and message.
template <class Ends>
GBox RangeOfEnds(uint32_t n, Ends ends) {
  if (n == 0) return BuildBox(0, nullptr);
  const std::size_t count = 2 * static_cast<std::size_t>(n);
  const Scratch<GPosition, kRangeLocalPositions> scratch(count);
  GPosition* points = scratch.data();
  if (points == nullptr) return kZeroBox;
  for (uint32_t i = 0; i < n; ++i)
    if (!ends(i, points[i], points[n + i])) return kInfiniteBox;
  return BoundingBox(points, count);
}

}  // namespace

GBox PtFenceRange(const GPtFence& fence) {
  if (RefusesLostPositions(fence, "GPtFence: NULL pointer")) return kNullBox;
  const GVector front = Scaled(fence.m_front, fence.m_direction);
  const GVector back = Scaled(fence.m_back, fence.m_direction);
  return RangeOfEnds(fence.m_numPoints, [&](uint32_t i, GPosition& f, GPosition& b) {
    f = Translated(fence.m_points[i], front);
    b = Translated(fence.m_points[i], back);
    return true;
  });
}

// Each ray from the eye through a position is cut by the front and the back plane at the parameters sF / c and
// sB / c along it. A ray parallel to the planes (|c| below DBL_EPSILON, strict, which also covers an eye on a
// position, whose null unit vector gives c = 0) never crosses them: the frustum reaches out of every bound there, and
// the infinite box is the only box that holds it.
GBox PtFrustumRange(const GPtFrustum& frustum) {
  const GPtFence& fence = frustum.m_fence;
  if (RefusesLostPositions(fence, "GPtFrustum: NULL pointer")) return kNullBox;
  if (fence.m_numPoints == 0) return BuildBox(0, nullptr);
  const GPosition& eye = frustum.m_eyePoint;
  const GUnitVector& d = fence.m_direction;
  const GPosition frontPoint = Translated(fence.m_points[0], Scaled(fence.m_front, d));
  const GPosition backPoint = Translated(fence.m_points[0], Scaled(fence.m_back, d));
  const double sFront = Dot(Difference(frontPoint, eye), d);
  const double sBack = Dot(Difference(backPoint, eye), d);
  return RangeOfEnds(fence.m_numPoints, [&](uint32_t i, GPosition& f, GPosition& b) {
    const GUnitVector u = BuildUnitVector(eye, fence.m_points[i]);
    const double c = Dot(u, d);
    if (std::fabs(c) < kZeroDivisor) return false;
    f = Translated(eye, Scaled(sFront / c, u));
    b = Translated(eye, Scaled(sBack / c, u));
    return true;
  });
}
