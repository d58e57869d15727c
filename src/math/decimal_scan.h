// The kernel's own reading of numbers from a stdio stream: fscanf's "%lf" and "%lu" as glibc reads them in the C
// locale, the same on every platform and in every locale.
#ifndef QUENRIL_SRC_MATH_DECIMAL_SCAN_H
#define QUENRIL_SRC_MATH_DECIMAL_SCAN_H

#include <stdint.h>
#include <stdio.h>

namespace quenril {

// Each reads one number from the stream's position, character by character, and leaves the stream where glibc's
// fscanf leaves it: after the white space (blank, tab, line feed, vertical tab, form feed, carriage return) in
// front, after the longest start of a number that the form allows, and with the character that ended it put back;
// a character that broke off "nan" or "infinity" stays read, and so does everything taken before a failure. On
// success the number is stored and true returned; on failure (nothing that starts a number, or the end of the
// stream) nothing is stored.

// Skips the white space at the stream's position, as a blank in a format of fscanf does: blanks, tabs, line feeds,
// vertical tabs, form feeds and carriage returns, whatever the process's locale.
void SkipWhiteSpace(FILE* stream);

// "%lf": an optional sign, then "nan" or "inf" or "infinity" in any case (no "nan(...)": the parenthesis ends it),
// or decimal digits with at most one point and an optional exponent ("e", an optional sign, digits), or "0x" and
// hexadecimal digits with at most one point and an optional binary exponent ("p", an optional sign, decimal digits).
// An exponent marker without digits after it is read but leaves the number as it was ("1e+" is 1), and so is the
// point of "0x." (0). The value is the double nearest to the exact number read, ties to even; a NaN is the quiet NaN
// without payload, the sign bit set after "-".
bool ScanDouble(FILE* stream, double* value);

// "%lu" as on a platform of 64-bit longs: an optional sign and decimal digits. A number above 2^64 - 1 gives
// 2^64 - 1; after "-" the value is the number's negation modulo 2^64, as strtoul gives it.
bool ScanUnsigned(FILE* stream, uint64_t* value);

}  // namespace quenril

#endif
