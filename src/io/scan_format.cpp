// The readers' format strings: white space, and numbers through the kernel's own decimal scanning.
#include "io/scan_format.h"

#include "math/decimal_scan.h"

namespace quenril {

namespace {

// A blank of the format: the C locale's white space.
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// One conversion of the kind the directive names into the target; false if it fails or does not fit the target.
bool Convert(FILE* stream, const char* directive, const ScanTarget& target) {
  if (directive[0] == 'l' && directive[1] == 'f' && target.real() != nullptr) return ScanDouble(stream, target.real());
  if (directive[0] == 'l' && directive[1] == 'u' && target.count() != nullptr)
    return ScanUnsigned(stream, target.count());
  if (directive[0] == 'h' && directive[1] == 'h' && directive[2] == 'u' && target.flag() != nullptr) {
    uint64_t integer = 0;
    if (!ScanUnsigned(stream, &integer)) return false;
    *target.flag() = static_cast<unsigned char>(integer);
    return true;
  }
  return false;
}

}  // namespace

int ScanFields(FILE* stream, const char* format, std::initializer_list<ScanTarget> targets) {
  const ScanTarget* target = targets.begin();
  int stored = 0;
  for (const char* p = format; *p != '\0';) {
    if (IsSpace(*p)) {
      SkipWhiteSpace(stream);
      while (IsSpace(*p)) ++p;
      continue;
    }
    if (*p != '%' || target == targets.end() || !Convert(stream, p + 1, *target)) return stored;
    ++target;
    ++stored;
    p += p[1] == 'h' ? 4 : 3;
  }
  return stored;
}

}  // namespace quenril
