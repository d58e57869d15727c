// A non-negative integer of fixed capacity: the exact arithmetic behind the kernel's decimal conversions.
#ifndef QUENRIL_SRC_MATH_BIG_INTEGER_H
#define QUENRIL_SRC_MATH_BIG_INTEGER_H

#include <stdint.h>

namespace quenril {

// 10^9, the largest power of ten in a limb: the conversions take decimal digits nine at a time.
constexpr uint32_t kNineDigitsBase = 1000000000u;

// An unsigned integer in 32-bit limbs, least significant first, held in the object itself (no heap). The capacity
// covers the largest number the conversions make: reading a decimal text keeps at most 801 significant digits
// (2661 bits) and divides by 5^n for n up to 1123 (2608 bits), so that its dividend has at most 2671 bits, which the
// division may shift by up to 31 bits and extend by a limb; writing a double scales it by at most 10^340 or, in the
// fixed form, 2^971 * 10^99. Every operation keeps its result within the capacity as long as its caller stays
// within those sizes, which the conversions do by construction.
class BigInteger {
 public:
  static constexpr int kCapacityLimbs = 96;

  BigInteger() : size_(0) {}
  explicit BigInteger(uint64_t value);
  // Copies only the limbs in use.
  BigInteger(const BigInteger& other);
  BigInteger& operator=(const BigInteger& other);

  bool IsZero() const { return size_ == 0; }
  bool IsOdd() const { return size_ > 0 && (limbs_[0] & 1u) != 0; }
  // The number of bits up to the highest one; 0 for zero.
  int BitLength() const;
  // The bit of weight 2^position (0 beyond the highest bit).
  bool Bit(int position) const;
  // Whether every bit of weight below 2^position is 0.
  bool ZeroBelow(int position) const;
  // The count bits (at most 64) from the bit of weight 2^position up, as an integer.
  uint64_t Bits(int position, int count) const;

  // *this = *this * factor + addend.
  void MultiplyAdd(uint32_t factor, uint32_t addend);
  void MultiplyByPowerOfFive(int exponent);
  void MultiplyByPowerOfTen(int exponent);
  void ShiftLeft(int bits);
  void ShiftRight(int bits);
  // *this -= smaller, which must not exceed *this.
  void Subtract(const BigInteger& smaller);
  // Divides by divisor (not 0) and returns the remainder.
  uint32_t DivideBy(uint32_t divisor);
  // Divides by divisor (not 0), whose quotient must be below 2^64, returns the quotient and keeps the remainder.
  uint64_t DivideWithSmallQuotient(const BigInteger& divisor);

  // -1, 0 or 1 as a is smaller than, equal to or larger than b.
  friend int Compare(const BigInteger& a, const BigInteger& b);

 private:
  // Drops the zero limbs at the top.
  void Trim();

  uint32_t limbs_[kCapacityLimbs];
  int size_;  // limbs in use; the highest of them is not 0
};

}  // namespace quenril

#endif
