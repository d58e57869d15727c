// The invalid-number rule on which the validity assertions rest.
#ifndef QUENRIL_SRC_SETTINGS_INVALID_NUMBER_H
#define QUENRIL_SRC_SETTINGS_INVALID_NUMBER_H

// 1 for NaN, an infinity, or a non-zero number of magnitude below 2^-665 (every subnormal included); 0 otherwise.
int IsInvalidNumber(double x);

#endif
