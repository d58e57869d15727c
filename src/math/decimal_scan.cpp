// Numbers read from a stdio stream in the language of glibc's fscanf, converted by the kernel's own rounding.
#include "math/decimal_scan.h"

#include "math/decimal_to_double.h"
#include "math/double_bits.h"

namespace quenril {

namespace {

// An exponent's digits stop counting here: far beyond every exponent that leaves a number finite and not 0, even
// after the digit counts of any text a stream can bring are added to it, and far from the limits of 64 bits.
constexpr int64_t kExponentSaturation = int64_t{1} << 50;
// The hexadecimal digits a 64-bit significand holds.
constexpr int kMaxHexDigits = 16;

// The C locale's character classes, whatever the process's locale.
bool IsSpace(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(int c) { return c >= '0' && c <= '9'; }
int Lower(int c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }
int HexValue(int c) {
  if (IsDigit(c)) return c - '0';
  const int lower = Lower(c);
  return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

// Puts back the character that ended a number, if it was one.
void PutBack(int c, FILE* stream) {
  if (c != EOF) ungetc(c, stream);
}

// The first character after the white space at the stream's position.
int FirstAfterSpace(FILE* stream) {
  int c;
  do c = getc(stream);
  while (IsSpace(c));
  return c;
}

// Whether the next characters are the letters of rest, in either case. The first one that differs is read too.
bool ReadLetters(FILE* stream, const char* rest) {
  for (; *rest != '\0'; ++rest) {
    const int c = getc(stream);
    if (c == EOF || Lower(c) != *rest) return false;
  }
  return true;
}

// The digits of a decimal significand as they come: leading zeros only move the point; the first
// kMaxSignificantDigits significant digits are kept, the zeros after the last non-zero one only counted, and of the
// digits beyond them it is remembered whether any was not 0. The number is digits * 10^(zeros + shift), where
// digits are all kMaxSignificantDigits of them once a digit beyond them was not 0.
class DecimalSignificand {
 public:
  void Add(int digit, bool afterPoint) {
    if (afterPoint) --shift_;
    if (count_ == 0 && digit == 0) return;  // a leading zero only moves the point
    if (digit == 0) {
      ++zeros_;
    } else if (count_ + zeros_ < kMaxSignificantDigits) {
      for (; zeros_ > 0; --zeros_) digits_[count_++] = 0;
      digits_[count_++] = static_cast<unsigned char>(digit);
    } else {
      // A digit beyond those kept: the zeros before it fill the kept digits up, so that it stands right behind the
      // last of them, where it counts as more digits.
      for (; zeros_ > 0 && count_ < kMaxSignificantDigits; --zeros_) digits_[count_++] = 0;
      ++zeros_;
      more_ = true;
    }
  }

  double Value(int64_t exponent, bool negative) const {
    return DecimalToDouble(digits_, count_, zeros_ + shift_ + exponent, more_, negative);
  }

 private:
  unsigned char digits_[kMaxSignificantDigits];
  int count_ = 0;
  int64_t zeros_ = 0;
  int64_t shift_ = 0;
  bool more_ = false;
};

// The digits of a hexadecimal significand: the first 16 significant ones in 64 bits, the rest remembered as
// whether any was not 0. The number is bits * 2^shift.
class HexSignificand {
 public:
  void Add(int digit, bool afterPoint) {
    if (count_ == 0 && digit == 0) {  // a leading zero only moves the point
      if (afterPoint) shift_ -= 4;
    } else if (count_ < kMaxHexDigits) {
      bits_ = bits_ << 4 | static_cast<uint64_t>(digit);
      ++count_;
      if (afterPoint) shift_ -= 4;
    } else {
      if (digit != 0) more_ = true;
      if (!afterPoint) shift_ += 4;
    }
  }

  double Value(int64_t exponent, bool negative) const {
    return BinaryToDouble(bits_, shift_ + exponent, more_, negative);
  }

 private:
  uint64_t bits_ = 0;
  int count_ = 0;
  int64_t shift_ = 0;
  bool more_ = false;
};

// The digits of an exponent, saturated, with their sign.
class Exponent {
 public:
  void SetNegative() { negative_ = true; }
  void Add(int digit) {
    any_ = true;
    if (magnitude_ < kExponentSaturation) magnitude_ = magnitude_ * 10 + digit;
  }
  // An exponent without digits is not part of the number.
  int64_t Value() const { return !any_ ? 0 : negative_ ? -magnitude_ : magnitude_; }

 private:
  int64_t magnitude_ = 0;
  bool negative_ = false;
  bool any_ = false;
};

// After "i": "nf", then "inity" or nothing.
bool ReadInfinity(FILE* stream) {
  if (!ReadLetters(stream, "nf")) return false;
  const int c = getc(stream);
  if (Lower(c) == 'i') return ReadLetters(stream, "nity");
  PutBack(c, stream);
  return true;
}

// What has been taken of a number after its sign.
struct NumberText {
  bool hexadecimal;
  int taken;      // characters, "0x" included
  bool gotDigit;  // a digit of the significand (the 0 in front of a decimal number counts)
};

// The rest of a number's significand and exponent, from the character c on: digits, at most one point, and once a
// digit came, the exponent marker, its sign right after it, and its digits. The first character that continues
// none of them is put back.
template <class Significand>
void ReadNumber(FILE* stream, int c, NumberText& text, Significand& significand, Exponent& exponent) {
  const int marker = text.hexadecimal ? 'p' : 'e';
  bool gotPoint = false;
  bool gotExponent = false;
  bool afterMarker = false;
  for (;;) {
    const int hex = text.hexadecimal && !gotExponent ? HexValue(c) : -1;
    if (gotExponent && IsDigit(c)) {
      exponent.Add(c - '0');
      afterMarker = false;
    } else if (IsDigit(c) || hex >= 0) {
      significand.Add(hex >= 0 ? hex : c - '0', gotPoint);
      text.gotDigit = true;
    } else if (afterMarker && (c == '-' || c == '+')) {
      if (c == '-') exponent.SetNegative();
      afterMarker = false;
    } else if (text.gotDigit && !gotExponent && Lower(c) == marker) {
      gotExponent = gotPoint = afterMarker = true;
    } else if (!gotPoint && c == '.') {
      gotPoint = true;
    } else {
      PutBack(c, stream);
      return;
    }
    ++text.taken;
    c = getc(stream);
    if (c == EOF) return;
  }
}

}  // namespace

void SkipWhiteSpace(FILE* stream) { PutBack(FirstAfterSpace(stream), stream); }

bool ScanDouble(FILE* stream, double* value) {
  int c = FirstAfterSpace(stream);
  if (c == EOF) return false;
  const bool negative = c == '-';
  if (c == '-' || c == '+') c = getc(stream);
  if (Lower(c) == 'n') {
    if (!ReadLetters(stream, "an")) return false;
    *value = Signed(kQuietNanBits, negative);
    return true;
  }
  if (Lower(c) == 'i') {
    if (!ReadInfinity(stream)) return false;
    *value = Signed(kInfinityBits, negative);
    return true;
  }
  NumberText text = {false, 0, false};
  if (c == '0') {
    text.taken = 1;
    c = getc(stream);
    if (Lower(c) == 'x') {
      text.hexadecimal = true;
      text.taken = 2;
      c = getc(stream);
    } else {
      text.gotDigit = true;
    }
  }
  Exponent exponent;
  if (text.hexadecimal) {
    HexSignificand significand;
    ReadNumber(stream, c, text, significand, exponent);
    if (text.taken == 2) return false;  // "0x" alone
    // Without a hexadecimal digit ("0x.") the number is the 0 in front of the x.
    *value = text.gotDigit ? significand.Value(exponent.Value(), negative) : Signed(0, negative);
    return true;
  }
  DecimalSignificand significand;
  ReadNumber(stream, c, text, significand, exponent);
  if (!text.gotDigit) return false;  // nothing, a sign alone, or a point without digits
  *value = significand.Value(exponent.Value(), negative);
  return true;
}

bool ScanUnsigned(FILE* stream, uint64_t* value) {
  int c = FirstAfterSpace(stream);
  if (c == EOF) return false;
  const bool negative = c == '-';
  if (c == '-' || c == '+') c = getc(stream);
  if (!IsDigit(c)) {
    PutBack(c, stream);
    return false;
  }
  uint64_t magnitude = 0;
  bool overflow = false;
  for (; IsDigit(c); c = getc(stream)) {
    const unsigned digit = static_cast<unsigned>(c - '0');
    if (magnitude > (UINT64_MAX - digit) / 10)
      overflow = true;
    else
      magnitude = magnitude * 10 + digit;
  }
  PutBack(c, stream);
  *value = overflow ? UINT64_MAX : negative ? 0 - magnitude : magnitude;
  return true;
}

}  // namespace quenril
