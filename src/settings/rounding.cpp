// IMRoundValue: rounding to a number of decimals, and its text.
#include <cmath>
#include <cstdio>

#include "quenril/settings.h"
#include "settings/constants.h"

using namespace quenril;

namespace {

// 10^decimals as a double. Up to kLargestExactPowerOfTen the power is built exactly by multiplying tens, and for
// negative decimals one division then gives the double nearest to 10^decimals. The C library's pow is not that
// accurate everywhere (MinGW's gives 0.010000000000000002 for 10^-2, so 1234.5 at -2 decimals would round to
// 1199.9999999999998), and the rounded value must be the same on every platform. Further out pow decides.
double PowerOfTen(int decimals) {
  if (decimals < -kLargestExactPowerOfTen || decimals > kLargestExactPowerOfTen)
    return std::pow(10.0, static_cast<double>(decimals));
  double power = 1.0;
  for (int i = 0; i < decimals || i < -decimals; ++i) power *= 10.0;
  return decimals < 0 ? 1.0 / power : power;
}

// The text of the rounded value with max(decimals, 0) digits after the point, capped at kMaxTextDecimals. Negative
// decimals have rounded to a whole number, which is written without a point. A text that would be cut short by
// the buffer is replaced by "": a truncated number reads as another number.
void WriteRoundedText(double rounded, int decimals, uint64_t textSize, char* text) {
  int digits = decimals < 0 ? 0 : decimals;
  if (digits > kMaxTextDecimals) digits = kMaxTextDecimals;
  // Not every C library takes the size whole: MinGW's formatting keeps only an int of it, so that 2^32 + 5 would act
  // as 5. No text written here is longer than kLongestRoundedText, so a larger buffer is handed on as that long:
  // nothing that fits is cut, and the size the C library sees is small everywhere.
  const size_t size = textSize < kLongestRoundedText ? static_cast<size_t>(textSize) : kLongestRoundedText;
  const int written = std::snprintf(text, size, "%.*f", digits, rounded);
  if (written < 0 || static_cast<size_t>(written) >= size) text[0] = '\0';
}

// Rounding at a position beyond the range of a double. Where 10^decimals, or the value scaled by it, is no longer a
// finite double, the formula would give NaN (infinity over infinity, and 0 over 0 where the factor is 0) or infinity
// for a finite value, which has no digits that far down: the value is already rounded there and comes back as it
// is. Where the factor has underflowed to 0, the rounding unit 10^-decimals exceeds every double, and every finite
// value rounds to 0. Every value whose scaled form is finite takes the formula as it stands.
double RoundedBeyondRange(double value, double factor) { return factor == 0 ? 0.0 : value; }

}  // namespace

void IMRoundValue(double value, int decimals, double* rounded, uint64_t textSize, char* text) {
  const double factor = decimals == kTwoDecimals ? kTwoDecimalsFactor : PowerOfTen(decimals);
  const double scaled = factor * value;
  if (std::isfinite(value) && !(std::isfinite(scaled) && factor != 0))
    *rounded = RoundedBeyondRange(value, factor);
  else
    *rounded = std::floor(scaled + 0.5) / factor;
  if (text != nullptr && textSize != 0) WriteRoundedText(*rounded, decimals, textSize, text);
}
