// Moves the three tolerances to new values whatever they are now, through steps that keep them ordered.
#ifndef QUENRIL_TESTS_OPERATIONS_TOLERANCES_H
#define QUENRIL_TESTS_OPERATIONS_TOLERANCES_H

#include "Quenril.h"

namespace operations {

// First widen the range (relative down, fit up), then the distance, then the final relative and fit. A value that
// the setters refuse (NaN, a broken order) leaves the setting before it.
inline void MoveTolerances(double relative, double distance, double fit) {
  long status;
  SetRelativeTolerance(relative < GetRelativeTolerance() ? relative : GetRelativeTolerance(), &status);
  SetFitTolerance(fit > GetFitTolerance() ? fit : GetFitTolerance(), &status);
  SetDistanceTolerance(distance, &status);
  SetRelativeTolerance(relative, &status);
  SetFitTolerance(fit, &status);
}

}  // namespace operations

#endif
