// Decodes a fuzzer's bytes into the arguments of kernel calls. Reads past the end of the data give zeros, so that
// every input, the empty one included, decodes into a complete call.
#ifndef QUENRIL_FUZZ_FUZZ_INPUT_H
#define QUENRIL_FUZZ_FUZZ_INPUT_H

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#include "support/special_values.h"

class FuzzInput {
 public:
  FuzzInput(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  size_t Remaining() const { return size_ - offset_; }

  uint8_t Byte() { return offset_ < size_ ? data_[offset_++] : 0; }

  uint16_t Uint16() { return Raw<uint16_t>(); }
  uint32_t Uint32() { return Raw<uint32_t>(); }
  int Int() { return Raw<int>(); }

  // A double: one byte picks either a value that the kernel treats specially (NaN, infinities, subnormals, zeros of
  // either sign, the null coordinate 1e30, values near overflow, DBL_EPSILON, small integers) or, for most bytes,
  // the next eight bytes as raw bits.
  double Double() {
    static const double kKernelValues[] = {DBL_EPSILON, 1.0, -1.0, 0.5, 2.0, 3.0, 1e-6, 1e-10};
    constexpr size_t kKernelCount = sizeof kKernelValues / sizeof kKernelValues[0];
    constexpr size_t kChoices = special::kCount + kKernelCount;
    const uint8_t choice = Byte();
    if (choice < special::kCount) return special::kValues[choice];
    if (choice < kChoices) return kKernelValues[choice - special::kCount];
    if (choice < 2 * kChoices) return static_cast<double>(static_cast<int8_t>(Byte()));  // a small integer
    return Raw<double>();
  }

 private:
  template <class T>
  T Raw() {
    unsigned char bytes[sizeof(T)] = {};
    for (unsigned char& b : bytes) b = Byte();
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
  }

  const uint8_t* data_;
  size_t size_;
  size_t offset_ = 0;
};

#endif
