// IMRoundValue with any value, any number of decimals and any text size, into a buffer of exactly that size (so that
// AddressSanitizer catches a write past it): a text that is asked for ends within the buffer, and a finite value
// rounds to a number, never to NaN.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "Quenril.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput input(data, size);
  const double value = input.Double();
  const int decimals = input.Int();
  // Small sizes most of the time, where the text is cut short; up to 64 KiB otherwise.
  const uint64_t textSize = input.Byte() & 1 ? input.Byte() : input.Uint16();
  const bool withText = input.Byte() & 1;
  char* text = textSize == 0 ? nullptr : static_cast<char*>(std::malloc(textSize));
  if (text != nullptr) std::memset(text, 'x', textSize);
  double rounded;
  IMRoundValue(value, decimals, &rounded, textSize, withText ? text : nullptr);
  if (withText && text != nullptr && std::memchr(text, '\0', textSize) == nullptr) std::abort();
  if (std::isfinite(value) && std::isnan(rounded)) std::abort();
  std::free(text);
  return 0;
}
