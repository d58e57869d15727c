// The filter of the batch hit test, for one vector width: included by the one file that builds it for an
// instruction set, after that file has chosen the instruction set. Everything here has internal linkage, so that
// copies built for different instruction sets never stand in for each other.
//
// Why the filter decides as the exact test does.
//
// The exact test (HitsBox) widens each slab to lo = low - r, hi = high + r, w = hi - lo, and for a sloped slab
// computes u = (p - lo) / w, v = d / w, t1 = -u / v, t2 = (1 - u) / v; the line hits when the largest entry
// parameter is not above the smallest exit parameter, and every parallel slab holds the point. The filter computes
// lo, hi and w in the same way, bit for bit, and in place of t1 and t2
//   f1 = (lo - p) * (1 / d),   f2 = (hi - p) * (1 / d),
// with 1 / d worked out once per batch, and no division per box.
//
// With eps = 2^-53 (the default rounding mode, as everywhere in the kernel) and no result in the subnormal range,
// the exact test's values carry the relative errors of a few roundings each (the division by the rounded w cancels
// from u / v): t1 = (lo - p) / d (1 + a), |a| <= 4.01 eps, and t2 = ((hi - p) + e) / d (1 + b), |b| <= 3.01 eps,
// where e, from the rounding of w, of p - lo and of u, is at most eps |hi - lo| + 2.01 eps |p - lo|. The filter's f1
// and f2 are within 3.01 eps of (lo - p) / d and (hi - p) / d. So, with s = |lo - p| + |hi - p| and |hi - lo| <= s,
// each of f1, f2 lies within 7.2 eps s / |d| of the exact test's t1, t2, and so does each entry (the smaller of the
// two) and exit (the larger), and so do their largest and smallest over the axes, taken by exact comparisons.
// Results in the subnormal range add an absolute error of at most 2^-1022 to each (v is above DBL_EPSILON, so u's
// absolute error grows at most 2^52-fold).
//
// The filter's margin E is 2^-49 times the sum of |f1| + |f2| over the sloped axes, plus 2^-1000: 15.9 eps s / |d|
// or more for each axis after the roundings, more than twice the largest error above, and then some. So where the
// computed gap exit - entry exceeds E, the exact test's exit is not below its entry, and the box is hit; where
// entry - exit exceeds E, the exact test's entry is above its exit, and the box is missed.
//
// The filter decides only where the assumptions hold. The plan admits a line whose point and widening are finite
// and at most 2^400 in magnitude, whose sloped direction components lie between 2^-600 and 2 in magnitude and whose
// limits are finite and at most 2^1000. Per box it requires w above 2^-400 on every axis and E below 4. Then
// s / |d| < 2^51 (1 + 8 eps) on each sloped axis, so s < 2^53 and w <= s (1 + eps) < |d| 2^52 (1 - 2^-50): no value
// of either test overflows (|u| < 2^453, |t| < 2^505, |f| < 2^653, the gap below 2^1001), and |d / w| exceeds
// DBL_EPSILON (1 + 3 eps), so that the exact test takes the slab as sloped, as the filter does. A NaN or an infinity
// among the box's numbers makes E NaN or infinite, and no comparison with it holds.
//
// A parallel slab (d = 0, which the exact test takes as parallel without dividing) holds the point when
// u = (p - lo) / w rounds into [0, 1]: for sure when p - lo >= 0 (a zero of either sign included) and p - lo <= w,
// which keep the quotient in [0, 1] by monotone rounding; it does not for sure when p - lo < -2^-600 (the quotient
// is below -2^-1000, no zero) or p - lo exceeds w (1 + 2^-50) after rounding (the quotient is above the midpoint
// 1 + eps). p - lo is computed as the exact test computes it, and the filter requires w above 2^-400 and s below
// 2^400 there too.
//
// A null box is missed by both, by the same comparisons. Boxes the filter leaves open take the exact test.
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
      const V from = n.point[k] - lo;  // the exact test's p - lo, bit for bit
      const V s = L::Magnitude(lo - n.point[k]) + L::Magnitude(hi - n.point[k]);
      const Mask sane = s < n.maxSpan;
      holds &= sane & (from >= n.zero) & (from <= w);
      leaves |= sane & (w > n.minWidth) & ((from < -n.parallelMargin) | (from > w * n.parallelFactor));
    }
  }
  // Decided where the gap's magnitude exceeds the margin: hit where it is positive.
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
