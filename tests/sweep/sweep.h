// The bad-input sweep over the table of operations. Each entry runs on its ordinary arguments, then once with each
// special value in each argument position in turn, then with every argument the same special value, and likewise
// from each of its degenerate argument lists. Every call must keep to these rules, whatever it is given:
//  - no undefined behaviour and no access outside what it was given (the sanitizer build runs the sweep too);
//  - a boolean is 0 or 1, a status 0 or 2;
//  - finite arguments give no NaN unless the computation overflowed. A NaN made of finite values without an overflow
//    (0 / 0, or 0 * inf and inf - inf after a division by zero) is a fault of the kernel; an overflow to infinity
//    in a formula fed values near 1e308, and the NaN that follows from it, is the formula's honest answer;
//  - a unit vector the kernel made from finite numbers is of unit length, or the null unit vector with its message;
//  - the entry's own checks of the documented fallbacks and of what holds for any input.
#ifndef QUENRIL_TESTS_SWEEP_SWEEP_H
#define QUENRIL_TESTS_SWEEP_SWEEP_H

#include <vector>

#include "operations/table.h"

namespace sweep {

// The whole sweep of each entry; a test failure reports the first failures, each with its arguments, and their
// number.
void Sweep(const std::vector<operations::Operation>& operations);

}  // namespace sweep

#endif
