// The writers' format strings: literal text, and numbers through the kernel's own decimal formatting.
#include "io/print_format.h"

#include "math/decimal_format.h"

namespace quenril {

namespace {

// A width or precision: the run of decimal digits at p, or -1 if there is none; p moves past them.
int ParseDigits(const char*& p) {
  if (*p < '0' || *p > '9') return -1;
  int count = 0;
  // Growth stops once count reaches kLongestLine: 511 can still become 5119, but a longer run
  // cannot overflow the int, and p passes the remaining digits all the same.
  for (; *p >= '0' && *p <= '9'; ++p)
    if (count < kLongestLine) count = count * 10 + (*p - '0');
  return count;
}

}  // namespace

int FormatLine(char (&out)[kLongestLine], const char* format, std::initializer_list<PrintArgument> arguments) {
  const PrintArgument* argument = arguments.begin();
  int length = 0;
  for (const char* p = format; *p != '\0';) {
    if (*p != '%' || p[1] == '%') {
      if (length == kLongestLine) return -1;
      out[length++] = *p;
      p += *p == '%' ? 2 : 1;
      continue;
    }
    ++p;
    const int width = ParseDigits(p);
    int precision = -1;
    if (*p == '.') {
      ++p;
      // A point with no digits after it leaves precision at -1, as if absent, and the e and f
      // branches then refuse it.
      precision = ParseDigits(p);
    }
    const bool isLong = *p == 'l';
    const bool isShort = *p == 'h';
    if (isLong || isShort) ++p;
    // A format ending in a lone % gives a null conversion here and moves p past the terminator;
    // the returns below come before p is read again.
    const char conversion = *p++;
    if (argument == arguments.end()) return -1;
    const PrintArgument& value = *argument++;
    const int room = kLongestLine - length;
    if (conversion == 'u' && (isLong || isShort) && width < 0 && precision < 0 && !value.IsDouble()) {
      // Room is tested against a fixed bound before the digits are known, so a short number near
      // the end can be refused.
      if (room < kLongestUnsigned) return -1;
      length += FormatUnsigned(value.Integer(), out + length);
    } else if (conversion == 'e' && !isShort && precision >= 0 && precision <= kMaxExponentFormPrecision &&
               value.IsDouble()) {
      if (room < kLongestExponentForm || room < width) return -1;
      length += FormatExponentForm(value.Real(), width, precision, out + length);
    } else if (conversion == 'f' && !isShort && precision >= 0 && precision <= kMaxFixedFormPrecision &&
               value.IsDouble()) {
      if (room < LongestFixedForm(precision) || room < width) return -1;
      length += FormatFixedForm(value.Real(), width, precision, out + length);
    } else {
      return -1;
    }
  }
  // Arguments left over give -1 too, though out already holds the text.
  return argument == arguments.end() ? length : -1;
}

}  // namespace quenril
