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

}  // namespace quenril

#endif
