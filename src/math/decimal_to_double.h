// The double nearest to a decimal or a binary number: the kernel's own correctly rounded conversion of text to binary.
#ifndef QUENRIL_SRC_MATH_DECIMAL_TO_DOUBLE_H
#define QUENRIL_SRC_MATH_DECIMAL_TO_DOUBLE_H

#include <stdint.h>

namespace quenril {

// The most significant decimal digits a conversion takes into account. The exact value of every midpoint between
// two neighbouring doubles has at most 768 significant digits, so the first 800 digits of a number, and whether any
// digit after them is not 0, decide its nearest double.
constexpr int kMaxSignificantDigits = 800;

// The double nearest to D * 10^exponent, where D is the integer of the count decimal digits (each 0 to 9, the first
// not 0; count at most kMaxSignificantDigits), plus a part of one unit of its last digit if moreDigits (digits that
// were left out, not all 0). A tie goes to the even neighbour; beyond the largest double the result is infinite,
// and negative gives the sign, also of a zero or an infinity. Exact for every input (big-integer arithmetic where
// the double operations of the fast path could round twice).
double DecimalToDouble(const unsigned char* digits, int count, int64_t exponent, bool moreDigits, bool negative);

// The double nearest to (significand + a part of one if moreBits) * 2^exponent, ties to even, with the same rules.
double BinaryToDouble(uint64_t significand, int64_t exponent, bool moreBits, bool negative);

// The double nearest to 10^exponent, for every exponent: infinite above 10^308, 0 below 10^-323.
double PowerOfTen(int exponent);

}  // namespace quenril

#endif
