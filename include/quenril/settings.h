// Process-wide settings of the kernel: the three tolerances, the validation level, switch and flags, rounding and
// the diagnostic sink.
#ifndef QUENRIL_SETTINGS_H
#define QUENRIL_SETTINGS_H

#include <stdint.h>

#include "quenril/api.h"

// The diagnostic sink. Every detected failure passes its exact message here and then goes on with its documented
// fallback. The library's sink discards the message; it never fails and always returns.
QUENRIL_API void Gassert_debug(const char* const message);

// Tolerances. They stay ordered, relative <= distance <= fit (equal values allowed); a setter that would break the
// order writes 2 to *status, reports its message and changes nothing. On success *status is 0.
//   distance (default 1e-06): an absolute length; positions closer than it are equal.
//   relative (default 1e-10): a dimensionless bound for quantities of order one (unit vectors, sines, matrix entries).
//   fit      (default 0.001): only an upper bound of the distance tolerance.
QUENRIL_API double GetDistanceTolerance();
QUENRIL_API double GetRelativeTolerance();
QUENRIL_API double GetFitTolerance();
QUENRIL_API void SetDistanceTolerance(double value, long* status);
QUENRIL_API void SetRelativeTolerance(double value, long* status);
QUENRIL_API void SetFitTolerance(double value, long* status);

// Validation settings kept for the application's modules; the kernel itself never reads them.
QUENRIL_API int GetValidLevel();
QUENRIL_API void SetValidLevel(int level);
QUENRIL_API int GetValidate();
// Takes effect only while the valid level is 0; otherwise it is silently ignored.
QUENRIL_API void SetValidate(int value);

// Validation flags, addressed by id. 29 ids have a flag each; every other id shares one common flag.
QUENRIL_API void InitAllValidationFlags();
QUENRIL_API void SetValidationFlag(unsigned char id);
QUENRIL_API void ResetValidationFlag(unsigned char id);
QUENRIL_API int CheckValidationFlag(unsigned char id);

// Always 1.
QUENRIL_API int GetPosDblAlgn();

// Writes floor(factor * value + 0.5) / factor to *rounded, with factor = 10^decimals: halves round towards plus
// infinity and negative decimals round to tens, hundreds, ... Where factor * value is no longer a finite double, a
// finite value has no digits that far down and comes back as it is (as 0 where factor underflows to 0) rather than as
// NaN or infinity. If text is not null and textSize is not 0, the rounded value is also written to text with
// max(decimals, 0) digits after the point (at most 99). A text that does not fit into textSize characters, terminator
// included, is not truncated into another number: text becomes "" instead.
QUENRIL_API void IMRoundValue(double value, int decimals, double* rounded, uint64_t textSize, char* text);

#endif
