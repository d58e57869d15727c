// The batch box tests four boxes at a time, with AVX2: the bore line's filter and the planes of the clip volume and
// the point fence. Only this file is built for AVX2, by the target setting below, and it is entered only on CPUs that
// have it (HitBoxes asks the CPU); the rest of the library stays at the x86-64 baseline, so one binary runs
// everywhere.
#include "volume/batch.h"
#include "volume/bore_line_batch.h"

#if QUENRIL_HAS_AVX2_PATH

// Every header shared with other files comes before the target setting, so that no inline function they define is
// built for AVX2 here and then taken for the baseline's copy elsewhere.
#  include <emmintrin.h>
#  include <immintrin.h>

#  include <cstring>

#  include "quenril/box.h"
#  include "quenril/volume.h"
#  include "settings/constants.h"
#  include "volume/bore_line_ops.h"

// GCC takes the target for every function defined from here on; clang takes it as an attribute of each.
#  if defined(__clang__)
#    pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#  else
#    pragma GCC push_options
#    pragma GCC target("avx2")
#  endif

// Internal linkage throughout (see their heads), so the copies built here serve this file alone.
#  include "volume/batch_lanes.h"
#  include "volume/bore_line_filter.h"

namespace {

struct LanesOfFour {
  typedef double V __attribute__((vector_size(32)));
  static constexpr unsigned long kWidth = 4;
  static V Splat(double x) { return _mm256_set1_pd(x); }
  static V Lower(V a, V b) { return _mm256_min_pd(a, b); }
  static V Upper(V a, V b) { return _mm256_max_pd(a, b); }
  static V Magnitude(V x) { return _mm256_andnot_pd(_mm256_set1_pd(-0.0), x); }
  template <class Mask>
  static unsigned Bits(Mask m) {
    return static_cast<unsigned>(_mm256_movemask_pd(reinterpret_cast<__m256d>(m)));
  }
  // Box k holds low x, y, z, high x, y, z from &b[k].m_low.m_x on: the first four of each box are transposed from
  // four loads, the last two from four more.
  static void Load(const GBox* b, V c[6]) {
    const __m256d a0 = _mm256_loadu_pd(&b[0].m_low.m_x), a1 = _mm256_loadu_pd(&b[1].m_low.m_x);
    const __m256d a2 = _mm256_loadu_pd(&b[2].m_low.m_x), a3 = _mm256_loadu_pd(&b[3].m_low.m_x);
    const __m256d t0 = _mm256_unpacklo_pd(a0, a1), t1 = _mm256_unpackhi_pd(a0, a1);  // low x | low z; low y | high x
    const __m256d t2 = _mm256_unpacklo_pd(a2, a3), t3 = _mm256_unpackhi_pd(a2, a3);
    c[0] = _mm256_permute2f128_pd(t0, t2, 0x20);
    c[2] = _mm256_permute2f128_pd(t0, t2, 0x31);
    c[1] = _mm256_permute2f128_pd(t1, t3, 0x20);
    c[3] = _mm256_permute2f128_pd(t1, t3, 0x31);
    const __m256d u02 = _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(&b[0].m_high.m_y)),
                                             _mm_loadu_pd(&b[2].m_high.m_y), 1);  // high y, z of boxes 0 and 2
    const __m256d u13 =
        _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(&b[1].m_high.m_y)), _mm_loadu_pd(&b[3].m_high.m_y), 1);
    c[4] = _mm256_unpacklo_pd(u02, u13);
    c[5] = _mm256_unpackhi_pd(u02, u13);
  }
};

}  // namespace

unsigned long quenril::FilteredHitsByFour(const GBoreLine& line, const BoreLinePlan& plan, const GBox* boxes,
                                          unsigned long count, unsigned char* hits) {
  return FilteredHits<LanesOfFour>(line, plan, boxes, count, hits);
}

unsigned long quenril::PlaneHitsByFour(const PreparedPlane* planes, unsigned long n, double tol, const GBox* boxes,
                                       unsigned long count, unsigned char* hits) {
  return PlaneHitsOnLanes<LanesOfFour>(planes, n, tol, boxes, count, hits);
}

#  if defined(__clang__)
#    pragma clang attribute pop
#  else
#    pragma GCC pop_options
#  endif

#endif
