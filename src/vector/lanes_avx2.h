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
  static constexpr unsigned long kStreamAlignment = 32;
  static V Splat(double x) { return _mm256_set1_pd(x); }
  static V Lower(V a, V b) { return _mm256_min_pd(a, b); }
  static V Upper(V a, V b) { return _mm256_max_pd(a, b); }
  static V Magnitude(V x) { return _mm256_andnot_pd(_mm256_set1_pd(-0.0), x); }
  static V Sqrt(V x) { return _mm256_sqrt_pd(x); }
  static V Select(M mask, V a, V b) { return _mm256_blendv_pd(b, a, reinterpret_cast<__m256d>(mask)); }
  static unsigned Bits(M m) { return static_cast<unsigned>(_mm256_movemask_pd(reinterpret_cast<__m256d>(m))); }

  // Four records of F doubles each, transposed: lane k of c[f] is double f of record k. The records the batch
  // mappings and the batch box tests take (F = 2, 3, 4, 6) move in whole vectors and are shuffled in registers.
  template <class Record, int F>
  static void Load(const Record* records, V (&c)[F]) {
    static_assert(sizeof(Record) == F * sizeof(double), "F doubles a record");
    const double* d = DoublesOf(records);
    if constexpr (F == 2) {
      const __m256d a = _mm256_loadu_pd(d), b = _mm256_loadu_pd(d + 4);  // x0 y0 x1 y1, x2 y2 x3 y3
      const __m256d t0 = _mm256_permute2f128_pd(a, b, 0x20), t1 = _mm256_permute2f128_pd(a, b, 0x31);
      c[0] = _mm256_unpacklo_pd(t0, t1);
      c[1] = _mm256_unpackhi_pd(t0, t1);
    } else if constexpr (F == 3) {
      // x0 y0 z0 x1, y1 z1 x2 y2, z2 x3 y3 z3: the halves regrouped as x0 y0 x2 y2, z0 x1 z2 x3, y1 z1 y3 z3.
      const __m256d a = _mm256_loadu_pd(d), b = _mm256_loadu_pd(d + 4), e = _mm256_loadu_pd(d + 8);
      const __m256d p = _mm256_blend_pd(a, b, 0xc), q = _mm256_permute2f128_pd(a, e, 0x21);
      const __m256d r = _mm256_blend_pd(b, e, 0xc);
      c[0] = _mm256_shuffle_pd(p, q, 0xa);
      c[1] = _mm256_shuffle_pd(p, r, 0x5);
      c[2] = _mm256_shuffle_pd(q, r, 0xa);
    } else if constexpr (F == 4) {
      Transpose(_mm256_loadu_pd(d), _mm256_loadu_pd(d + 4), _mm256_loadu_pd(d + 8), _mm256_loadu_pd(d + 12), c);
    } else if constexpr (F == 6) {
      // The first four of each record as a 4 x 4 block, the last two from four halves.
      Transpose(_mm256_loadu_pd(d), _mm256_loadu_pd(d + 6), _mm256_loadu_pd(d + 12), _mm256_loadu_pd(d + 18), c);
      const __m256d u02 = _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(d + 4)), _mm_loadu_pd(d + 16), 1);
      const __m256d u13 = _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(d + 10)), _mm_loadu_pd(d + 22), 1);
      c[4] = _mm256_unpacklo_pd(u02, u13);
      c[5] = _mm256_unpackhi_pd(u02, u13);
    } else {
      for (int f = 0; f < F; ++f) c[f] = V{d[f], d[F + f], d[2 * F + f], d[3 * F + f]};
    }
  }

  // The converse: double f of record k is lane k of c[f].
  template <class Record, int F>
  static void Store(Record* records, const V (&c)[F]) {
    StoreBy(records, c, [](double* at, __m256d v) { _mm256_storeu_pd(at, v); });
  }
  // The same, to an address aligned to kStreamAlignment, bypassing the caches.
  template <class Record, int F>
  static void StoreStreaming(Record* records, const V (&c)[F]) {
    static_assert(F != 6 || kStreamAlignment == 32, "whole vectors at multiples of 32 bytes");
    StoreBy(records, c, [](double* at, __m256d v) { _mm256_stream_pd(at, v); });
  }
  // Orders the streaming stores before every later store.
  static void StreamFence() { _mm_sfence(); }

  // The records of c, transposed, put by put(address, vector) in whole vectors of four doubles at multiples of 32
  // bytes from records.
  template <class Record, int F, class Put>
  static void StoreBy(Record* records, const V (&c)[F], Put put) {
    static_assert(sizeof(Record) == F * sizeof(double), "F doubles a record");
    static_assert(F == 2 || F == 3 || F == 4 || F == 6, "the records of the batch mappings");
    double* d = DoublesOf(records);
    if constexpr (F == 2) {
      const __m256d t0 = _mm256_unpacklo_pd(c[0], c[1]), t1 = _mm256_unpackhi_pd(c[0], c[1]);
      put(d, _mm256_permute2f128_pd(t0, t1, 0x20));
      put(d + 4, _mm256_permute2f128_pd(t0, t1, 0x31));
    } else if constexpr (F == 3) {
      const __m256d p = _mm256_shuffle_pd(c[0], c[1], 0x0);  // x0 y0 x2 y2
      const __m256d q = _mm256_shuffle_pd(c[2], c[0], 0xa);  // z0 x1 z2 x3
      const __m256d r = _mm256_shuffle_pd(c[1], c[2], 0xf);  // y1 z1 y3 z3
      put(d, _mm256_permute2f128_pd(p, q, 0x20));
      put(d + 4, _mm256_blend_pd(r, p, 0xc));
      put(d + 8, _mm256_permute2f128_pd(q, r, 0x31));
    } else if constexpr (F == 4) {
      V rows[4];
      Transpose(c[0], c[1], c[2], c[3], rows);
      for (int k = 0; k < 4; ++k) put(d + 4 * k, rows[k]);
    } else {
      // The first four of each record as a 4 x 4 block, the last two as pairs, regrouped into the six vectors of
      // the 24 doubles: r0[0..3], r0[4..5] r1[0..1], r1[2..5], r2[0..3], r2[4..5] r3[0..1], r3[2..5].
      V rows[4];
      Transpose(c[0], c[1], c[2], c[3], rows);
      const __m256d t = _mm256_unpacklo_pd(c[4], c[5]), u = _mm256_unpackhi_pd(c[4], c[5]);  // r0 | r2; r1 | r3
      put(d, rows[0]);
      put(d + 4, _mm256_insertf128_pd(t, _mm256_castpd256_pd128(rows[1]), 1));
      put(d + 8, _mm256_permute2f128_pd(rows[1], u, 0x21));
      put(d + 12, rows[2]);
      put(d + 16, _mm256_permute2f128_pd(t, rows[3], 0x21));
      put(d + 20, _mm256_permute2f128_pd(rows[3], u, 0x31));
    }
  }

  // The 4 x 4 transpose: out[f] holds element f of r0, r1, r2, r3.
  static void Transpose(V r0, V r1, V r2, V r3, V* out) {
    const __m256d t0 = _mm256_unpacklo_pd(r0, r1), t1 = _mm256_unpackhi_pd(r0, r1);  // f0 | f2; f1 | f3
    const __m256d t2 = _mm256_unpacklo_pd(r2, r3), t3 = _mm256_unpackhi_pd(r2, r3);
    out[0] = _mm256_permute2f128_pd(t0, t2, 0x20);
    out[2] = _mm256_permute2f128_pd(t0, t2, 0x31);
    out[1] = _mm256_permute2f128_pd(t1, t3, 0x20);
    out[3] = _mm256_permute2f128_pd(t1, t3, 0x31);
  }
};

}  // namespace
}  // namespace quenril

#endif
