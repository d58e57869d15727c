// The text of a .reg file as code units and lines: bytes (ANSI or UTF-8) or UTF-16LE units, UTF-8 encoding and
// decoding, and a cursor that reads one line and the lines a hex list continues onto. Every read is checked against
// the text's and the line's end.
#ifndef QUENRIL_SRC_SETTINGS_REG_TEXT_UNITS_H
#define QUENRIL_SRC_SETTINGS_REG_TEXT_UNITS_H

#include <cstddef>
#include <cstdint>

#include "settings/precondition.h"

namespace quenril {

constexpr uint32_t kReplacementCharacter = 0xFFFD;  // stands for a lone UTF-16 surrogate

// A carriage return that ends no line (a line cut after it, or line ends mixed by hand) counts as a blank.
inline bool IsBlank(uint32_t c) { return c == ' ' || c == '\t' || c == '\r'; }
inline uint32_t FoldAscii(uint32_t c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }

inline int HexDigit(uint32_t c) {
  if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
  c = FoldAscii(c);
  if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
  return -1;
}

inline bool IsHighSurrogate(uint32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
inline bool IsLowSurrogate(uint32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// Writes the UTF-8 form of a code point to out and returns its length.
int EncodeUtf8(uint32_t c, unsigned char out[4]);

// Decodes the code point at *p of a NUL-terminated UTF-8 text and moves *p past it; false for an ill-formed sequence
// (overlong forms, surrogates and code points above U+10FFFF included). Never reads past the terminator.
bool DecodeUtf8(const unsigned char** p, uint32_t* c);

// The text as code units: bytes, or UTF-16LE units after the byte-order mark FF FE (a last odd byte is no unit).
// A UTF-8 byte-order mark is skipped.
class Units {
 public:
  Units(const unsigned char* text, size_t size) : text_(text) {
    if (size >= 2 && text[0] == 0xFF && text[1] == 0xFE) {
      wide_ = true, bom_ = 2, count_ = (size - 2) / 2;
    } else if (size >= 3 && text[0] == 0xEF && text[1] == 0xBB && text[2] == 0xBF) {
      bom_ = 3, count_ = size - 3;
    } else {
      count_ = size;
    }
  }
  bool wide() const { return wide_; }
  size_t count() const { return count_; }
  // Unit i < count().
  uint32_t operator[](size_t i) const {
    QUENRIL_EXPECTS(i < count_);
    if (!wide_) return text_[bom_ + i];
    const unsigned char* p = text_ + bom_ + 2 * i;
    return p[0] | (static_cast<uint32_t>(p[1]) << 8);
  }
  // The byte offset of unit i <= count().
  size_t Byte(size_t i) const { return bom_ + (wide_ ? 2 * i : i); }

 private:
  const unsigned char* text_;
  bool wide_ = false;
  size_t bom_ = 0;
  size_t count_ = 0;
};

// A line of units [begin, end), its line break (LF or CRLF) excluded; the next line starts at next.
struct Line {
  size_t begin, end, next;
  bool broken;  // it ends with a line break rather than with the text
};

inline Line LineAt(const Units& u, size_t begin) {
  size_t i = begin;
  while (i < u.count() && u[i] != '\n') ++i;
  Line line = {begin, i, i < u.count() ? i + 1 : i, i < u.count()};
  if (line.end > begin && u[line.end - 1] == '\r') --line.end;
  return line;
}

// Reads one line, and the lines a hex list continues onto; every read is checked against the line's end.
class Cursor {
 public:
  Cursor(const Units& u, const Line& line) : u_(u), line_(line), at_(line.begin) {}
  const Line& line() const { return line_; }
  size_t position() const { return at_; }
  bool AtEnd() const { return at_ >= line_.end; }
  // The unit at the cursor; only when !AtEnd().
  uint32_t Peek() const {
    QUENRIL_EXPECTS(!AtEnd());
    return u_[at_];
  }
  void Advance() { ++at_; }
  void SkipBlanks() {
    while (!AtEnd() && IsBlank(Peek())) Advance();
  }
  bool Take(uint32_t c) {
    if (AtEnd() || Peek() != c) return false;
    Advance();
    return true;
  }
  // Takes an ASCII word, ignoring the case of letters, or nothing.
  bool TakeWord(const char* word) {
    size_t i = at_;
    for (; *word != '\0'; ++word, ++i)
      if (i >= line_.end || FoldAscii(u_[i]) != FoldAscii(static_cast<unsigned char>(*word))) return false;
    at_ = i;
    return true;
  }
  bool RestIsBlank() {
    SkipBlanks();
    return AtEnd();
  }
  // Goes on at the start of the next line; false when this line ends the text.
  bool NextLine() {
    if (!line_.broken) return false;
    line_ = LineAt(u_, line_.next);
    at_ = line_.begin;
    return true;
  }
  // Takes one character (in UTF-16, a surrogate pair is one) and writes its bytes, UTF-8 for UTF-16, to out; returns
  // how many. Only when !AtEnd().
  int TakeCharacter(unsigned char out[4]) {
    uint32_t c = Peek();
    Advance();
    if (!u_.wide()) {
      out[0] = static_cast<unsigned char>(c);
      return 1;
    }
    if (IsHighSurrogate(c) && !AtEnd() && IsLowSurrogate(Peek())) {
      c = 0x10000 + ((c - 0xD800) << 10) + (Peek() - 0xDC00);
      Advance();
    } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
      c = kReplacementCharacter;
    }
    return EncodeUtf8(c, out);
  }
  // Takes 1 to maxDigits hex digits as a number; false when there is none, or more than maxDigits.
  bool TakeHexNumber(int maxDigits, uint32_t* number) {
    int digits = 0;
    *number = 0;
    for (; !AtEnd() && HexDigit(Peek()) >= 0; Advance(), ++digits) {
      if (digits == maxDigits) return false;
      *number = *number << 4 | static_cast<uint32_t>(HexDigit(Peek()));
    }
    return digits > 0;
  }

 private:
  const Units& u_;
  Line line_;
  size_t at_;
};

}  // namespace quenril

#endif
