// The plane tests of the clip volume and the point fence against a box tree node, and why they never skip a box that
// HitBoxes would hit nor leave out a plane that would rule a box out.
//
// The batch box test of both volumes (volume/batch.h) takes each prepared plane (unit normal u, du_k = d u_k, and per
// axis the box's high coordinate where u_k > 0, else its low one: the corner c furthest along u) and misses a box
// where s < -tol for some plane, s = fl(fl(fl(u0 q0) + fl(u1 q1)) + fl(u2 q2)), q_k = fl(c_k + du_k).
//
// Claim. For one plane and a node: (a) where Misses is true, every box B below the node has s < -tol, so HitBoxes
// gives it 0; (b) where Holds is true, no box B below has s < -tol, so the plane can be left out below the node.
//
// Assumptions, each with the constant it rests on:
//   A1. B is boundable (IsBoundable; kTreeMaxCoordinate): finite, m_low <= m_high; the node is not open, so its float
//       bounds N.lo <= B.lo and B.hi <= N.hi hold as real numbers.
//   A2. Rounding to nearest, eps = 2^-53, no fused operations (the kernel's build).
//
// Steps. S(x) = sum u_k (x_k + du_k) exactly, for a corner x.
//   1. Order. The node's corner chosen as the test chooses it, c_N, and its opposite corner, n_N (the low coordinate
//      where u_k > 0, else the high one), bound every box's chosen corner c_B term by term: u_k n_N,k <= u_k c_B,k <=
//      u_k c_N,k (where u_k > 0, N.lo <= B.lo <= B.hi <= N.hi; where u_k <= 0 the same read backwards). So
//      S(n_N) <= S(c_B) <= S(c_N).
//   2. Rounding. Every corner here has |x_k| <= M_k = max(|N.lo_k|, |N.hi_k|). Its computed s lies within
//      R = 4.01 eps sum |u_k| (M_k + |du_k|) + 2^-1072 of S(x): one rounding of each q, each product and each sum, and
//      at most 2^-1075 for each product in the subnormal range, as long as nothing overflows.
//   3. Margin. m = kTreePlaneMarginFactor (2^-46 = 128 eps) times sum |u_k| (M_k + |du_k|), plus kTreeUnderflowSlack
//      (2^-1000), is at least 2 R after its own roundings; below kTreeMaxPlaneMargin (2^900), the test's condition,
//      every term is below 2^947 and nothing overflows.
//   4. (a) Misses: fl(s(c_N) + m) < -tol gives s(c_N) + m < -tol by monotone rounding, so
//      s(c_B) <= S(c_B) + R <= S(c_N) + R <= s(c_N) + 2 R < -tol - m + 2 R <= -tol.
//      (b) Holds: fl(s(n_N) - m) > -tol gives s(n_N) - m > -tol, so
//      s(c_B) >= S(c_B) - R >= S(n_N) - R >= s(n_N) - 2 R > -tol + m - 2 R >= -tol.
//   A NaN (in a plane or the tolerance) fails both comparisons, and so does a margin that is not below 2^900: then
//   nothing is decided, and every box takes the test.
#ifndef QUENRIL_SRC_SCENE_PLANE_NODE_TEST_H
#define QUENRIL_SRC_SCENE_PLANE_NODE_TEST_H

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "scene/box_tree.h"
#include "settings/constants.h"
#include "volume/batch.h"

namespace quenril {

// The plane's s at the corner of c (low x, y, z, high x, y, z) that takes c[3 * side[k] + k] on axis k, in the batch
// test's order of operations.
inline double PlaneDistance(const PreparedPlane& plane, const double c[6], const unsigned char side[3]) {
  double q[3];
  for (int k = 0; k < 3; ++k) q[k] = c[3 * side[k] + k] + plane.du[k];
  return (plane.u[0] * q[0] + plane.u[1] * q[1]) + plane.u[2] * q[2];
}

// Planes [0, kTreeMaskedPlanes) may be left out below a node, by a bit of the mask each; the planes after them are
// always tested.
typedef uint64_t PlaneMask;

inline PlaneMask AllPlanes(unsigned n) { return n >= kTreeMaskedPlanes ? ~PlaneMask{0} : (PlaneMask{1} << n) - 1; }

// False where some plane misses every box below the node (claim a); clears from mask the planes that hold for every
// box below it (claim b).
inline bool PlanesMayHit(const PreparedPlane* planes, unsigned n, double tol, const TreeNode& node, PlaneMask& mask) {
  const double c[6] = {node.low[0], node.low[1], node.low[2], node.high[0], node.high[1], node.high[2]};
  double magnitude[3];
  for (int k = 0; k < 3; ++k) magnitude[k] = std::max(std::fabs(c[k]), std::fabs(c[3 + k]));
  const auto decide = [&](unsigned k) {  // 0: misses, 1: holds, 2: neither
    const PreparedPlane& plane = planes[k];
    double terms = 0;
    for (int a = 0; a < 3; ++a) terms += std::fabs(plane.u[a]) * (magnitude[a] + std::fabs(plane.du[a]));
    const double margin = terms * kTreePlaneMarginFactor + kTreeUnderflowSlack;
    if (!(margin < kTreeMaxPlaneMargin)) return 2;
    if (PlaneDistance(plane, c, plane.high) + margin < -tol) return 0;
    const unsigned char opposite[3] = {static_cast<unsigned char>(1 - plane.high[0]),
                                       static_cast<unsigned char>(1 - plane.high[1]),
                                       static_cast<unsigned char>(1 - plane.high[2])};
    return PlaneDistance(plane, c, opposite) - margin > -tol ? 1 : 2;
  };
  for (PlaneMask open = mask; open != 0; open &= open - 1) {
    const unsigned k = static_cast<unsigned>(__builtin_ctzll(open));
    if (k >= n) break;
    const int verdict = decide(k);
    if (verdict == 0) return false;
    if (verdict == 1) mask &= ~(PlaneMask{1} << k);
  }
  for (unsigned k = kTreeMaskedPlanes; k < n; ++k)
    if (decide(k) == 0) return false;
  return true;
}

// The batch test of one box over the planes of mask (and every plane after them): true unless some plane has
// s < -tol. The planes left out hold for the box, so the answer is HitBoxes'.
inline bool PlanesHitBox(const PreparedPlane* planes, unsigned n, double tol, const GBox& box, PlaneMask mask) {
  const double c[6] = {box.m_low.m_x, box.m_low.m_y, box.m_low.m_z, box.m_high.m_x, box.m_high.m_y, box.m_high.m_z};
  for (PlaneMask open = mask; open != 0; open &= open - 1) {
    const unsigned k = static_cast<unsigned>(__builtin_ctzll(open));
    if (k >= n) break;
    if (PlaneDistance(planes[k], c, planes[k].high) < -tol) return false;
  }
  for (unsigned k = kTreeMaskedPlanes; k < n; ++k)
    if (PlaneDistance(planes[k], c, planes[k].high) < -tol) return false;
  return true;
}

}  // namespace quenril

#endif
