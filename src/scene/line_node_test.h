// The bore line's test of a box tree node, and why it never skips a box that the hit test would hit.
//
// Claim. Where MayHit(node, lowerEntry) is false, HitsBox(line, B, tol, r) (the hit test, and so HitBoxes) is false
// for every box B below the node. Where it is true, every box B below the node that HitsBox hits has an entry
// parameter (the tmin that HitsBox ends with) above every number t < lowerEntry.
//
// Assumptions, each with the constant it rests on:
//   A1. B is boundable (IsBoundable): finite, m_low <= m_high, every coordinate at most kTreeMaxCoordinate (2^100)
//       in magnitude; the node is not open, so its float bounds N.lo <= B.lo and B.hi <= N.hi hold as real numbers.
//   A2. The line's plan is filterable (PlanBatch): point and widening r at most kBatchMaxLineValue (2^400) in
//       magnitude, each non-zero direction component between kBatchMinSlopedComponent (2^-600) and
//       kBatchMaxSlopedComponent (2), limits at most kBatchMaxLimit (2^1000); and r >= 0.
//   A3. Rounding to nearest, eps = 2^-53, no fused operations (the kernel's build).
//
// Steps, per axis, with p the point and d the direction component; lo = fl(B.lo - r), hi = fl(B.hi + r) and
// w = fl(hi - lo) the hit test's numbers, L = fl(N.lo - r), H = fl(N.hi + r) and W = fl(H - L) the node's.
//   1. Containment. Rounding is monotone and r >= 0, so L <= lo <= B.lo <= B.hi <= hi <= H and 0 <= w <= W; every
//      one of them is at most 2^401 in magnitude (A1, A2).
//   2. Outside. Let delta = kTreeOutsideFactor (2^-48) (|L| + |H|) + kBatchParallelMargin (2^-600); as computed it is
//      at least 31.9 eps (|L| + |H|) and 2^-600. Where fl(p - L) < -delta, p - lo <= p - L < -delta as reals, so
//      fl(p - lo) <= -2^-600 and the hit test's u = fl(fl(p - lo) / w) is at most -2^-1002 (w <= 2^402), below 0,
//      or -inf for w = 0. Where fl(p - H) > delta, p - lo > (hi - lo) + delta with hi - lo <= |L| + |H|, so that
//      fl(p - lo) / w >= (hi - lo + delta)(1 - eps) / ((hi - lo)(1 + eps)) > 1 + eps and u rounds to 1 + 2 eps or
//      more, or +inf for w = 0. Either way a slab that the hit test takes as parallel misses.
//   3. Parallel or sloped. The hit test takes the slab as parallel where d = 0: then it misses for every box where
//      step 2 finds p outside the node's slab, and the axis bounds nothing elsewhere. Otherwise it takes it as sloped
//      where |fl(d / w)| > DBL_EPSILON (2^-52). Where W < |d| kTreeSlopedFactor (2^51; the product is exact),
//      |d| / w >= |d| / W > 2^-51, so every box below takes the slab as sloped. Elsewhere some box may take it as
//      parallel: where p is outside (step 2) such a box misses and step 5 bounds the others; where it is not, the axis
//      bounds nothing.
//   4. Width. Step 5 needs w >= 2^-400. A box that is not flat on the axis (fl(B.hi - B.lo) >= kTreeFlatExtent,
//      2^-300: the node's flat bit is clear when no box below is flat) has w >= 2^-300 by step 1. A flat box, where
//      r >= kTreeFlatWidening (2^-396) and the node's coordinates on the axis are at most M = r kTreeFlatWideningFactor
//      (r 2^47) in magnitude, has hi - lo >= 2 r - 2 eps (M + r) >= 1.9 r, so w >= r > 2^-400. Where neither holds, the
//      axis bounds nothing: the hit test may find a width of 0 there (and then take the line's parameters at the
//      slab's faces), which step 5's bound does not cover.
//   5. Interval. For a box that takes the slab as sloped, with w >= 2^-400 and the magnitudes of step 1, no value of
//      the hit test overflows (|u| < 2^802, 2^-52 < |v| <= 2^401), and the bound that the batch filter proves
//      (volume/bore_line_filter.h, steps 4 and 7) holds: its t1 and t2 lie within 7.2 eps s / |d| + 2^-1022 of
//      (lo - p) / d and (hi - p) / d, s = |lo - p| + |hi - p|. By step 1 both lie between (L - p) / d and
//      (H - p) / d, and s <= 2 S, S = |L - p| + |H - p|. The node's f1 = fl(fl(L - p) fl(1 / d)) and
//      f2 = fl(fl(H - p) fl(1 / d)) lie within 3.01 eps S / |d| of those. So the box enters the slab at
//      min(f1, f2) - D or later and leaves it at max(f1, f2) + D or earlier, D = 17.5 eps S / |d| + 2^-1022.
//   6. Decision. The hit test hits only where the larger of min(m_front, m_back) and the entries of its sloped slabs
//      is not above the smaller of max(m_front, m_back) and their exits (max and min are exact, and under steps 3 to 5
//      no slab kept here yields a NaN); its entry parameter is that larger number. Let entry and exit be the node's
//      max(tmin, min(f1, f2)) and min(tmax, max(f1, f2)) over the axes kept. A box hit then has entry - exit <= 2 D
//      and an entry parameter of at least entry - D, D the largest over the axes kept. The margin E =
//      kTreeLineMarginFactor (2^-44 = 512 eps) times the sum of |f1| + |f2| over the axes kept (each at least
//      (1 - 4 eps) S / |d|), plus kTreeUnderflowSlack (2^-1000), exceeds 4 D after its own roundings. Every number
//      stays below 2^1006. By monotone rounding, fl(entry - exit) > E implies entry - exit > E: the box is missed; and
//      fl(entry - E) > t implies entry - E > t, so every box hit enters after t.
#ifndef QUENRIL_SRC_SCENE_LINE_NODE_TEST_H
#define QUENRIL_SRC_SCENE_LINE_NODE_TEST_H

#include <algorithm>
#include <cmath>

#include "quenril/volume.h"
#include "scene/box_tree.h"
#include "settings/constants.h"
#include "vector/lanes.h"
#include "volume/bore_line_batch.h"

namespace quenril {

class LineNodeTest {
 public:
  explicit LineNodeTest(const GBoreLine& line, const BoreLinePlan& plan) : plan_(plan) {
    // A1 is the node's concern; A2 is checked here, once.
    prunes_ = plan.filterable && plan.r >= 0;
    allSloped_ = plan.sloped[0] && plan.sloped[1] && plan.sloped[2];
    const double d[3] = {line.m_direction.m_x, line.m_direction.m_y, line.m_direction.m_z};
    for (int k = 0; k < 3; ++k) slopedWidth_[k] = std::fabs(d[k]) * kTreeSlopedFactor;
    r_ = Broadcast(plan.r);
    pointXY_ = Pair{plan.point[0], plan.point[1]};
    reciprocalXY_ = Pair{plan.reciprocal[0], plan.reciprocal[1]};
    slopedWidthXY_ = Pair{slopedWidth_[0], slopedWidth_[1]};
    flatExtent_ = plan.r >= kTreeFlatWidening ? plan.r * kTreeFlatWideningFactor : -1.0;
  }

  // False where no box below the node can be hit. Otherwise lowerEntry is fl(entry - E) of step 6, or -inf where
  // nothing is proven.
  bool MayHit(const TreeNode& node, double& lowerEntry) const {
    lowerEntry = -HUGE_VAL;
    if (!prunes_) return true;
    if (allSloped_ && (node.info & kNodeFlatAxes) == 0) {
      // The common case: every axis sloped for every box below (step 3) and no flat box (step 4), all axes kept; x
      // and y side by side, each lane the scalar formula's bits (a zero's sign aside, which no step reads).
      const Pair lo = Pair{node.low[0], node.low[1]} - r_, hi = Pair{node.high[0], node.high[1]} + r_;
      const double loZ = static_cast<double>(node.low[2]) - plan_.r, hiZ = static_cast<double>(node.high[2]) + plan_.r;
      if (BothBelow(hi - lo, slopedWidthXY_) && hiZ - loZ < slopedWidth_[2]) {
        const Pair f1 = (lo - pointXY_) * reciprocalXY_, f2 = (hi - pointXY_) * reciprocalXY_;
        const Pair low = Lower(f1, f2), high = Upper(f1, f2);
        const Pair sizes = Magnitude(f1) + Magnitude(f2);
        double entry = std::max(plan_.tmin, std::max(low[0], low[1]));
        double exit = std::min(plan_.tmax, std::min(high[0], high[1]));
        double spread = sizes[0] + sizes[1];
        Narrow(2, loZ, hiZ, entry, exit, spread);
        return Decide(entry, exit, spread, lowerEntry);
      }
    }
    double entry = plan_.tmin, exit = plan_.tmax, spread = 0;
    for (int k = 0; k < 3; ++k) {
      const double lo = static_cast<double>(node.low[k]) - plan_.r;
      const double hi = static_cast<double>(node.high[k]) + plan_.r;
      const double p = plan_.point[k];
      const double delta = (std::fabs(lo) + std::fabs(hi)) * kTreeOutsideFactor + kBatchParallelMargin;
      const bool outside = p - lo < -delta || p - hi > delta;
      if (!plan_.sloped[k]) {  // step 3: parallel for every box
        if (outside) return false;
        continue;
      }
      if (!(hi - lo < slopedWidth_[k]) && !outside) continue;  // step 3: some box may take it as parallel
      if (IsFlat(node, k) && !(std::max(std::fabs(node.low[k]), std::fabs(node.high[k])) <= flatExtent_))
        continue;  // step 4
      Narrow(k, lo, hi, entry, exit, spread);
    }
    return Decide(entry, exit, spread, lowerEntry);
  }

 private:
  static constexpr uint32_t kNodeFlatAxes = kNodeFlatX * 7;

  // Step 5: the slab of axis k, widened to lo .. hi, narrows the parameters kept.
  void Narrow(int k, double lo, double hi, double& entry, double& exit, double& spread) const {
    const double f1 = (lo - plan_.point[k]) * plan_.reciprocal[k], f2 = (hi - plan_.point[k]) * plan_.reciprocal[k];
    entry = std::max(entry, std::min(f1, f2));
    exit = std::min(exit, std::max(f1, f2));
    spread += std::fabs(f1) + std::fabs(f2);
  }

  // Step 6.
  static bool Decide(double entry, double exit, double spread, double& lowerEntry) {
    const double margin = spread * kTreeLineMarginFactor + kTreeUnderflowSlack;
    if (entry - exit > margin) return false;
    lowerEntry = entry - margin;
    return true;
  }

  static bool BothBelow(Pair a, Pair b) { return a[0] < b[0] && a[1] < b[1]; }
  static Pair Magnitude(Pair a) { return Pair{std::fabs(a[0]), std::fabs(a[1])}; }

  BoreLinePlan plan_;
  Pair r_, pointXY_, reciprocalXY_, slopedWidthXY_;
  bool allSloped_;
  bool prunes_;
  double slopedWidth_[3];
  double flatExtent_;  // step 4's M; -1 where r is too small for any flat box
};

}  // namespace quenril

#endif
