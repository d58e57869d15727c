// The registry store's text on arbitrary bytes, in a block of exactly their size: the scan stays within the text, and
// setting a value gives a text that holds it while every other value of every key reads as it did.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "settings/reg_text.h"

using namespace quenril;

namespace {

// The names and keys that the seeds use, so that edits meet values that are there.
constexpr const char* kNames[] = {"MathValidateLevel", "ValidateMathEnabled", "", "Bytes", "New"};
constexpr const char* kKeys[] = {"HKEY_LOCAL_MACHINE\\SOFTWARE\\Veltraco\\Plexa\\Core\\Debug",
                                 "HKEY_LOCAL_MACHINE\\SOFTWARE\\Other"};
constexpr size_t kNameCount = sizeof kNames / sizeof kNames[0];
constexpr size_t kKeyCount = sizeof kKeys / sizeof kKeys[0];

bool SameValue(const RegTextScan& a, const RegTextScan& b) {
  return a.hasValue == b.hasValue && a.value.type == b.value.type && a.value.size == b.value.size &&
         std::memcmp(a.value.head, b.value.head, sizeof a.value.head) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte chooses the key and the name to set, and the value's low byte; the rest is the text.
  const size_t set = data[0] % kNameCount;
  const char* key = kKeys[(data[0] / kNameCount) % kKeyCount];
  const uint32_t value = 0x5A5A5A00u | data[0];
  const size_t textSize = size - 1;
  std::unique_ptr<unsigned char[]> text(new unsigned char[textSize > 0 ? textSize : 1]);
  std::memcpy(text.get(), data + 1, textSize);

  RegTextScan before[kKeyCount][kNameCount];
  for (size_t k = 0; k < kKeyCount; ++k)
    for (size_t n = 0; n < kNameCount; ++n) {
      before[k][n] = ScanRegText(text.get(), textSize, kKeys[k], kNames[n]);
      if (before[k][n].keyEnd > textSize || before[k][n].valueEnd > textSize) std::abort();
    }

  const size_t editedSize = EditRegText(text.get(), textSize, key, kNames[set], value, nullptr, 0);
  if (editedSize == 0) return 0;  // the seeds' names can always be written
  std::unique_ptr<unsigned char[]> edited(new unsigned char[editedSize]);
  if (EditRegText(text.get(), textSize, key, kNames[set], value, edited.get(), editedSize) != editedSize) std::abort();

  for (size_t k = 0; k < kKeyCount; ++k)
    for (size_t n = 0; n < kNameCount; ++n) {
      const RegTextScan after = ScanRegText(edited.get(), editedSize, kKeys[k], kNames[n]);
      if (kKeys[k] == key && n == set) {
        if (!after.hasValue || after.value.type != kRegTypeDword || std::memcmp(after.value.head, &value, 4) != 0)
          std::abort();
      } else if (!SameValue(before[k][n], after)) {
        std::abort();
      }
    }
  return 0;
}
