// The lane type of four doubles, with AVX2 (the vocabulary of lanes.h): included only by the files built for AVX2,
// after their target setting, and entered only on CPUs that have it. Internal linkage, so that the copies built in
// different files never stand in for each other or for code built for the baseline.
#ifndef QUENRIL_SRC_VECTOR_LANES_AVX2_H
#define QUENRIL_SRC_VECTOR_LANES_AVX2_H

#include <immintrin.h>

#include "vector/lanes.h"

namespace quenril {
namespace {

struct LanesOfFour {
  typedef double V __attribute__((vector_size(32)));
  typedef decltype(V{} < V{}) M;
  static constexpr unsigned long kWidth = 4;
  static V Splat(double x) { return _mm256_set1_pd(x); }
  static V Lower(V a, V b) { return _mm256_min_pd(a, b); }
  static V Upper(V a, V b) { return _mm256_max_pd(a, b); }
  static V Magnitude(V x) { return _mm256_andnot_pd(_mm256_set1_pd(-0.0), x); }
  static V Sqrt(V x) { return _mm256_sqrt_pd(x); }
  static V Select(M mask, V a, V b) { return (V)((mask & (M)a) | (~mask & (M)b)); }
  static unsigned Bits(M m) { return static_cast<unsigned>(_mm256_movemask_pd(reinterpret_cast<__m256d>(m))); }

  // Four records of F doubles each, transposed: lane k of c[f] is double f of record k.
  template <class Record, int F>
  static void Load(const Record* records, V (&c)[F]) {
    static_assert(sizeof(Record) == F * sizeof(double), "F doubles a record");
    if constexpr (F == 6) {
      LoadSixes(DoublesOf(records), c);
    } else {
      const double* d = DoublesOf(records);
      for (int f = 0; f < F; ++f) c[f] = V{d[f], d[F + f], d[2 * F + f], d[3 * F + f]};
    }
  }
  // The converse: double f of record k is lane k of c[f].
  template <class Record, int F>
  static void Store(Record* records, const V (&c)[F]) {
    static_assert(sizeof(Record) == F * sizeof(double), "F doubles a record");
    double* d = DoublesOf(records);
    for (int f = 0; f < F; ++f)
      for (int k = 0; k < 4; ++k) d[k * F + f] = c[f][k];
  }

  // Records of six doubles (boxes): the first four of each are transposed from four loads, the last two from four
  // more.
  static void LoadSixes(const double* b, V (&c)[6]) {
    const __m256d a0 = _mm256_loadu_pd(b), a1 = _mm256_loadu_pd(b + 6);
    const __m256d a2 = _mm256_loadu_pd(b + 12), a3 = _mm256_loadu_pd(b + 18);
    const __m256d t0 = _mm256_unpacklo_pd(a0, a1), t1 = _mm256_unpackhi_pd(a0, a1);  // f0 | f2; f1 | f3
    const __m256d t2 = _mm256_unpacklo_pd(a2, a3), t3 = _mm256_unpackhi_pd(a2, a3);
    c[0] = _mm256_permute2f128_pd(t0, t2, 0x20);
    c[2] = _mm256_permute2f128_pd(t0, t2, 0x31);
    c[1] = _mm256_permute2f128_pd(t1, t3, 0x20);
    c[3] = _mm256_permute2f128_pd(t1, t3, 0x31);
    const __m256d u02 = _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(b + 4)), _mm_loadu_pd(b + 16), 1);
    const __m256d u13 = _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(b + 10)), _mm_loadu_pd(b + 22), 1);
    c[4] = _mm256_unpacklo_pd(u02, u13);
    c[5] = _mm256_unpackhi_pd(u02, u13);
  }
};

}  // namespace
}  // namespace quenril

#endif
