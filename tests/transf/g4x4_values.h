// 4x4 matrices for the tests of G4x4 and its builders: a transformation converted into a matrix that held the
// sentinel before, so that an element the conversion forgot shows.
#ifndef QUENRIL_TESTS_TRANSF_G4X4_VALUES_H
#define QUENRIL_TESTS_TRANSF_G4X4_VALUES_H

#include "Quenril.h"
#include "support/canonical_values.h"

namespace g4x4_values {

inline G4x4 Converted(const GTransf& t) {
  G4x4 g = canon::kSentinel4x4;
  g = t;
  return g;
}

}  // namespace g4x4_values

#endif
