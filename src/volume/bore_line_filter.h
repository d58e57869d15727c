// The filter of the batch hit test, for one vector width: included by the one file that builds it for an
// instruction set, after that file has chosen the instruction set. Everything here has internal linkage, so that
// copies built for different instruction sets never stand in for each other.
//
// Why the filter decides as the exact test does.
//
// Claim. For a line that PlanBatch finds filterable, where Filter sets a box's hit bit, HitsBox(line, box, tol, r)
// (the exact test, line && box) is true; where it sets the miss bit, HitsBox is false. Boxes with neither bit take
// the exact test.
//
// The two tests. The exact test (HitsBox, bore_line_ops.h) widens each slab to lo = fl(low - r), hi = fl(high + r)
// and w = fl(hi - lo). On an axis whose direction component d is 0 (a parallel slab) it holds the point when
// u = fl(fl(p - lo) / w) lies in [0, 1]. Otherwise it takes v = fl(d / w), and where |v| > DBL_EPSILON (a sloped
// slab) t1 = fl(-u / v) and t2 = fl(fl(1 - u) / v). The line hits when the largest entry (tmin and each sloped
// slab's min(t1, t2)) is not above the smallest exit (tmax and each max(t1, t2)), and every parallel slab holds the
// point. The filter computes lo, hi, w and p - lo in the same way, bit for bit, and in place of t1 and t2
//   f1 = fl(fl(lo - p) q),   f2 = fl(fl(hi - p) q),   q = fl(1 / d) worked out once per batch,
// with no division per box. Below, a = |lo - p|, b = |hi - p| and s = a + b are exact, so that |hi - lo| <= s.
//
// Assumptions, each with the constant it rests on:
//   A1. Rounding to nearest, eps = 2^-53, each operation rounded on its own (the kernel's build: no fused
//       multiply-add, no other rounding mode).
//   A2. The line's point p and widening r are at most kBatchMaxLineValue (2^400) in magnitude (PlanBatch). The steps
//       below do not use this bound; the box tree's node test (scene/line_node_test.h, its A2) does.
//   A3. Every non-zero direction component d lies between kBatchMinSlopedComponent (2^-600) and
//       kBatchMaxSlopedComponent (2) in magnitude (PlanBatch), so that 2^-1 <= |q| <= 2^600; at least one is non-zero.
//   A4. The limits tmin <= tmax are at most kBatchMaxLimit (2^1000) in magnitude (PlanBatch).
//   A5. For a decision by the gap: w exceeds kBatchMinWidth (2^-400) on every axis (Filter's narrowest).
//   A6. For a decision by the gap: the margin E = fl(fl(kBatchRoundingBound (2^-49) S) + kBatchUnderflowSlack
//       (2^-1000)) is below kBatchMaxMargin (4), S the computed sum of fl(|f1| + |f2|) over the sloped axes.
//   A7. For a parallel slab's verdicts: the computed fl(|fl(lo - p)| + |fl(hi - p)|) is below kBatchMaxSpan (2^400);
//       its miss also needs w above kBatchMinWidth, and is drawn by the margins kBatchParallelMargin (2^-600) and
//       kBatchParallelWidthFactor (1 + 2^-50).
//
// Steps, per sloped axis where not said otherwise:
//   1. Size (A1, A3, A6). |f1| >= (1 - 3 eps) a / |d| and |f2| >= (1 - 3 eps) b / |d|, each less an underflow of at
//      most 2^-1075; their rounded sum is at least (1 - eps) times theirs, and S and then E are at least each of their
//      non-negative terms (a rounded sum of non-negative doubles is at least its larger operand). So E < 4 gives
//      s / |d| < 2^51 (1 + 8 eps), and s < 2^53 by A3.
//   2. Sloped for both (A1, step 1). w <= s (1 + eps) < |d| 2^52 (1 - 2^-50), so |d / w| and its rounding exceed
//      DBL_EPSILON (1 + 3 eps): the exact test takes the slab as sloped, as the filter does.
//   3. No overflow (A3, A4, A5, steps 1 and 2). |u| < 2^453, |t1|, |t2| < 2^505, |f1|, |f2| < 2^653, and the gap
//      exit - entry stays below 2^1001; w > 0, so no value is NaN and the exact test keeps t1 and t2.
//   4. The exact test's error (A1), on a sloped slab without overflow: the division by the rounded w cancels from
//      u / v, so t1 = ((lo - p) / d) (1 + alpha), |alpha| <= 4.01 eps, and t2 = (((hi - p) + e) / d) (1 + beta),
//      |beta| <= 3.01 eps, where e, from the roundings of w, of p - lo and of u, is at most eps |hi - lo| + 2.01 eps a.
//   5. The filter's error (A1, A3): f1 and f2 lie within 3.01 eps of (lo - p) / d and (hi - p) / d.
//   6. Their distance (steps 4 and 5): |f1 - t1| <= 7.02 eps a / |d| and |f2 - t2| <= (eps s + 2.01 eps a +
//      6.02 eps b) / |d|, so each lies within 7.2 eps s / |d| of the other, and so do min(f1, f2) and min(t1, t2),
//      max(f1, f2) and max(t1, t2).
//   7. Underflow (A1, step 2). A result in the subnormal range adds an absolute error of at most 2^-1022 to each of
//      t1, t2, f1, f2 (u's error of 2^-1075 grows at most 2^52-fold through the division by v).
//   8. Entry and exit (A4, steps 6 and 7). Over the axes, the limits taken exactly, the filter's entry and exit lie
//      within D = 7.2 eps M + 2^-1021 of the exact test's, M the largest s / |d|: maximum and minimum move no number
//      further than the largest move of their operands.
//   9. Margin (A1, A6, step 1). E >= (1 - 12 eps) (16 eps Sum s / |d| + 2^-1000) >= 15.9 eps M + 2^-1001, above 2 D.
//  10. Decision (steps 2, 3, 8 and 9). Rounding is monotone and E is a double, so fl(exit - entry) > E gives
//      exit - entry > E as reals, and the exact test's exit - entry > E - 2 D > 0: no slab empties the parameter
//      range (the exact test's early return needs a slab that does), and the box is hit if every parallel slab holds
//      the point (step 11). Likewise fl(exit - entry) < -E gives the exact test's entry above its exit: missed.
//  11. Parallel slabs (A1, A5, A7), with g = fl(p - lo), the exact test's numerator. The point is held for sure when
//      g >= 0 (a zero of either sign included) and g <= w: with w > 0 (A5) the quotient g / w lies in [0, 1] and
//      rounds into it. It is not held for sure when g < -2^-600: w < 2^400 (1 + 5 eps), so the quotient is below
//      -2^-1001, a normal number, and u < 0; nor when g > fl(w (1 + 2^-50)) with w normal (above 2^-400): the
//      quotient exceeds 1 + eps, the midpoint above 1, and u >= 1 + 2 eps. Either way the exact test misses,
//      whatever the sloped slabs give.
//  12. Null, NaN and infinite boxes. A null box is missed by both, by the same comparisons. A NaN or an infinity
//      among a sloped slab's numbers makes E NaN or infinite (A6 fails), and on a parallel slab fails every test of
//      step 11, so that neither verdict is drawn from it.
#ifndef QUENRIL_SRC_VOLUME_BORE_LINE_FILTER_H
#define QUENRIL_SRC_VOLUME_BORE_LINE_FILTER_H

#include <cstring>

#include "quenril/box.h"
#include "quenril/volume.h"
#include "settings/constants.h"
#include "vector/lanes.h"
#include "volume/batch_lanes.h"
#include "volume/bore_line_batch.h"
#include "volume/bore_line_ops.h"

namespace quenril {
namespace {

// The plan's numbers in lanes of L::kWidth doubles (2 or 4), made once per batch (L as in vector/lanes.h).
template <class L>
struct FilterLanes {
  typedef typename L::V V;
  explicit FilterLanes(const BoreLinePlan& plan)
      : tol(L::Splat(plan.tol)),
        r(L::Splat(plan.r)),
        tmin(L::Splat(plan.tmin)),
        tmax(L::Splat(plan.tmax)),
        point{L::Splat(plan.point[0]), L::Splat(plan.point[1]), L::Splat(plan.point[2])},
        reciprocal{L::Splat(plan.reciprocal[0]), L::Splat(plan.reciprocal[1]), L::Splat(plan.reciprocal[2])} {}
  V tol, r, tmin, tmax, point[3], reciprocal[3];
  V zero = L::Splat(0.0), minWidth = L::Splat(kBatchMinWidth), maxSpan = L::Splat(kBatchMaxSpan);
  V maxMargin = L::Splat(kBatchMaxMargin), rounding = L::Splat(kBatchRoundingBound);
  V slack = L::Splat(kBatchUnderflowSlack), parallelMargin = L::Splat(kBatchParallelMargin);
  V parallelFactor = L::Splat(kBatchParallelWidthFactor);
};

// The filter's verdict on L::kWidth boxes: bit k of hit (of miss) set where box k is hit (missed) for sure; where
// neither is set the exact test decides.
struct Verdict {
  unsigned hit, miss;
};

// kAllSloped: every direction component is non-zero, the common case, which needs no test of parallel slabs.
template <class L, bool kAllSloped>
inline Verdict Filter(const FilterLanes<L>& n, const BoreLinePlan& plan, const GBox* boxes) {
  typedef typename L::V V;
  typedef typename L::M Mask;
  V c[6];
  L::Load(boxes, c);
  const Mask nullBox = (c[0] - n.tol >= c[3]) | (c[1] - n.tol >= c[4]) | (c[2] - n.tol >= c[5]);
  V entry = n.tmin, exit = n.tmax, spread = n.zero, narrowest = n.zero;
  Mask holds = n.zero == n.zero, leaves = n.zero < n.zero;
  for (int k = 0; k < 3; ++k) {
    const V lo = c[k] - n.r, hi = c[3 + k] + n.r;
    const V w = hi - lo;
    // A NaN width need not pass on: it makes the margin NaN on a sloped slab and fails a parallel slab's tests.
    narrowest = k == 0 ? w : L::Lower(narrowest, w);
    if (kAllSloped || plan.sloped[k]) {
      const V f1 = (lo - n.point[k]) * n.reciprocal[k], f2 = (hi - n.point[k]) * n.reciprocal[k];
      entry = L::Upper(entry, L::Lower(f1, f2));
      exit = L::Lower(exit, L::Upper(f1, f2));
      const V terms = L::Magnitude(f1) + L::Magnitude(f2);
      spread = (kAllSloped && k == 0) ? terms : spread + terms;
    } else {
      // Step 11 of the proof: held for sure, or, under A7, missed for sure.
      const V from = n.point[k] - lo;  // the exact test's p - lo, bit for bit
      const V s = L::Magnitude(lo - n.point[k]) + L::Magnitude(hi - n.point[k]);
      const Mask sane = s < n.maxSpan;
      holds &= sane & (from >= n.zero) & (from <= w);
      leaves |= sane & (w > n.minWidth) & ((from < -n.parallelMargin) | (from > w * n.parallelFactor));
    }
  }
  // Decided where the gap's magnitude exceeds the margin, on boxes that meet A5 and A6 (step 10): hit where it is
  // positive.
  const V bound = n.rounding * spread + n.slack;
  const V gap = exit - entry;
  const Mask sound = (narrowest > n.minWidth) & (bound < n.maxMargin);
  const unsigned decided = L::Bits(sound & (L::Magnitude(gap) > bound));
  const unsigned negative = L::Bits(gap < n.zero), null = L::Bits(nullBox);
  return {decided & ~negative & ~null & L::Bits(holds), (decided & negative) | null | L::Bits(leaves)};
}

template <class L, bool kAllSloped>
unsigned long FilteredHits(const GBoreLine& line, const BoreLinePlan& plan, const GBox* boxes, unsigned long count,
                           unsigned char* hits) {
  constexpr unsigned long kWidth = L::kWidth;
  constexpr unsigned kAllLanes = (1u << kWidth) - 1;
  const FilterLanes<L> lanes(plan);
  unsigned long hitCount = 0;
  unsigned long i = 0;
  for (; i + kWidth <= count; i += kWidth) {
    const Verdict verdict = Filter<L, kAllSloped>(lanes, plan, boxes + i);
    unsigned hit = verdict.hit;
    for (unsigned open = ~(verdict.hit | verdict.miss) & kAllLanes; open != 0; open &= open - 1) {
      const unsigned lane = static_cast<unsigned>(__builtin_ctz(open));
      if (HitsBox(line, boxes[i + lane], plan.tol, plan.r)) hit |= 1u << lane;
    }
    std::memcpy(hits + i, kBitBytes[hit], kWidth);  // the first kWidth bytes of the row
    hitCount += kBitCount[hit];
  }
  return hitCount + ExactHits(line, plan, boxes + i, count - i, hits + i);
}

// The filter, with the parallel slabs' tests only where a direction component is 0.
template <class L>
unsigned long FilteredHits(const GBoreLine& line, const BoreLinePlan& plan, const GBox* boxes, unsigned long count,
                           unsigned char* hits) {
  if (plan.sloped[0] && plan.sloped[1] && plan.sloped[2]) return FilteredHits<L, true>(line, plan, boxes, count, hits);
  return FilteredHits<L, false>(line, plan, boxes, count, hits);
}

}  // namespace
}  // namespace quenril

#endif
