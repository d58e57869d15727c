// The three tolerances, kept ordered: relative <= distance <= fit (equal values allowed).
//
// Each test is written as the negation of the order it protects, so that a NaN, which is ordered with nothing,
// is refused like any other value that would break the order. A tolerance has no meaning below 0 or at infinity:
// the relative tolerance is refused below 0 and the fit tolerance at infinity, after the order's tests; the order
// then keeps the distance tolerance between them, so that no tolerance is ever negative or infinite. 0 stays valid.
#include "settings/tolerances.h"

#include <cmath>

#include "quenril/settings.h"
#include "settings/constants.h"

using namespace quenril;

namespace quenril {

double g_distanceTolerance = kDefaultDistanceTolerance;
double g_relativeTolerance = kDefaultRelativeTolerance;

}  // namespace quenril

namespace {

double g_fitTolerance = kDefaultFitTolerance;

}  // namespace

double GetDistanceTolerance() { return g_distanceTolerance; }
double GetRelativeTolerance() { return g_relativeTolerance; }
double GetFitTolerance() { return g_fitTolerance; }

void SetDistanceTolerance(double value, long* status) {
  *status = 0;
  if (!(value <= g_fitTolerance)) {
    *status = 2;
    Gassert_debug("SetDistanceTolerance: distance tolerance not smaller than resfit.");
    return;
  }
  if (!(g_relativeTolerance <= value)) {
    *status = 2;
    Gassert_debug("SetDistanceTolerance: distance tolerance not larger than releative tolerance");
    return;
  }
  g_distanceTolerance = value;
}

// The fit tolerance is not consulted.
void SetRelativeTolerance(double value, long* status) {
  *status = 0;
  if (!(value <= g_distanceTolerance)) {
    *status = 2;
    Gassert_debug("SetRelativeTolerance: relative tolerance not smaller than distance tolerance");
    return;
  }
  if (value < 0) {
    *status = 2;
    Gassert_debug("SetRelativeTolerance: relative tolerance is negative");
    return;
  }
  g_relativeTolerance = value;
}

// The relative tolerance is not consulted.
void SetFitTolerance(double value, long* status) {
  *status = 0;
  if (!(g_distanceTolerance <= value)) {
    *status = 2;
    Gassert_debug("SetFitTolerance: fit tolerance is smaller than distance tolerance.");
    return;
  }
  if (std::isinf(value)) {
    *status = 2;
    Gassert_debug("SetFitTolerance: fit tolerance is not finite");
    return;
  }
  g_fitTolerance = value;
}
