// The invalid-number rule: NaN, infinite, or non-zero below 2^-665 in magnitude.
#include "settings/invalid_number.h"

#include <cmath>

#include "settings/constants.h"

using namespace quenril;

int IsInvalidNumber(double x) {
  if (std::isnan(x)) return 1;
  if (!std::isfinite(x)) return 1;
  int exponent = 0;
  // Zero yields exponent 0, so it passes as valid.
  std::frexp(x, &exponent);
  return exponent < kLowestValidExponent ? 1 : 0;
}
