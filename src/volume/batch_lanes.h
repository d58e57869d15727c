// Lanes of doubles for the batch box tests, and the test of planes against boxes on them: included by the files that
// build these for one instruction set, after choosing it. Everything here has internal linkage, so that copies built
// for different instruction sets never stand in for each other.
//
// A lane type L supplies the vector type V of L::kWidth doubles, Splat, Lower (the smaller), Upper (the larger),
// Magnitude, Bits (bit k set where lane k of a comparison's mask is set) and Load (the six coordinates of kWidth
// boxes, lane k from box k: low x, y, z, high x, y, z). Two lanes are defined here, four with AVX2 beside their only
// user.
#ifndef QUENRIL_SRC_VOLUME_BATCH_LANES_H
#define QUENRIL_SRC_VOLUME_BATCH_LANES_H

#include <cstring>

#if defined(__SSE2__)
#  include <emmintrin.h>
#endif

#include "quenril/box.h"
#include "volume/batch.h"

namespace quenril {
namespace {

// Two lanes: SSE2 on x86-64, the compiler's own lowering of two-double vectors elsewhere.
struct LanesOfTwo {
  typedef double V __attribute__((vector_size(16)));
  static constexpr unsigned long kWidth = 2;
  static V Splat(double x) { return V{x, x}; }
#if defined(__SSE2__)
  static V Lower(V a, V b) { return _mm_min_pd(a, b); }
  static V Upper(V a, V b) { return _mm_max_pd(a, b); }
  static V Magnitude(V x) { return _mm_andnot_pd(_mm_set1_pd(-0.0), x); }
  template <class Mask>
  static unsigned Bits(Mask m) {
    return static_cast<unsigned>(_mm_movemask_pd(reinterpret_cast<__m128d>(m)));
  }
#else
  // Only where both are numbers does the choice matter: a NaN makes the filter's margin NaN.
  static V Lower(V a, V b) { return a < b ? a : b; }
  static V Upper(V a, V b) { return a > b ? a : b; }
  static V Magnitude(V x) { return x < 0 ? -x : x; }
  template <class Mask>
  static unsigned Bits(Mask m) {
    return (m[0] ? 1u : 0u) | (m[1] ? 2u : 0u);
  }
#endif
  static void Load(const GBox* b, V c[6]) {
    c[0] = V{b[0].m_low.m_x, b[1].m_low.m_x};
    c[1] = V{b[0].m_low.m_y, b[1].m_low.m_y};
    c[2] = V{b[0].m_low.m_z, b[1].m_low.m_z};
    c[3] = V{b[0].m_high.m_x, b[1].m_high.m_x};
    c[4] = V{b[0].m_high.m_y, b[1].m_high.m_y};
    c[5] = V{b[0].m_high.m_z, b[1].m_high.m_z};
  }
};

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
