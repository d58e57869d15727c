// Lanes of doubles, the kernel's one vocabulary for SIMD: two doubles side by side (Pair) on every CPU, and four
// (lanes_avx2.h) on x86-64 CPUs with AVX2, in the files built for it. Each operation on lanes is the same IEEE
// operation on each lane, so that a formula evaluated on lanes gives the same bits as on each scalar; only the
// instructions are fewer. The two-lane operations use SSE2 on x86-64 and the compiler's own lowering of two-double
// vectors elsewhere: this file holds the only fallback.
//
// Code written for any width takes a lane type L (LanesOfTwo below, LanesOfFour in lanes_avx2.h) and uses L::V (the
// vector of L::kWidth doubles), L::M (the mask a comparison of two V gives: all ones in the lanes where it holds,
// all zeros elsewhere), L::Splat, L::Lower, L::Upper, L::Magnitude, L::Sqrt, L::Select, L::Bits, the transposing
// L::Load and L::Store of records of doubles, and L::StoreStreaming, which bypasses the caches where
// L::kStreamAlignment is not 0 (to addresses of that alignment, L::StreamFence after the last); +, -, * and / are
// the vector types' own.
#ifndef QUENRIL_SRC_VECTOR_LANES_H
#define QUENRIL_SRC_VECTOR_LANES_H

#include <cmath>
#include <cstring>

#include "math/pair.h"

#if defined(__SSE2__)
#  include <emmintrin.h>
#endif

namespace quenril {

#if defined(__GNUC__) && defined(__x86_64__)
#  define QUENRIL_HAS_AVX2_PATH 1
// Whether this CPU, and the operating system's saving of its registers, offer AVX2: the batch operations then take
// their four-lane paths.
inline bool CpuHasAvx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") != 0;
}
#endif

// The two doubles that start at p.
inline Pair LoadPair(const double* p) {
  Pair v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// The first two coordinates of a value of two or three doubles.
template <class T>
inline Pair LoadXY(const T& value) {
  static_assert(sizeof(T) == 2 * sizeof(double) || sizeof(T) == 3 * sizeof(double), "a two- or three-double value");
  Pair v;
  std::memcpy(&v, &value, sizeof v);
  return v;
}

// Writes the pair into the two doubles that start at p.
inline void StorePair(double* p, Pair v) { std::memcpy(p, &v, sizeof v); }

inline Pair Broadcast(double x) { return Pair{x, x}; }

// Lane by lane, a if a < b, else b (so b when they are unordered), and likewise a if a > b, else b: the semantics of
// the SSE2 minimum and maximum, which the compiler does not choose by itself for the comparison.
#if defined(__SSE2__)
inline Pair Lower(Pair a, Pair b) { return _mm_min_pd(a, b); }
inline Pair Upper(Pair a, Pair b) { return _mm_max_pd(a, b); }
#else
inline Pair Lower(Pair a, Pair b) { return a < b ? a : b; }
inline Pair Upper(Pair a, Pair b) { return a > b ? a : b; }
#endif

// Lane by lane, x without its sign bit (NaNs included).
#if defined(__SSE2__)
inline Pair Magnitude(Pair x) { return _mm_andnot_pd(_mm_set1_pd(-0.0), x); }
#else
inline Pair Magnitude(Pair x) { return (Pair)((Mask)x & ~(Mask)Broadcast(-0.0)); }
#endif

// Lane by lane, the correctly rounded square root, as std::sqrt gives it.
#if defined(__SSE2__)
inline Pair SquareRoot(Pair x) { return _mm_sqrt_pd(x); }
#else
inline Pair SquareRoot(Pair x) { return Pair{std::sqrt(x[0]), std::sqrt(x[1])}; }
#endif

// Bit k set where lane k of the mask is set.
inline unsigned Bits(Mask m) {
#if defined(__SSE2__)
  return static_cast<unsigned>(_mm_movemask_pd(reinterpret_cast<__m128d>(m)));
#else
  return (m[0] ? 1u : 0u) | (m[1] ? 2u : 0u);
#endif
}

// Lane by lane, a >= b, and whether either lane holds.
inline bool EitherAtLeast(Pair a, Pair b) {
#if defined(__SSE2__)
  return _mm_movemask_pd(_mm_cmpge_pd(a, b)) != 0;
#else
  return a[0] >= b[0] || a[1] >= b[1];
#endif
}

// The two lanes exchanged.
inline Pair Swapped(Pair a) { return Pair{a[1], a[0]}; }

// The first lane of a, the second of b.
inline Pair Merged(Pair a, Pair b) { return Pair{a[0], b[1]}; }

// Both lanes finite and not zero: x != 0 and x - x == 0 (NaN for an infinity or a NaN).
inline bool FiniteNonZero(Pair x) {
#if defined(__SSE2__)
  const __m128d zero = _mm_setzero_pd();
  return _mm_movemask_pd(_mm_and_pd(_mm_cmpneq_pd(x, zero), _mm_cmpeq_pd(_mm_sub_pd(x, x), zero))) == 3;
#else
  return x[0] != 0 && x[0] - x[0] == 0 && x[1] != 0 && x[1] - x[1] == 0;
#endif
}

// Lane by lane, a where the mask is set and b where it is not, without a branch: for choices that data decides at
// random, such as a box corner by the signs of a plane's normal.
inline Pair Select(Mask mask, Pair a, Pair b) { return (Pair)((mask & (Mask)a) | (~mask & (Mask)b)); }

// The doubles of an array of records of doubles (positions, vectors, boxes), one after the other.
template <class Record>
inline const double* DoublesOf(const Record* records) {
  static_assert(sizeof(Record) % sizeof(double) == 0, "a record of doubles");
  return reinterpret_cast<const double*>(records);
}
template <class Record>
inline double* DoublesOf(Record* records) {
  static_assert(sizeof(Record) % sizeof(double) == 0, "a record of doubles");
  return reinterpret_cast<double*>(records);
}

// The lane type of two doubles.
struct LanesOfTwo {
  typedef Pair V;
  typedef Mask M;
  static constexpr unsigned long kWidth = 2;
  static constexpr unsigned long kStreamAlignment = 0;  // no streaming stores
  template <class Record, int F>
  static void StoreStreaming(Record* records, const V (&c)[F]) {
    Store(records, c);
  }
  static void StreamFence() {}
  static V Splat(double x) { return Broadcast(x); }
  static V Lower(V a, V b) { return quenril::Lower(a, b); }
  static V Upper(V a, V b) { return quenril::Upper(a, b); }
  static V Magnitude(V x) { return quenril::Magnitude(x); }
  static V Sqrt(V x) { return SquareRoot(x); }
  static V Select(M mask, V a, V b) { return quenril::Select(mask, a, b); }
  static unsigned Bits(M m) { return quenril::Bits(m); }

  // Two records of F doubles each, transposed: lane k of c[f] is double f of record k.
  template <class Record, int F>
  static void Load(const Record* records, V (&c)[F]) {
    static_assert(sizeof(Record) == F * sizeof(double), "F doubles a record");
    const double* d = DoublesOf(records);
    for (int f = 0; f < F; ++f) c[f] = V{d[f], d[F + f]};
  }
  // The converse: double f of record k is lane k of c[f].
  template <class Record, int F>
  static void Store(Record* records, const V (&c)[F]) {
    static_assert(sizeof(Record) == F * sizeof(double), "F doubles a record");
    double* d = DoublesOf(records);
    for (int f = 0; f < F; ++f) {
      d[f] = c[f][0];
      d[F + f] = c[f][1];
    }
  }
};

}  // namespace quenril

#endif
