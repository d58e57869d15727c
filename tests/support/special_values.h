// The values that bad input is made of, shared by the bad-input sweep and the fuzz targets: NaN, both infinities,
// subnormals, both zeros, the null coordinate and values near overflow, of both signs.
#ifndef QUENRIL_TESTS_SUPPORT_SPECIAL_VALUES_H
#define QUENRIL_TESTS_SUPPORT_SPECIAL_VALUES_H

#include <cfloat>
#include <cstddef>
#include <limits>

namespace special {

constexpr double kValues[] = {std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::denorm_min(),
                              -DBL_MIN / 4,
                              0.0,
                              -0.0,
                              1e30,
                              -1e30,
                              1e308,
                              -1e308};
constexpr std::size_t kCount = sizeof kValues / sizeof kValues[0];

}  // namespace special

#endif
