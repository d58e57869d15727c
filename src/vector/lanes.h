// Two doubles side by side, for the kernel's hottest formulas. Each operation on a pair is the same IEEE operation
// on each of its two lanes, so that a formula evaluated on pairs gives the same bits as on the two scalars; only the
// instructions are fewer.
#ifndef QUENRIL_SRC_VECTOR_LANES_H
#define QUENRIL_SRC_VECTOR_LANES_H

#include <cstring>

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

inline Pair Broadcast(double x) { return Pair{x, x}; }

// The lanes of a comparison of pairs: all ones where it holds, all zeros where it does not.
typedef long long Mask __attribute__((vector_size(16)));

// Lane by lane, a where the mask is set and b where it is not, without a branch: for choices that data decides at
// random, such as a box corner by the signs of a plane's normal.
inline Pair Select(Mask mask, Pair a, Pair b) { return (Pair)((mask & (Mask)a) | (~mask & (Mask)b)); }

}  // namespace quenril

#endif
