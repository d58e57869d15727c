// Two doubles side by side, for the kernel's hottest formulas. Each operation on a pair is the same IEEE operation
// on each of its two lanes, so that a formula evaluated on pairs gives the same bits as on the two scalars; only the
// instructions are fewer.
#ifndef QUENRIL_SRC_VECTOR_LANES_H
#define QUENRIL_SRC_VECTOR_LANES_H

#include <cstring>

#if defined(__SSE2__)
#  include <emmintrin.h>
#endif

namespace quenril {

typedef double Pair __attribute__((vector_size(16)));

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

// The lanes of a comparison of pairs: all ones where it holds, all zeros where it does not.
typedef long long Mask __attribute__((vector_size(16)));

// Lane by lane, a where the mask is set and b where it is not, without a branch: for choices that data decides at
// random, such as a box corner by the signs of a plane's normal.
inline Pair Select(Mask mask, Pair a, Pair b) { return (Pair)((mask & (Mask)a) | (~mask & (Mask)b)); }

}  // namespace quenril

#endif
