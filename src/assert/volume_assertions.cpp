// Validity assertions of the selection volumes: bore lines and cones, point fences and frustums, right prisms and
// clip volumes.
#include <stdint.h>

#include <cmath>

#include "quenril/assert.h"
#include "quenril/settings.h"
#include "quenril/vector.h"
#include "quenril/volume.h"
#include "settings/constants.h"
#include "settings/tolerances.h"
#include "vector/vector_ops.h"

using namespace quenril;

namespace {

// Whether the eye point lies between the front and the back plane, seen along d from point: more than t behind the
// front plane and less than t behind the back plane, both strict. The back plane is only looked at when the first
// test holds.
bool EyeBetweenPlanes(const GPosition& point, const GUnitVector& d, double front, double back, const GPosition& eye,
                      double t) {
  const GPosition f = Translated(point, Scaled(front, d));
  const double e1 = Dot(Difference(eye, f), d);
  if (!(e1 < -t)) return false;
  const GPosition b = Translated(point, Scaled(back, d));
  const double e2 = Dot(Difference(eye, b), d);
  return e2 > -t;
}

// The mean of n >= 1 points, coordinate by coordinate: the sum in index order divided by n.
GPosition Centroid(const GPosition* points, uint32_t n) {
  GPosition sum = {0, 0, 0};
  for (uint32_t i = 0; i < n; ++i) sum = Translated(sum, points[i]);
  const double count = n;
  return {sum.m_x / count, sum.m_y / count, sum.m_z / count};
}

struct PointSetMessages {
  const char* tooFew;
  const char* missing;
  const char* open;
};

// The tests that a fence and a prism share, each with its own messages: at least 4 points, an array, the first point
// equal to the last (GPosition::IsEqual). Returns whether there are points to test further. An empty point set has
// no first or last point: it counts as closed, and nothing is read.
bool PointSetTests(const GPosition* points, uint32_t n, const PointSetMessages& messages) {
  if (n < 4) Gassert_debug(messages.tooFew);
  if (points == nullptr) {
    Gassert_debug(messages.missing);
    return false;
  }
  if (n == 0) return false;
  if (!points[0].IsEqual(points[n - 1])) Gassert_debug(messages.open);
  return true;
}

}  // namespace

void Gassert_valid(const GBoreLine& line) {
  Gassert_valid(line.m_point);
  Gassert_valid(line.m_direction);
  if (line.m_back > line.m_front || line.m_radius <= 0.0)
    Gassert_debug("GBoreLine has an invalid front, back, or radius");
}

void Gassert_valid(const GBoreCone& cone) {
  const double t = DistanceTolerance();
  const GBoreLine& line = cone.m_boreLine;
  Gassert_valid(line);
  Gassert_valid(cone.m_eyePoint);
  if (EyeBetweenPlanes(line.m_point, line.m_direction, line.m_front, line.m_back, cone.m_eyePoint, t))
    Gassert_debug("GBoreCone: eye point is between front and back planes");
}

// Planarity: the distance along the direction, |h - p.d| with h = c.d for the centroid c, against the distance
// tolerance (strict: the tolerance itself passes).
void Gassert_valid(const GPtFence& fence) {
  const double t = DistanceTolerance();
  const uint32_t n = fence.m_numPoints;
  const GPosition* points = fence.m_points;
  const GUnitVector& d = fence.m_direction;
  Gassert_valid(d);
  if (PointSetTests(points, n,
                    {"GPtFence: Less than 4 points", "GPtFence: NULL pointer", "GPtFence: point set is not closed"})) {
    const double h = Dot(Centroid(points, n), d);
    for (uint32_t i = 0; i < n; ++i)
      if (std::fabs(h - Dot(points[i], d)) > t)
        Gassert_debug("GPtFence: point set is not planar with respect to direction vector");
  }
  if (fence.m_back > fence.m_front || fence.m_front > kNullCoordinate || fence.m_back < -kNullCoordinate)
    Gassert_debug("GPtFence: invalid m_front or m_back");
}

void Gassert_valid(const GPtFrustum& frustum) {
  const double t = DistanceTolerance();
  const GPtFence& fence = frustum.m_fence;
  Gassert_valid(fence);
  Gassert_valid(frustum.m_eyePoint);
  if (fence.m_numPoints == 0 || fence.m_points == nullptr) return;
  if (EyeBetweenPlanes(Centroid(fence.m_points, fence.m_numPoints), fence.m_direction, fence.m_front, fence.m_back,
                       frustum.m_eyePoint, t))
    Gassert_debug("GPtFrustum: eye point is between front and back planes");
}

// Flatness: each z against the mean z within the distance tolerance (strict: the tolerance itself passes). The
// height may reach the open end 1e30.
void Gassert_valid(const GRtPrism& prism) {
  const double t = DistanceTolerance();
  const uint32_t n = prism.m_numPoints;
  const GPosition* points = prism.m_points;
  Gassert_valid(prism.m_transf);
  if (PointSetTests(points, n,
                    {"GRtPrism: Less than 4 points", "GRtPrism: NULL pointer", "GRtPrism: point set is not closed"})) {
    double sum = 0;
    for (uint32_t i = 0; i < n; ++i) sum += points[i].m_z;
    const double meanZ = sum / n;
    for (uint32_t i = 0; i < n; ++i)
      if (std::fabs(points[i].m_z - meanZ) > t) Gassert_debug("GRtPrism: point set is not planar in xz");
  }
  if (prism.m_height < 0.0 || prism.m_height > kNullCoordinate) Gassert_debug("GRtPrism: invalid height");
}

void Gassert_valid(const GClipVolume&) {}
