// The batch box tests four boxes at a time, with AVX2: the bore line's filter and the planes of the clip volume and
// the point fence. Only this file of the batch box tests is built for AVX2, by the target setting below, and it is
// entered only on CPUs that have it (HitBoxes asks the CPU); the rest of the library stays at the x86-64 baseline, so
// one binary runs everywhere.
#include "volume/batch.h"
#include "volume/bore_line_batch.h"

#if QUENRIL_HAS_AVX2_PATH

// Every header shared with other files comes before the target setting (vector/avx2_target_begin.h).
#  include <immintrin.h>

#  include <cstring>

#  include "quenril/box.h"
#  include "quenril/volume.h"
#  include "settings/constants.h"
#  include "vector/lanes.h"
#  include "volume/bore_line_ops.h"

// The target setting, after every shared header and before the internal ones.
#  include "vector/avx2_target_begin.h"

// Internal linkage throughout (see their heads), so the copies built here serve this file alone.
#  include "vector/lanes_avx2.h"
#  include "volume/batch_lanes.h"
#  include "volume/bore_line_filter.h"

unsigned long quenril::FilteredHitsByFour(const GBoreLine& line, const BoreLinePlan& plan, const GBox* boxes,
                                          unsigned long count, unsigned char* hits) {
  return FilteredHits<LanesOfFour>(line, plan, boxes, count, hits);
}

unsigned long quenril::PlaneHitsByFour(const PreparedPlane* planes, unsigned long n, double tol, const GBox* boxes,
                                       unsigned long count, unsigned char* hits) {
  return PlaneHitsOnLanes<LanesOfFour>(planes, n, tol, boxes, count, hits);
}

#  include "vector/avx2_target_end.h"

#endif
