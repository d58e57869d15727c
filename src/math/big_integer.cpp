// The fixed-capacity unsigned integer of the decimal conversions.
#include "math/big_integer.h"

namespace quenril {

namespace {

// Limbs are stored least significant first, so the value is the sum of limbs_[i] * 2^(32 i). The
// top limb in use is never zero, and zero itself has size_ 0; BitLength and Compare rely on this.
constexpr uint64_t kLimbBase = uint64_t{1} << 32;
// 5^13, the largest power of five in a limb.
constexpr uint32_t kFiveToThe13 = 1220703125u;
constexpr int kFiveToThe13Exponent = 13;
// Indexed by the exponent, 0 to 12; larger powers first go through factors of 5^13.
constexpr uint32_t kPowersOfFive[kFiveToThe13Exponent] = {1,     5,      25,      125,     625,      3125,     15625,
                                                          78125, 390625, 1953125, 9765625, 48828125, 244140625};

// Gives 32 for a zero limb, since the probe bit is then shifted out without a match.
int LeadingZeros(uint32_t limb) {
  int zeros = 0;
  for (uint32_t bit = 0x80000000u; bit != 0 && (limb & bit) == 0; bit >>= 1) ++zeros;
  return zeros;
}

}  // namespace

BigInteger::BigInteger(uint64_t value) : size_(0) {
  while (value != 0) {
    limbs_[size_++] = static_cast<uint32_t>(value);
    value >>= 32;
  }
}

// Limbs at size_ and above are not copied, so no method may read them as zeros without setting
// them first.
BigInteger::BigInteger(const BigInteger& other) : size_(other.size_) {
  for (int i = 0; i < size_; ++i) limbs_[i] = other.limbs_[i];
}

BigInteger& BigInteger::operator=(const BigInteger& other) {
  size_ = other.size_;
  for (int i = 0; i < size_; ++i) limbs_[i] = other.limbs_[i];
  return *this;
}

void BigInteger::Trim() {
  while (size_ > 0 && limbs_[size_ - 1] == 0) --size_;
}

// Needs a non-zero top limb: 2^32 is stored as {0, 1} and gives 64 - 31 = 33.
int BigInteger::BitLength() const {
  if (size_ == 0) return 0;
  return 32 * size_ - LeadingZeros(limbs_[size_ - 1]);
}

bool BigInteger::Bit(int position) const {
  const int limb = position / 32;
  return limb < size_ && ((limbs_[limb] >> (position % 32)) & 1u) != 0;
}

// Whether all bits under `position` are zero. Position 40 checks limb 0 and the low 8 bits of limb
// 1; a position past the top checks just the limbs in use.
bool BigInteger::ZeroBelow(int position) const {
  const int whole = position / 32 < size_ ? position / 32 : size_;
  for (int i = 0; i < whole; ++i)
    if (limbs_[i] != 0) return false;
  const int partial = position % 32;
  return whole == size_ || partial == 0 || (limbs_[whole] & ((uint32_t{1} << partial) - 1)) == 0;
}

// The `count` bits from `position` up, at most 64, with zeros read beyond the top. An offset of 31
// with 64 bits reaches into a third limb.
uint64_t BigInteger::Bits(int position, int count) const {
  const int limb = position / 32;
  const int offset = position % 32;
  auto at = [this](int i) -> uint64_t { return i < size_ ? limbs_[i] : 0; };
  const uint64_t low = at(limb) | at(limb + 1) << 32;
  const uint64_t high = at(limb + 2);
  // Offset 0 is split off because a shift by 64 is undefined; a count of 64 skips the mask below
  // for the same reason.
  uint64_t bits = offset == 0 ? low : (low >> offset) | (high << (64 - offset));
  if (count < 64) bits &= (uint64_t{1} << count) - 1;
  return bits;
}

void BigInteger::MultiplyAdd(uint32_t factor, uint32_t addend) {
  uint64_t carry = addend;
  for (int i = 0; i < size_; ++i) {
    // Cannot overflow: (2^32 - 1)^2 + (2^32 - 1) is below 2^64, so the carry always fits a limb.
    const uint64_t product = uint64_t{limbs_[i]} * factor + carry;
    limbs_[i] = static_cast<uint32_t>(product);
    carry = product >> 32;
  }
  // The value may grow by one limb, for which the array must have room. A zero value skips the
  // loop and becomes the addend.
  if (carry != 0) limbs_[size_++] = static_cast<uint32_t>(carry);
  Trim();
}

void BigInteger::MultiplyByPowerOfFive(int exponent) {
  // An exponent of 30 takes two factors of 5^13 and then 5^4 = 625 from the table.
  for (; exponent >= kFiveToThe13Exponent; exponent -= kFiveToThe13Exponent) MultiplyAdd(kFiveToThe13, 0);
  if (exponent > 0) MultiplyAdd(kPowersOfFive[exponent], 0);
}

// Uses 10^e = 5^e * 2^e. Shifting last keeps the multiplications from running over the low zero
// limbs.
void BigInteger::MultiplyByPowerOfTen(int exponent) {
  MultiplyByPowerOfFive(exponent);
  ShiftLeft(exponent);
}

void BigInteger::ShiftLeft(int bits) {
  if (size_ == 0 || bits == 0) return;
  const int limbShift = bits / 32;
  const int bitShift = bits % 32;
  // A whole-limb shift has its own branch, as the other one would shift a limb by 32, which is
  // undefined. Both go from the top down so that no limb is overwritten before it is read.
  if (bitShift == 0) {
    for (int i = size_ - 1; i >= 0; --i) limbs_[i + limbShift] = limbs_[i];
  } else {
    // The bits pushed out of the top limb take a new limb, written even when they are zero; Trim
    // then drops it.
    limbs_[size_ + limbShift] = limbs_[size_ - 1] >> (32 - bitShift);
    for (int i = size_ - 1; i > 0; --i)
      limbs_[i + limbShift] = (limbs_[i] << bitShift) | (limbs_[i - 1] >> (32 - bitShift));
    limbs_[limbShift] = limbs_[0] << bitShift;
    ++size_;
  }
  for (int i = 0; i < limbShift; ++i) limbs_[i] = 0;
  size_ += limbShift;
  Trim();
}

void BigInteger::ShiftRight(int bits) {
  const int limbShift = bits / 32;
  const int bitShift = bits % 32;
  if (limbShift >= size_) {
    size_ = 0;
    return;
  }
  const int kept = size_ - limbShift;
  // Ascending order makes the move safe in place, since each source limb lies at or above its
  // target.
  for (int i = 0; i < kept; ++i) {
    uint32_t limb = limbs_[i + limbShift] >> bitShift;
    if (bitShift != 0 && i + 1 < kept) limb |= limbs_[i + limbShift + 1] << (32 - bitShift);
    limbs_[i] = limb;
  }
  size_ = kept;
  Trim();
}

// Requires smaller <= *this: a borrow left after the top limb is dropped.
void BigInteger::Subtract(const BigInteger& smaller) {
  uint32_t borrow = 0;
  for (int i = 0; i < size_; ++i) {
    // Can reach 2^32 when a full limb meets a borrow, hence the 64 bits.
    const uint64_t subtrahend = uint64_t{i < smaller.size_ ? smaller.limbs_[i] : 0u} + borrow;
    const uint64_t limb = limbs_[i];
    limbs_[i] = static_cast<uint32_t>(limb - subtrahend);
    borrow = limb < subtrahend ? 1u : 0u;
  }
  Trim();
}

// Leaves the quotient in place and returns the remainder. The divisor must not be zero; as the
// running remainder stays below it, each quotient limb fits 32 bits.
uint32_t BigInteger::DivideBy(uint32_t divisor) {
  uint64_t remainder = 0;
  for (int i = size_ - 1; i >= 0; --i) {
    const uint64_t current = (remainder << 32) | limbs_[i];
    limbs_[i] = static_cast<uint32_t>(current / divisor);
    remainder = current % divisor;
  }
  Trim();
  return static_cast<uint32_t>(remainder);
}

// Long division in base 2^32 with a normalised divisor, each quotient limb estimated from the top two limbs of the
// remainder and corrected (Knuth, The Art of Computer Programming, vol. 2, 4.3.1, algorithm D).
uint64_t BigInteger::DivideWithSmallQuotient(const BigInteger& divisor) {
  // *this already is the remainder here, which is what the other paths leave in it too.
  if (Compare(*this, divisor) < 0) return 0;
  const int n = divisor.size_;
  // The general path reads the divisor's second limb from the top, so a single-limb divisor gets
  // short division.
  if (n == 1) {
    uint64_t quotient = 0;
    uint64_t remainder = 0;
    for (int i = size_ - 1; i >= 0; --i) {
      const uint64_t current = (remainder << 32) | limbs_[i];
      quotient = (quotient << 32) | (current / divisor.limbs_[0]);
      remainder = current % divisor.limbs_[0];
    }
    *this = BigInteger(remainder);
    return quotient;
  }
  // Sets the top bit of the divisor's top limb, which keeps the estimates close. Scaling both
  // operands alike leaves the quotient unchanged and multiplies the remainder by 2^shift.
  const int shift = LeadingZeros(divisor.limbs_[n - 1]);
  BigInteger v = divisor;
  v.ShiftLeft(shift);
  ShiftLeft(shift);
  uint32_t* u = limbs_;
  const int m = size_ - n;  // the quotient has m + 1 limbs, the top ones 0 where it is below 2^64
  // The first step reads and writes one limb above the dividend, so the array needs room for it.
  u[size_] = 0;
  uint64_t quotient = 0;
  for (int j = m; j >= 0; --j) {
    const uint64_t top = (uint64_t{u[j + n]} << 32) | u[j + n - 1];
    uint64_t estimate = top / v.limbs_[n - 1];
    uint64_t rest = top % v.limbs_[n - 1];
    while (estimate >= kLimbBase || estimate * v.limbs_[n - 2] > ((rest << 32) | u[j + n - 2])) {
      --estimate;
      rest += v.limbs_[n - 1];
      // With rest at 2^32 or more the test could not hold again, and rest << 32 would overflow.
      if (rest >= kLimbBase) break;
    }
    // u[j .. j + n] -= estimate * v, with the borrow of each limb carried on.
    uint64_t carry = 0;
    uint64_t borrow = 0;
    for (int i = 0; i < n; ++i) {
      const uint64_t product = estimate * v.limbs_[i] + carry;
      carry = product >> 32;
      const uint64_t difference = uint64_t{u[i + j]} - (product & 0xffffffffu) - borrow;
      u[i + j] = static_cast<uint32_t>(difference);
      // The difference is never below -2^32, so bit 63 is set exactly when it wrapped below zero.
      borrow = difference >> 63;
    }
    const uint64_t difference = uint64_t{u[j + n]} - carry - borrow;
    u[j + n] = static_cast<uint32_t>(difference);
    if ((difference >> 63) != 0) {  // the estimate was one too large: add the divisor back
      --estimate;
      uint64_t sum = 0;
      for (int i = 0; i < n; ++i) {
        sum = uint64_t{u[i + j]} + v.limbs_[i] + (sum >> 32);
        u[i + j] = static_cast<uint32_t>(sum);
      }
      // The carry of the addition cancels the borrow, bringing this limb back to 0.
      u[j + n] += static_cast<uint32_t>(sum >> 32);
    }
    // Higher limbs are shifted out, so the quotient must be below 2^64.
    quotient = (quotient << 32) | estimate;
  }
  // The remainder is below the divisor and so fits n limbs; shifting back undoes the scaling
  // without losing bits.
  size_ = n;
  Trim();
  ShiftRight(shift);
  return quotient;
}

// Returns -1, 0 or 1. Comparing sizes first is valid only because neither number has leading zero
// limbs.
int Compare(const BigInteger& a, const BigInteger& b) {
  if (a.size_ != b.size_) return a.size_ < b.size_ ? -1 : 1;
  for (int i = a.size_ - 1; i >= 0; --i)
    if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
  return 0;
}

}  // namespace quenril
