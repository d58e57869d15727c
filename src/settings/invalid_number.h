// The invalid-number rule on which the validity assertions rest.
#ifndef QUENRIL_SRC_SETTINGS_INVALID_NUMBER_H
#define QUENRIL_SRC_SETTINGS_INVALID_NUMBER_H

// 1 for NaN, an infinity, or a non-zero number of magnitude below 2^-665 (every subnormal included); 0 otherwise.
// A function of its argument alone, so that a test whose outcome nobody looks at (the plane's assertions) costs
// nothing.
int IsInvalidNumber(double x) __attribute__((const));

#endif
