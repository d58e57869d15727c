// The kernel's own conversions of numbers to decimal text: printf's forms in the C locale, the same on every
// platform and in every locale.
#ifndef QUENRIL_SRC_MATH_DECIMAL_FORMAT_H
#define QUENRIL_SRC_MATH_DECIMAL_FORMAT_H

#include <stdint.h>

#include "math/double_bits.h"

namespace quenril {

// The largest precisions the forms take.
constexpr int kMaxExponentFormPrecision = 16;
constexpr int kMaxFixedFormPrecision = 99;
// The most characters of each form before padding: a sign, the digits, the point and, in the exponent form, an
// exponent of up to three digits ("e-324"); the fixed form of the largest double has kLargestDoubleDigits digits
// before its point.
constexpr int kLongestExponentForm = 1 + 1 + 1 + kMaxExponentFormPrecision + 5;
constexpr int LongestFixedForm(int precision) { return 1 + kLargestDoubleDigits + 1 + precision; }
constexpr int kLongestUnsigned = 20;

// Each writes the text of a number to out and returns its length; no terminator is written. The doubles are
// written as glibc's printf writes them in the C locale: rounded from their exact binary value to the nearest text
// of the precision, ties to even; "-" for every number whose sign bit is set, -0 and NaN included; an infinity as
// "inf" and a NaN as "nan", each with its sign; the text right-aligned in width characters with blanks in front if
// it is shorter. out must have room for the longest form of the precision, and for width characters.

// "%<width>.<precision>e": one digit, the point (none for precision 0), precision digits, "e", the exponent's sign
// and at least two digits. precision is 0 to kMaxExponentFormPrecision.
int FormatExponentForm(double value, int width, int precision, char* out);

// "%<width>.<precision>f": every digit before the point, the point (none for precision 0) and precision digits.
// precision is 0 to kMaxFixedFormPrecision.
int FormatFixedForm(double value, int width, int precision, char* out);

// "%lu" and "%hu" of a value that the type holds: its decimal digits.
int FormatUnsigned(uint64_t value, char* out);

}  // namespace quenril

#endif
