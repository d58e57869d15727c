// The writers' format strings, carried out by the kernel's own number formatting.
#ifndef QUENRIL_SRC_IO_PRINT_FORMAT_H
#define QUENRIL_SRC_IO_PRINT_FORMAT_H

#include <stdint.h>

#include <initializer_list>

namespace quenril {

// One value for a conversion: a double for "%e" and "%f", an unsigned integer for "%lu" and "%hu". Made
// implicitly, so that a format's arguments are listed as they are.
class PrintArgument {
 public:
  PrintArgument(double value) : isDouble_(true), real_(value), integer_(0) {}
  PrintArgument(uint64_t value) : isDouble_(false), real_(0), integer_(value) {}

  bool IsDouble() const { return isDouble_; }
  double Real() const { return real_; }
  uint64_t Integer() const { return integer_; }

 private:
  bool isDouble_;
  double real_;
  uint64_t integer_;
};

// Room for the longest line of any writer: the bore line's radius of 309 digits before the point, with its label.
constexpr int kLongestLine = 512;

// Formats the arguments as snprintf(out, kLongestLine, format, ...) does in the C locale, for the conversions the
// writers use: "%<width>.<precision>le" and "%<width>.<precision>lf" of a double (also without the "l"), "%lu" and
// "%hu" of an unsigned value, and "%%"; every other character is copied. Returns the length of the text, or -1 if
// the format holds another conversion, a conversion lacks its argument or has one of the other kind, or the text
// would not fit.
int FormatLine(char (&out)[kLongestLine], const char* format, std::initializer_list<PrintArgument> arguments);

}  // namespace quenril

#endif
