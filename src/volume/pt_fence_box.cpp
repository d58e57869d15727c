// GPtFence against boxes: whether a box meets the fence.
#include <cstddef>

#include "quenril/settings.h"
#include "quenril/volume.h"
#include "settings/constants.h"
#include "settings/tolerances.h"
#include "vector/vector_ops.h"
#include "volume/pt_fence_ops.h"
#include "volume/scratch.h"

using namespace quenril;

namespace {

constexpr const char* kNoMemoryMessage = "PtFence&&: no memory";

// The signed distance from the plane (point, normal) of the box corner that lies furthest along the normal: per axis
// the high coordinate where the normal's component is positive, else the low one. Written as the plane test reads:
// e = -(N . P), q = corner + e N, s = N . q.
double FurthestCornerDistance(const GBox& box, const GPosition& point, const GUnitVector& normal) {
  const GPosition corner = {normal.m_x > 0 ? box.m_high.m_x : box.m_low.m_x,
                            normal.m_y > 0 ? box.m_high.m_y : box.m_low.m_y,
                            normal.m_z > 0 ? box.m_high.m_z : box.m_low.m_z};
  const double e = -Dot(normal, point);
  return Dot(normal, Translated(corner, Scaled(e, normal)));
}

}  // namespace

// Conservative: a box that lies outside the fence but within the tolerance of every plane, or outside only near an
// edge where two planes meet, still gets 1. An empty fence meets nothing.
int GPtFence::operator&&(const GBox& box) const {
  if (m_numPoints == 0 || RefusesLostPositions(*this, "GPtFence: NULL pointer")) return 0;
  const std::size_t planes = static_cast<std::size_t>(m_numPoints) + 1;
  // Local up to kFenceLocalPlanes planes, else one heap block each; whatever was taken is released on every return.
  const Scratch<GPosition, kFenceLocalPlanes> points(planes);
  if (points.data() == nullptr) {
    Gassert_debug(kNoMemoryMessage);
    return 0;
  }
  const Scratch<GUnitVector, kFenceLocalPlanes> normals(planes);
  if (normals.data() == nullptr) {
    Gassert_debug(kNoMemoryMessage);
    return 0;
  }
  FindPlanes(points.data(), normals.data());
  // Distance tolerance, strict: a corner exactly the tolerance behind a plane still meets it.
  const double tol = DistanceTolerance();
  for (std::size_t k = 0; k < planes; ++k)
    if (FurthestCornerDistance(box, points.data()[k], normals.data()[k]) < -tol) return 0;
  return 1;
}
