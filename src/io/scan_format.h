// The readers' format strings, carried out by the kernel's own number scanning.
#ifndef QUENRIL_SRC_IO_SCAN_FORMAT_H
#define QUENRIL_SRC_IO_SCAN_FORMAT_H

#include <stdint.h>
#include <stdio.h>

#include <initializer_list>

namespace quenril {

// Where a conversion stores its number: a double for "%lf", a 64-bit count for "%lu", an 8-bit flag for "%hhu".
// Made implicitly, so that a format's fields are listed as they are.
class ScanTarget {
 public:
  ScanTarget(double* real) : real_(real), count_(nullptr), flag_(nullptr) {}
  ScanTarget(uint64_t* count) : real_(nullptr), count_(count), flag_(nullptr) {}
  ScanTarget(unsigned char* flag) : real_(nullptr), count_(nullptr), flag_(flag) {}

  double* real() const { return real_; }
  uint64_t* count() const { return count_; }
  unsigned char* flag() const { return flag_; }

 private:
  double* real_;
  uint64_t* count_;
  unsigned char* flag_;
};

// Reads from the stream as fscanf(stream, format, ...) does with glibc in the C locale, for the directives the
// readers use: white space, which skips any white space in the text; "%lf" into a double; "%lu" into a count, read
// as a 64-bit unsigned long whatever the platform's width of long; "%hhu" into a flag, the low 8 bits of the same.
// Returns how many targets were stored: the reading stops at the first conversion that fails, at a directive
// outside these, or at a target of the wrong kind.
int ScanFields(FILE* stream, const char* format, std::initializer_list<ScanTarget> targets);

}  // namespace quenril

#endif
