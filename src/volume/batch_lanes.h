// The test of prepared planes against boxes on lanes of any width (vector/lanes.h): included by the files that build
// it for one instruction set, after choosing it. Everything here has internal linkage, so that copies built for
// different instruction sets never stand in for each other.
#ifndef QUENRIL_SRC_VOLUME_BATCH_LANES_H
#define QUENRIL_SRC_VOLUME_BATCH_LANES_H

#include <cstring>

#include "quenril/box.h"
#include "vector/lanes.h"
#include "volume/batch.h"

namespace quenril {
namespace {

// How many of the four lowest bits are set, and those bits as four bytes of 1 or 0, in memory order.
constexpr unsigned char kBitCount[16] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};
constexpr unsigned char kBitBytes[16][4] = {
    {0, 0, 0, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}, {1, 1, 0, 0}, {0, 0, 1, 0}, {1, 0, 1, 0}, {0, 1, 1, 0}, {1, 1, 1, 0},
    {0, 0, 0, 1}, {1, 0, 0, 1}, {0, 1, 0, 1}, {1, 1, 0, 1}, {0, 0, 1, 1}, {1, 0, 1, 1}, {0, 1, 1, 1}, {1, 1, 1, 1}};

// The lanes of a plane's test: s = (u0 q0 + u1 q1) + u2 q2 with q = corner + d u, the corner's coordinate on each
// axis the box's high one where u's component is positive, else its low one; lane by lane the scalar formula.
template <class L>
inline typename L::V PlaneDistances(const PreparedPlane& plane, const typename L::V c[6]) {
  typedef typename L::V V;
  V q[3];
  for (int k = 0; k < 3; ++k) q[k] = c[3 * plane.high[k] + k] + L::Splat(plane.du[k]);
  return (L::Splat(plane.u[0]) * q[0] + L::Splat(plane.u[1]) * q[1]) + L::Splat(plane.u[2]) * q[2];
}

template <class L>
unsigned long PlaneHitsOnLanes(const PreparedPlane* planes, unsigned long n, double tol, const GBox* boxes,
                               unsigned long count, unsigned char* hits) {
  typedef typename L::V V;
  constexpr unsigned long kWidth = L::kWidth;
  constexpr unsigned kAllLanes = (1u << kWidth) - 1;
  const V below = L::Splat(-tol);
  unsigned long hitCount = 0;
  unsigned long i = 0;
  for (; i + kWidth <= count; i += kWidth) {
    V c[6];
    L::Load(boxes + i, c);
    unsigned missed = 0;
    for (unsigned long k = 0; k < n && missed != kAllLanes; ++k)
      missed |= L::Bits(PlaneDistances<L>(planes[k], c) < below);
    const unsigned hit = ~missed & kAllLanes;
    std::memcpy(hits + i, kBitBytes[hit], kWidth);  // the first kWidth bytes of the row
    hitCount += kBitCount[hit];
  }
  return hitCount + PlaneHitsExactly(planes, n, tol, boxes + i, count - i, hits + i);
}

}  // namespace
}  // namespace quenril

#endif
