// IMRoundValue: rounding to a number of decimals, and its text.
#include <cmath>
#include <cstdio>

#include "quenril/settings.h"
#include "settings/constants.h"

using namespace quenril;

namespace {

// The text of the rounded value with max(decimals, 0) digits after the point, capped at kMaxTextDecimals. Negative
// decimals have rounded to a whole number, which is written without a point. A text that would be cut short by
// the buffer is replaced by "": a truncated number reads as another number.
void WriteRoundedText(double rounded, int decimals, uint64_t textSize, char* text) {
  int digits = decimals < 0 ? 0 : decimals;
  if (digits > kMaxTextDecimals) digits = kMaxTextDecimals;
  const size_t size = static_cast<size_t>(textSize);  // size_t has 64 bits on every supported platform
  const int written = std::snprintf(text, size, "%.*f", digits, rounded);
  if (written < 0 || static_cast<size_t>(written) >= size) text[0] = '\0';
}

}  // namespace

void IMRoundValue(double value, int decimals, double* rounded, uint64_t textSize, char* text) {
  const double factor = decimals == kTwoDecimals ? kTwoDecimalsFactor : std::pow(10.0, static_cast<double>(decimals));
  *rounded = std::floor(factor * value + 0.5) / factor;
  if (text != nullptr && textSize != 0) WriteRoundedText(*rounded, decimals, textSize, text);
}
