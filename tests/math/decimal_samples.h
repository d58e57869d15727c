// Doubles of every range for the decimal conversions' tests, from a fixed seed, and the size of a sample.
#ifndef QUENRIL_TESTS_MATH_DECIMAL_SAMPLES_H
#define QUENRIL_TESTS_MATH_DECIMAL_SAMPLES_H

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>

namespace decimal_samples {

inline double FromBits(uint64_t bits) {
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

inline uint64_t BitsOf(double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// The number of random cases a test takes: its default, or QUENRIL_DECIMAL_SAMPLES for a longer run.
inline long SampleSize(long fallback) {
  const char* asked = std::getenv("QUENRIL_DECIMAL_SAMPLES");
  const long size = asked != nullptr ? std::strtol(asked, nullptr, 10) : 0;
  return size > 0 ? size : fallback;
}

// A random double, in turn from each of these kinds: any bit pattern (every exponent alike, NaNs and infinities
// among them); a subnormal; a normal number within a few powers of two of 1; an integer below 2^64; a number of
// few decimal digits, as people type them (k / 10^j); a neighbour of a power of ten; a double just above or below
// a power of two.
class RandomDoubles {
 public:
  explicit RandomDoubles(uint64_t seed) : engine_(seed) {}

  double Next() {
    const uint64_t bits = engine_();
    const bool negative = (engine_() & 1) != 0;
    double value = 0;
    switch (kind_++ % 7) {
      case 0:
        return FromBits(bits);
      case 1:
        value = FromBits(bits & ((uint64_t{1} << 52) - 1));
        break;
      case 2:
        value = std::ldexp(1.0 + static_cast<double>(bits >> 12) * 0x1p-52, static_cast<int>(engine_() % 41) - 20);
        break;
      case 3:
        value = static_cast<double>(bits >> (engine_() % 64));
        break;
      case 4:
        value = static_cast<double>(engine_() % 100000000) / std::pow(10.0, static_cast<double>(engine_() % 12));
        break;
      case 5:
        value = std::nextafter(std::pow(10.0, static_cast<double>(static_cast<int>(engine_() % 630) - 315)),
                               (engine_() & 1) != 0 ? INFINITY : 0.0);
        break;
      default:
        value = std::nextafter(std::ldexp(1.0, static_cast<int>(engine_() % 2098) - 1074),
                               (engine_() & 1) != 0 ? INFINITY : 0.0);
        break;
    }
    return negative ? -value : value;
  }

  std::mt19937_64& engine() { return engine_; }

 private:
  std::mt19937_64 engine_;
  unsigned kind_ = 0;
};

}  // namespace decimal_samples

#endif
