// Counts with thousands separators and the noun in the singular for one.
#include "counts.h"

std::string Count(unsigned long n) {
  std::string digits = std::to_string(n), grouped;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

std::string Counted(unsigned long n, const char* one, const char* many) {
  return Count(n) + " " + (n == 1 ? one : many);
}
