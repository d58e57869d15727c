// Two doubles side by side, a vector of the GCC and Clang extension, and the mask a comparison of two gives: each
// operation acts on each lane as on a double and rounds as a double does. The elementary functions use it as it is;
// the SIMD lanes of the higher floors build on it (vector/lanes.h).
#ifndef QUENRIL_MATH_PAIR_H
#define QUENRIL_MATH_PAIR_H

namespace quenril {

typedef double Pair __attribute__((vector_size(16)));
typedef decltype(Pair{} < Pair{}) Mask;

}  // namespace quenril

#endif
