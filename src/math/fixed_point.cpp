// Non-negative multi-limb fixed-point arithmetic, truncating, with 128-bit intermediate products.
#include "math/fixed_point.h"

#include <cmath>

namespace quenril {

namespace {

__extension__ typedef unsigned __int128 Wide;  // GCC and Clang on every 64-bit target

int LeadingZeros(uint64_t w) {
  int count = 0;
  for (uint64_t bit = uint64_t{1} << 63; bit != 0 && (w & bit) == 0; bit >>= 1) ++count;
  return count;
}

}  // namespace

Fixed Add(const Fixed& a, const Fixed& b, int n) {
  Fixed r{};
  uint64_t carry = 0;
  for (int i = n; i >= 0; --i) {
    const Wide sum = Wide{a.limb[i]} + b.limb[i] + carry;
    r.limb[i] = static_cast<uint64_t>(sum);
    carry = static_cast<uint64_t>(sum >> 64);
  }
  return r;
}

Fixed Subtract(const Fixed& a, const Fixed& b, int n) {
  Fixed r{};
  uint64_t borrow = 0;
  for (int i = n; i >= 0; --i) {
    const uint64_t d = a.limb[i] - b.limb[i];
    const uint64_t nextBorrow = (a.limb[i] < b.limb[i]) || (d < borrow);
    r.limb[i] = d - borrow;
    borrow = nextBorrow;
  }
  return r;
}

Fixed Multiply(const Fixed& a, const Fixed& b, int n) {
  // The exact product has 2n fraction limbs; column k (weight 2^-64k) collects a[i] b[k - i]. Rows are taken from
  // the last limb up, so that each row's final carry lands in a column no earlier row has written.
  uint64_t full[2 * kMaxFractionLimbs + 2] = {};
  for (int i = n; i >= 0; --i) {
    if (a.limb[i] == 0) continue;
    uint64_t carry = 0;
    for (int j = n; j >= 0; --j) {
      const Wide t = Wide{a.limb[i]} * b.limb[j] + full[i + j + 1] + carry;
      full[i + j + 1] = static_cast<uint64_t>(t);
      carry = static_cast<uint64_t>(t >> 64);
    }
    full[i] = carry;  // column i - 1; full[0] would hold an integer part past 2^64, which callers rule out
  }
  // full[k + 1] holds column k.
  Fixed r{};
  for (int k = 0; k <= n; ++k) r.limb[k] = full[k + 1];
  return r;
}

Fixed MultiplySmall(const Fixed& a, uint64_t k, int n) {
  Fixed r{};
  uint64_t carry = 0;
  for (int i = n; i >= 0; --i) {
    const Wide t = Wide{a.limb[i]} * k + carry;
    r.limb[i] = static_cast<uint64_t>(t);
    carry = static_cast<uint64_t>(t >> 64);
  }
  return r;
}

Fixed DivideSmall(const Fixed& a, uint64_t k, int n) {
  Fixed r{};
  uint64_t remainder = 0;
  for (int i = 0; i <= n; ++i) {
    const Wide t = (Wide{remainder} << 64) | a.limb[i];
    r.limb[i] = static_cast<uint64_t>(t / k);
    remainder = static_cast<uint64_t>(t % k);
  }
  return r;
}

Fixed ShiftRight(const Fixed& a, int shift, int n) {
  Fixed r{};
  const int words = shift / 64, bits = shift % 64;
  for (int i = n; i >= words; --i) {
    const uint64_t high = a.limb[i - words];
    const uint64_t low = (bits != 0 && i - words - 1 >= 0) ? a.limb[i - words - 1] : 0;
    r.limb[i] = bits == 0 ? high : (high >> bits) | (low << (64 - bits));
  }
  return r;
}

Fixed FromScaledInteger(uint64_t m, int exponent, int n) {
  Fixed r{};
  if (exponent >= 0) {
    r.limb[0] = m << exponent;  // callers keep m 2^exponent below 2^64
    return r;
  }
  // m 2^exponent = (m 2^(64 n + exponent)) units: place m at bit position 64 n + exponent from the bottom.
  const int position = 64 * n + exponent;
  if (position + 64 <= 0) return r;
  const int limbFromBottom = position >= 0 ? position / 64 : -1;
  const int bit = position - 64 * limbFromBottom;  // in [0, 64)
  const int index = n - limbFromBottom;
  if (index >= 0 && index <= n) r.limb[index] = m << bit;
  if (bit != 0 && index - 1 >= 0 && index - 1 <= n) r.limb[index - 1] = m >> (64 - bit);
  return r;
}

bool IsZero(const Fixed& a, int n) {
  for (int i = 0; i <= n; ++i)
    if (a.limb[i] != 0) return false;
  return true;
}

bool IsLess(const Fixed& a, const Fixed& b, int n) {
  for (int i = 0; i <= n; ++i)
    if (a.limb[i] != b.limb[i]) return a.limb[i] < b.limb[i];
  return false;
}

double NearestDouble(const Fixed& a, int n) {
  int first = 0;
  while (first <= n && a.limb[first] == 0) ++first;
  if (first > n) return 0.0;
  // The leading 64 bits from the first set bit, and whether anything below them is set.
  const int lz = LeadingZeros(a.limb[first]);
  const uint64_t next = first + 1 <= n ? a.limb[first + 1] : 0;
  const uint64_t top = lz == 0 ? a.limb[first] : (a.limb[first] << lz) | (next >> (64 - lz));
  bool sticky = lz != 0 ? (next << lz) != 0 : next != 0;
  for (int i = first + 2; i <= n && !sticky; ++i) sticky = a.limb[i] != 0;
  // top holds 64 bits of which the upper 53 are kept; bit 10 is the rounding bit.
  uint64_t mantissa = top >> 11;
  const bool roundBit = (top >> 10) & 1;
  sticky = sticky || (top & 0x3FF) != 0;
  if (roundBit && (sticky || (mantissa & 1))) ++mantissa;
  // The top bit of top weighs 2^(63 - lz - 64 first), so the last bit of mantissa weighs 2^(11 - lz - 64 first);
  // the scaling by a power of two is exact in the normal range.
  return std::ldexp(static_cast<double>(mantissa), 11 - lz - 64 * first);
}

Fixed LowerBound(const Fixed& a, uint64_t units, int n) {
  Fixed u{};
  u.limb[n] = units;
  return IsLess(a, u, n) ? Fixed{} : Subtract(a, u, n);
}

Fixed UpperBound(const Fixed& a, uint64_t units, int n) {
  Fixed u{};
  u.limb[n] = units;
  return Add(a, u, n);
}

}  // namespace quenril
