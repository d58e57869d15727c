// Stops a fuzz run, so that libFuzzer keeps the input, when an invariant does not hold.
#ifndef QUENRIL_FUZZ_REQUIRE_H
#define QUENRIL_FUZZ_REQUIRE_H

#include <cstdio>
#include <cstdlib>

#include "Quenril.h"

namespace fuzz {

// `where` names the operation or reader that broke it.
inline void Require(bool holds, const char* what, const char* where = "") {
  if (holds) return;
  std::fprintf(stderr, "invariant broken: %s%s%s (tolerances: relative %.17g, distance %.17g, fit %.17g)\n", where,
               *where ? ": " : "", what, GetRelativeTolerance(), GetDistanceTolerance(), GetFitTolerance());
  std::abort();
}

}  // namespace fuzz

#endif
