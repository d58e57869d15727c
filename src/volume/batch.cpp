// What the batch box tests share: the test of prepared planes against boxes, box by box and two boxes at a time.
#include "volume/batch.h"

#include <cstddef>

#include "vector/vector_ops.h"
#include "volume/batch_lanes.h"

using namespace quenril;

// d u as the box tests compute it, the offset times each component.
PreparedPlane quenril::PreparePlane(const double* plane) {
  PreparedPlane prepared;
  for (int k = 0; k < 3; ++k) {
    prepared.u[k] = plane[k];
    prepared.du[k] = plane[3] * plane[k];
    // A zero component takes the low coordinate; for finite coordinates its product is zero with
    // either one.
    prepared.high[k] = plane[k] > 0 ? 1 : 0;
  }
  return prepared;
}

void quenril::PrepareFencePlanes(const GPtFence& fence, GPosition* points, GUnitVector* normals,
                                 PreparedPlane* planes) {
  // This must come first: the loop reads the points and normals that it fills.
  fence.FindPlanes(points, normals);
  // The bound is inclusive, so all three arrays need m_numPoints + 1 elements.
  for (std::size_t k = 0; k <= fence.m_numPoints; ++k) {
    const GUnitVector& u = normals[k];
    const double plane[4] = {u.m_x, u.m_y, u.m_z, -Dot(u, points[k])};  // e = -(N . P), as the single test
    planes[k] = PreparePlane(plane);
  }
}

// Besides serving as the plain version, this finishes the boxes that PlaneHitsOnLanes has left
// when count is not a multiple of its width.
unsigned long quenril::PlaneHitsExactly(const PreparedPlane* planes, unsigned long n, double tol, const GBox* boxes,
                                        unsigned long count, unsigned char* hits) {
  unsigned long hitCount = 0;
  for (unsigned long i = 0; i < count; ++i) {
    const GBox& box = boxes[i];
    // Low coordinates occupy 0 to 2 and high ones 3 to 5, so 3 * high[a] + a selects the corner
    // without a branch: high[1] = 1 gives c[4], the high y.
    const double c[6] = {box.m_low.m_x, box.m_low.m_y, box.m_low.m_z, box.m_high.m_x, box.m_high.m_y, box.m_high.m_z};
    bool hit = true;
    // One miss settles the box, so later planes are skipped; with n = 0 every box is a hit.
    for (unsigned long k = 0; k < n && hit; ++k) {
      const PreparedPlane& p = planes[k];
      double q[3];
      for (int a = 0; a < 3; ++a) q[a] = c[3 * p.high[a] + a] + p.du[a];
      // Negating the comparison makes a NaN distance a hit, as in the lane version, which collects
      // misses. The grouping of the sum also matches PlaneDistances, so rounding follows the same
      // order.
      hit = !((p.u[0] * q[0] + p.u[1] * q[1]) + p.u[2] * q[2] < -tol);
    }
    hits[i] = hit ? 1 : 0;
    hitCount += hit ? 1 : 0;
  }
  return hitCount;
}

unsigned long quenril::PlaneHitsByTwo(const PreparedPlane* planes, unsigned long n, double tol, const GBox* boxes,
                                      unsigned long count, unsigned char* hits) {
  // With 7 boxes, three pairs go through the lanes and the last box through PlaneHitsExactly.
  return PlaneHitsOnLanes<LanesOfTwo>(planes, n, tol, boxes, count, hits);
}

unsigned long quenril::PlaneHits(const PreparedPlane* planes, unsigned long n, double tol, const GBox* boxes,
                                 unsigned long count, unsigned char* hits) {
#if QUENRIL_HAS_AVX2_PATH
  // The check has to precede the call, because PlaneHitsByFour is built with AVX2 instructions.
  if (CpuHasAvx2()) return PlaneHitsByFour(planes, n, tol, boxes, count, hits);
#endif
  return PlaneHitsByTwo(planes, n, tol, boxes, count, hits);
}
