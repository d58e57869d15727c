// The batch hit test of a bore line against many boxes: what HitBoxes and its tests share.
#ifndef QUENRIL_SRC_VOLUME_BORE_LINE_BATCH_H
#define QUENRIL_SRC_VOLUME_BORE_LINE_BATCH_H

#include "quenril/box.h"
#include "quenril/volume.h"
#include "volume/batch.h"

namespace quenril {

// What the batch test needs of the line, worked out once per batch.
struct BoreLinePlan {
  double tol;         // the distance tolerance, for the null test
  double r;           // the widening: the larger of the relative tolerance and the radius
  double tmin, tmax;  // the limits in increasing order, as the exact test takes them
  double point[3];
  bool sloped[3];        // the direction component is not 0, so that the exact test may take the slab as sloped
  double reciprocal[3];  // 1 / component, of the sloped axes
  bool filterable;       // the line meets the filter's assumptions (volume/bore_line_filter.h); else every box takes
                         // the exact test
};

BoreLinePlan PlanBatch(const GBoreLine& line, double tol, double rel);

// Each writes line && boxes[i] (1 or 0) into hits[i] for i < count and returns how many are 1. The exact test box by
// box; the filter two boxes at a time, on any CPU; and four at a time, for x86-64 CPUs with AVX2 only.
unsigned long ExactHits(const GBoreLine& line, const BoreLinePlan& plan, const GBox* boxes, unsigned long count,
                        unsigned char* hits);
unsigned long FilteredHitsByTwo(const GBoreLine& line, const BoreLinePlan& plan, const GBox* boxes, unsigned long count,
                                unsigned char* hits);
#if QUENRIL_HAS_AVX2_PATH
unsigned long FilteredHitsByFour(const GBoreLine& line, const BoreLinePlan& plan, const GBox* boxes,
                                 unsigned long count, unsigned char* hits);
#endif

}  // namespace quenril

#endif
