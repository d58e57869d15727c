// Payne-Hanek argument reduction for sin and cos: the fraction of x 2/pi from the bits of 2/pi that matter.
#include "math/reduction.h"

#include "math/float_bits.h"
#include "math/tables.h"

namespace quenril {

namespace {

__extension__ typedef unsigned __int128 Wide;  // GCC and Clang on every 64-bit target

// The 64 bits of 2/pi after the first `offset` ones, that is bits offset + 1 .. offset + 64 of its binary fraction
// (bits at or before the binary point are 0: 2/pi < 1). Needs offset + 128 <= 64 kTwoOverPiLimbs.
uint64_t TwoOverPiWord(int offset) {
  if (offset <= -64) return 0;
  if (offset < 0) return kTwoOverPiBits[0] >> -offset;
  const int word = offset / 64, bit = offset % 64;
  if (bit == 0) return kTwoOverPiBits[word];
  return (kTwoOverPiBits[word] << bit) | (kTwoOverPiBits[word + 1] >> (64 - bit));
}

// x = m 2^e. Bits of 2/pi whose weight times 2^e is a multiple of 4 add multiples of 4 to x 2/pi, whole turns of x,
// and so nothing to sin or cos: with s = e - 2, x 2/pi = 4 (m W) modulo 4, where W is the binary fraction of the bits
// after the first s, and the fraction of m W is the fraction of a turn that x makes. Writes it (the integer part
// dropped) into product[1 .. words - 1], from `words` - 1 words of W; below the exact fraction by less than
// m 2^(-64 (words - 1)).
void FractionOfScaledWindow(const ScaledInteger& x, int words, uint64_t* product) {
  const int s = x.exponent - 2;
  uint64_t carry = 0;
  for (int i = words - 1; i >= 1; --i) {
    const Wide t = Wide{x.significand} * TwoOverPiWord(s + 64 * (i - 1)) + carry;
    product[i] = static_cast<uint64_t>(t);
    carry = static_cast<uint64_t>(t >> 64);
  }
}

// From the fraction F of m W in words[1 .. count] (weights 2^-64 ...), a fraction of a turn: 2^bits F = k + f with
// f in [-1/2, 1/2), k mod 2^bits into *steps, |f| into words[1 .. count] (same weights) and its sign into *negative.
void SplitTurns(uint64_t* words, int count, int bits, int* steps, bool* negative) {
  int k = static_cast<int>(words[1] >> (64 - bits));
  for (int i = 1; i <= count; ++i) words[i] = (words[i] << bits) | (i < count ? words[i + 1] >> (64 - bits) : 0);
  *negative = (words[1] >> 63) != 0;
  if (*negative) {
    ++k;
    // |f| = 1 - (the fraction of 2^bits F): the two's complement over all words.
    uint64_t borrow = 0;
    for (int i = count; i >= 1; --i) {
      const uint64_t w = words[i];
      words[i] = 0 - w - borrow;
      borrow = borrow | (w != 0);
    }
  }
  *steps = k & ((1 << bits) - 1);
}

// The word a shifted left by `shift` (0 <= shift < 64), filled from the top of the next word b.
uint64_t ShiftLeftJoined(uint64_t a, uint64_t b, int shift) {
  return shift == 0 ? a : (a << shift) | (b >> (64 - shift));
}

}  // namespace

// Claim: for finite |x| >= 2^20 with |f| >= 2^-30, where x/(pi/512) = k + f (k an integer, |f| <= 1/2),
// ReduceByPayneHanek returns r = hi + lo, normalised, with |r - f pi/512| <= 2^-98 |f pi/512|, and k mod 1024.
// Assumptions:
//   A1. kTwoOverPiBits holds the binary fraction of 2/pi exactly, truncated after 2816 bits.
//   A2. kHalfPiDD differs from pi/2 by less than 2^-107 pi/2 (tables.h); divided by 256 it is pi/512 as closely.
//   A3. Mul of two normalised double-doubles has relative error at most 2^-103 (double_double.h).
// Steps:
//   1. |x| = m 2^e with m < 2^53 and e >= -32. By A1, TwoOverPiWord gives the three words of W after bit s = e - 2
//      exactly (s + 192 + 64 <= 971 + 256 < 2816); dropping the rest of W lowers m W by less than m 2^-192 < 2^-139,
//      so the fraction of a turn F is low by less than 2^-139, and 1024 F, with it f, by less than 2^-129.
//   2. Splitting 1024 F into k + f is exact (shifts and a two's complement); 182 bits of f are left.
//   3. |f| >= 2^-30 means the first word of |f| is at least 2^34, so lz, its leading zeros, is at most 29. hi takes
//      the 53 bits after the leading one exactly; lo the next 75 bits (of the 128 taken, lz + 128 <= 182), whose
//      conversion rounds once (error < 2^-53 of 2^11 units of 2^(-64 - lz), that is < 2^(-106 - lz) <= 2^-105 |f|)
//      and whose bits past the 128 taken are dropped (< 2^(-128 - lz) <= 2^-127 |f|). With step 1
//      (2^-129 <= 2^-99 |f|), the double-double |f| has relative error below 2^-98.9; normalising it is exact.
//   4. By A2 and A3, r = |f| (pi/512) has relative error at most 2^-98.9 + 2^-107 + 2^-103 < 2^-98 (the products of
//      the small errors are far below the margin). For x < 0 the reduction of |x| is negated: -x = (-k) pi/512 - r.
bool ReduceByPayneHanek(double x, DoubleDouble* r, int* step) {
  uint64_t words[4] = {};
  FractionOfScaledWindow(Decompose(x), 4, words);
  bool negative;
  int k;
  SplitTurns(words, 3, kStepBits, &k, &negative);
  if (words[1] < (uint64_t{1} << 34)) return false;
  int lz = 0;
  while ((words[1] << lz >> 63) == 0) ++lz;
  const uint64_t high = ShiftLeftJoined(words[1], words[2], lz);
  const uint64_t low = ShiftLeftJoined(words[2], words[3], lz);
  // |f| = (high + low 2^-64) 2^(-64 - lz), split after the 53 leading bits of high.
  const double scale = TwoToThe(-64 - lz);
  const double hi = static_cast<double>(high >> 11) * (scale * 0x1p11);
  const double lo = (static_cast<double>(high & 0x7FF) + static_cast<double>(low) * 0x1p-64) * scale;
  const DoubleDouble absF = FastTwoSum(hi, lo);
  constexpr double kStepsPerQuarterTurn = kStepsPerTurn / 4;  // pi/512 = (pi/2) / 256, exactly as close
  const DoubleDouble absR = Mul(absF, {kHalfPiDD.hi / kStepsPerQuarterTurn, kHalfPiDD.lo / kStepsPerQuarterTurn});
  const bool flip = negative != (x < 0.0);
  *r = flip ? DoubleDouble{-absR.hi, -absR.lo} : absR;
  *step = (x < 0.0 ? kStepsPerTurn - k : k) & (kStepsPerTurn - 1);
  return true;
}

// Claim: for finite x > pi/4, ReduceAccurate gives |r| within kReductionErrorUnits units of the exact |f| pi/2.
// Assumptions: A1 above, and kHalfPiFraction holds pi/2 - 1 exactly, truncated after 24 limbs.
// Steps:
//   1. As in step 1 above with n + 1 words of W: the fraction of m W is low by less than m 2^(-64 (n + 1)), so 4F
//      and f are low by less than 2^(55 - 64 (n + 1)) < 2^-9 units; the two's complement is exact, so |f| is off by
//      less than 2^-9 units, and keeping n of its n + 1 words truncates by less than one unit more.
//   2. pi/2 truncated to n limbs is low by less than one unit.
//   3. The product truncates by less than one unit; the errors of steps 1 and 2 enter multiplied by pi/2 < 1.6 and
//      |f| <= 1/2: in all less than 1 + 1.6 (1 + 2^-9) + 0.5 < 4 units.
void ReduceAccurate(double x, int n, Fixed* absR, bool* negative, int* quadrant) {
  uint64_t words[kMaxFractionLimbs + 2] = {};
  FractionOfScaledWindow(Decompose(x), n + 2, words);
  SplitTurns(words, n + 1, 2, quadrant, negative);
  Fixed f{};
  for (int i = 1; i <= n; ++i) f.limb[i] = words[i];
  Fixed halfPi{};
  halfPi.limb[0] = 1;
  for (int i = 1; i <= n; ++i) halfPi.limb[i] = kHalfPiFraction[i - 1];
  *absR = Multiply(f, halfPi, n);
}

}  // namespace quenril
