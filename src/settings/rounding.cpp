// IMRoundValue: rounding to a number of decimals, and its text.
#include <cmath>
#include <cstring>

#include "math/decimal_format.h"
#include "math/decimal_to_double.h"
#include "quenril/settings.h"
#include "settings/constants.h"

using namespace quenril;

namespace {

static_assert(kMaxTextDecimals <= kMaxFixedFormPrecision, "the fixed form takes every precision of the text");

// The text of the rounded value with max(decimals, 0) digits after the point, capped at kMaxTextDecimals, in the
// kernel's own fixed form: the C locale's point whatever the process's locale, and the digits of the exact value,
// rounded to nearest, on every platform. Negative decimals have rounded to a whole number, which is written without
// a point. A text that would be cut short by the buffer is replaced by "": a truncated number reads as another
// number.
void WriteRoundedText(double rounded, int decimals, uint64_t textSize, char* text) {
  int digits = decimals < 0 ? 0 : decimals;
  if (digits > kMaxTextDecimals) digits = kMaxTextDecimals;
  char formatted[LongestFixedForm(kMaxTextDecimals)];
  const int length = FormatFixedForm(rounded, 0, digits, formatted);
  if (static_cast<uint64_t>(length) >= textSize) {
    text[0] = '\0';
    return;
  }
  memcpy(text, formatted, static_cast<size_t>(length));
  text[length] = '\0';
}

// Rounding at a position beyond the range of a double. Where 10^decimals, or the value scaled by it, is no longer a
// finite double, the formula would give NaN (infinity over infinity, and 0 over 0 where the factor is 0) or infinity
// for a finite value, which has no digits that far down: the value is already rounded there and comes back as it
// is. Where the factor has underflowed to 0, the rounding unit 10^-decimals exceeds every double, and every finite
// value rounds to 0. Every value whose scaled form is finite takes the formula as it stands.
double RoundedBeyondRange(double value, double factor) { return factor == 0 ? 0.0 : value; }

}  // namespace

void IMRoundValue(double value, int decimals, double* rounded, uint64_t textSize, char* text) {
  // The double nearest to 10^decimals, the same on every platform (the C library's pow is not correctly rounded
  // everywhere: glibc's gives one unit in the last place too much for 10^23 and 10^210, MinGW's for 10^-2).
  const double factor = decimals == kTwoDecimals ? kTwoDecimalsFactor : PowerOfTen(decimals);
  const double scaled = factor * value;
  if (std::isfinite(value) && !(std::isfinite(scaled) && factor != 0))
    *rounded = RoundedBeyondRange(value, factor);
  else
    *rounded = std::floor(scaled + 0.5) / factor;
  if (text != nullptr && textSize != 0) WriteRoundedText(*rounded, decimals, textSize, text);
}
