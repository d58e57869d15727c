// HitBoxes for a bore line: the line against many boxes at once, each answer that of line && box.
#include "volume/bore_line_batch.h"

#include <algorithm>
#include <cmath>

#include "quenril/settings.h"
#include "quenril/volume.h"
#include "settings/constants.h"
#include "settings/tolerances.h"
#include "volume/bore_line_filter.h"
#include "volume/bore_line_ops.h"

using namespace quenril;

BoreLinePlan quenril::PlanBatch(const GBoreLine& line, double tol, double rel) {
  BoreLinePlan plan = {};
  plan.tol = tol;
  plan.r = HitWidening(line, rel);
  plan.tmin = std::min(line.m_front, line.m_back);
  plan.tmax = std::max(line.m_front, line.m_back);
  // The filter's assumptions A2 to A4 (proof: volume/bore_line_filter.h). A NaN fails every one of these comparisons.
  bool filterable = std::fabs(plan.r) <= kBatchMaxLineValue && std::fabs(plan.tmin) <= kBatchMaxLimit &&
                    std::fabs(plan.tmax) <= kBatchMaxLimit;
  bool anySloped = false;
  const double point[3] = {line.m_point.m_x, line.m_point.m_y, line.m_point.m_z};
  const double direction[3] = {line.m_direction.m_x, line.m_direction.m_y, line.m_direction.m_z};
  for (int k = 0; k < 3; ++k) {
    const double d = direction[k];
    plan.point[k] = point[k];
    filterable = filterable && std::fabs(point[k]) <= kBatchMaxLineValue;
    plan.sloped[k] = d != 0;  // -0 too: the exact test takes the slab as parallel without dividing
    if (plan.sloped[k]) {
      filterable = filterable && std::fabs(d) >= kBatchMinSlopedComponent && std::fabs(d) <= kBatchMaxSlopedComponent;
      plan.reciprocal[k] = 1 / d;
      anySloped = true;
    }
  }
  // Without a sloped slab the limits are never compared, and the filter's gap would not decide.
  plan.filterable = filterable && anySloped;
  return plan;
}

unsigned long quenril::ExactHits(const GBoreLine& line, const BoreLinePlan& plan, const GBox* boxes,
                                 unsigned long count, unsigned char* hits) {
  unsigned long hitCount = 0;
  for (unsigned long i = 0; i < count; ++i) {
    const bool hit = HitsBox(line, boxes[i], plan.tol, plan.r);
    hits[i] = hit ? 1 : 0;
    hitCount += hit ? 1 : 0;
  }
  return hitCount;
}

// The filter two boxes at a time.
unsigned long quenril::FilteredHitsByTwo(const GBoreLine& line, const BoreLinePlan& plan, const GBox* boxes,
                                         unsigned long count, unsigned char* hits) {
  return FilteredHits<LanesOfTwo>(line, plan, boxes, count, hits);
}

// The tolerances are read once for the whole batch. The filter takes the widest lanes the CPU offers.
unsigned long HitBoxes(const GBoreLine& line, const GBox* boxes, unsigned long count, unsigned char* hits) {
  if (count == 0 || RefusesMissingArrays(boxes, hits, count)) return 0;
  const BoreLinePlan plan = PlanBatch(line, DistanceTolerance(), RelativeTolerance());
  if (!plan.filterable) return ExactHits(line, plan, boxes, count, hits);
#if QUENRIL_HAS_AVX2_PATH
  if (CpuHasAvx2()) return FilteredHitsByFour(line, plan, boxes, count, hits);
#endif
  return FilteredHitsByTwo(line, plan, boxes, count, hits);
}
