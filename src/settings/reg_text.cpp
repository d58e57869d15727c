// Reading and editing the text of a registry editor export; the format is described in reg_text.h.
#include "settings/reg_text.h"

namespace quenril {

namespace {

constexpr char kHeader[] = "Windows Registry Editor Version 5.00";
constexpr uint32_t kReplacementCharacter = 0xFFFD;  // stands for a lone UTF-16 surrogate
constexpr int kMaxTypeDigits = 8;                   // hex(n): n is a 32-bit type number
constexpr int kDwordDigits = 8;

// A carriage return that ends no line (a line cut after it, or line ends mixed by hand) counts as a blank.
bool IsBlank(uint32_t c) { return c == ' ' || c == '\t' || c == '\r'; }
uint32_t FoldAscii(uint32_t c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }

int HexDigit(uint32_t c) {
  if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
  c = FoldAscii(c);
  if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
  return -1;
}

bool IsHighSurrogate(uint32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(uint32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// Writes the UTF-8 form of a code point to out and returns its length.
int EncodeUtf8(uint32_t c, unsigned char out[4]) {
  if (c < 0x80) {
    out[0] = static_cast<unsigned char>(c);
    return 1;
  }
  if (c < 0x800) {
    out[0] = static_cast<unsigned char>(0xC0 | (c >> 6));
    out[1] = static_cast<unsigned char>(0x80 | (c & 0x3F));
    return 2;
  }
  if (c < 0x10000) {
    out[0] = static_cast<unsigned char>(0xE0 | (c >> 12));
    out[1] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
    out[2] = static_cast<unsigned char>(0x80 | (c & 0x3F));
    return 3;
  }
  out[0] = static_cast<unsigned char>(0xF0 | (c >> 18));
  out[1] = static_cast<unsigned char>(0x80 | ((c >> 12) & 0x3F));
  out[2] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
  out[3] = static_cast<unsigned char>(0x80 | (c & 0x3F));
  return 4;
}

// Decodes the code point at *p of a NUL-terminated UTF-8 text and moves *p past it; false for an ill-formed sequence
// (overlong forms, surrogates and code points above U+10FFFF included). Never reads past the terminator.
bool DecodeUtf8(const unsigned char** p, uint32_t* c) {
  const unsigned char* s = *p;
  int more;
  uint32_t lowest;
  if (s[0] < 0x80) {
    *c = s[0];
    *p = s + 1;
    return true;
  } else if (s[0] >= 0xC2 && s[0] <= 0xDF) {
    more = 1, lowest = 0x80, *c = s[0] & 0x1Fu;
  } else if (s[0] >= 0xE0 && s[0] <= 0xEF) {
    more = 2, lowest = 0x800, *c = s[0] & 0x0Fu;
  } else if (s[0] >= 0xF0 && s[0] <= 0xF4) {
    more = 3, lowest = 0x10000, *c = s[0] & 0x07u;
  } else {
    return false;
  }
  for (int k = 1; k <= more; ++k) {
    if ((s[k] & 0xC0) != 0x80) return false;  // the terminator stops here too
    *c = (*c << 6) | (s[k] & 0x3Fu);
  }
  if (*c < lowest || *c > 0x10FFFF || IsHighSurrogate(*c) || IsLowSurrogate(*c)) return false;
  *p = s + 1 + more;
  return true;
}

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

Line LineAt(const Units& u, size_t begin) {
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
  uint32_t Peek() const { return u_[at_]; }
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

// Compares the bytes handed to it with a NUL-terminated text, ignoring the case of ASCII letters.
class TextMatcher {
 public:
  explicit TextMatcher(const char* text) : text_(text) {}
  void operator()(unsigned char b) {
    const unsigned char expected = static_cast<unsigned char>(text_[at_]);
    if (matches_ && expected != '\0' && FoldAscii(expected) == FoldAscii(b))
      ++at_;
    else
      matches_ = false;
  }
  bool Matched() const { return matches_ && text_[at_] == '\0'; }

 private:
  const char* text_;
  size_t at_ = 0;
  bool matches_ = true;
};

// Collects a value's data: its length and its first bytes.
class DataCollector {
 public:
  explicit DataCollector(RegTextValue* value) : value_(value) {}
  void operator()(unsigned char b) {
    if (value_->size < kRegistryDataBytes) value_->head[value_->size] = b;
    ++value_->size;
  }

 private:
  RegTextValue* value_;
};

// Takes a quoted text, whose only escapes are \\ and \", and hands each of its bytes to emit; false when it is not
// closed on its line or holds another escape.
template <class Emit>
bool TakeQuoted(Cursor& c, Emit& emit) {
  if (!c.Take('"')) return false;
  while (!c.AtEnd()) {
    if (c.Take('"')) return true;
    if (c.Take('\\') && (c.AtEnd() || (c.Peek() != '\\' && c.Peek() != '"'))) return false;
    unsigned char bytes[4];
    const int count = c.TakeCharacter(bytes);
    for (int k = 0; k < count; ++k) emit(bytes[k]);
  }
  return false;
}

// The data after "hex:" or "hex(n):": bytes of one or two hex digits separated by commas, going on over lines that
// end with a backslash.
bool TakeHexList(Cursor& c, DataCollector& data) {
  for (;;) {
    c.SkipBlanks();
    if (c.AtEnd()) return true;  // the list may end with a comma
    if (c.Take('\\')) {
      if (!c.RestIsBlank()) return false;
      if (!c.NextLine()) return true;
      continue;
    }
    uint32_t byte;
    if (!c.TakeHexNumber(2, &byte)) return false;
    data(static_cast<unsigned char>(byte));
    c.SkipBlanks();
    if (!c.AtEnd() && !c.Take(',') && c.Peek() != '\\') return false;
  }
}

// Parses the data after "name"=; false when it is malformed. *deleted tells the line "name"=-.
bool TakeData(Cursor& c, RegTextValue* value, bool* deleted) {
  *value = RegTextValue{};
  *deleted = c.Take('-');
  if (*deleted) return c.RestIsBlank();
  DataCollector data(value);
  if (!c.AtEnd() && c.Peek() == '"') {
    value->type = kRegTypeString;
    if (!TakeQuoted(c, data)) return false;
    data(0);
    return c.RestIsBlank();
  }
  if (c.TakeWord("dword:")) {
    uint32_t number;
    if (!c.TakeHexNumber(kDwordDigits, &number)) return false;
    value->type = kRegTypeDword;
    for (unsigned k = 0; k < kRegistryDataBytes; ++k) data(static_cast<unsigned char>(number >> (8 * k)));
    return c.RestIsBlank();
  }
  if (c.TakeWord("hex")) {
    value->type = kRegTypeBinary;
    if (c.Take('(') && !(c.TakeHexNumber(kMaxTypeDigits, &value->type) && c.Take(')'))) return false;
    return c.Take(':') && TakeHexList(c, data);
  }
  return false;
}

// A value line, from its name (@ or a quoted name) to the end of its data; the name's bytes go to matcher.
bool TakeValue(Cursor& c, TextMatcher& matcher, RegTextValue* value, bool* deleted) {
  if (!c.Take('@') && !TakeQuoted(c, matcher)) return false;
  c.SkipBlanks();
  if (!c.Take('=')) return false;
  c.SkipBlanks();
  return TakeData(c, value, deleted);
}

// Whether the section line at c ("[name]", nothing but blanks after the last ']') names key.
bool NamesKey(const Units& u, const Cursor& c, const char* key) {
  size_t close = c.line().end;
  while (close > c.position() && IsBlank(u[close - 1])) --close;
  if (close - c.position() < 2 || u[close - 1] != ']') return false;
  Cursor name(u, Line{c.position() + 1, close - 1, close - 1, false});
  TextMatcher matcher(key);
  unsigned char bytes[4];
  while (!name.AtEnd()) {
    const int count = name.TakeCharacter(bytes);
    for (int k = 0; k < count; ++k) matcher(bytes[k]);
  }
  return matcher.Matched();
}

bool UsesCrlf(const Units& u) {
  for (size_t i = 0; i < u.count(); ++i)
    if (u[i] == '\n') return i > 0 && u[i - 1] == '\r';
  return false;
}

// Whether the text ends with an empty line: a line break right after another, or one that is the whole text.
bool EndsWithEmptyLine(const Units& u) {
  size_t n = u.count();
  if (n == 0 || u[n - 1] != '\n') return false;
  --n;
  if (n > 0 && u[n - 1] == '\r') --n;
  return n == 0 || u[n - 1] == '\n';
}

// Writes a new text in the encoding and with the line breaks of the old one, counting what does not fit.
class Output {
 public:
  Output(unsigned char* out, size_t capacity, bool wide, bool crlf)
      : out_(out), capacity_(capacity), wide_(wide), crlf_(crlf) {}
  size_t size() const { return size_; }
  void Bytes(const unsigned char* bytes, size_t count) {
    for (size_t k = 0; k < count; ++k) Put(bytes[k]);
  }
  void Unit(uint32_t u) {
    if (wide_) {
      Put(static_cast<unsigned char>(u & 0xFF));
      Put(static_cast<unsigned char>(u >> 8));
    } else {
      Put(static_cast<unsigned char>(u));
    }
  }
  void Ascii(const char* text) {
    for (; *text != '\0'; ++text) Unit(static_cast<unsigned char>(*text));
  }
  void Break() {
    if (crlf_) Unit('\r');
    Unit('\n');
  }
  // The line "name"=dword:xxxxxxxx without its line break; false when the name cannot be written.
  bool DwordLine(const char* name, uint32_t value) {
    if (*name == '\0') {
      Unit('@');
    } else {
      Unit('"');
      for (const unsigned char* p = reinterpret_cast<const unsigned char*>(name); *p != '\0';) {
        uint32_t c = *p;
        if (!wide_ || c < 0x80)
          ++p;
        else if (!DecodeUtf8(&p, &c))
          return false;
        if (c == '\r' || c == '\n') return false;
        if (c == '\\' || c == '"') Unit('\\');
        Character(c);
      }
      Unit('"');
    }
    Ascii("=dword:");
    for (int shift = 4 * (kDwordDigits - 1); shift >= 0; shift -= 4) Unit("0123456789abcdef"[(value >> shift) & 0xF]);
    return true;
  }

 private:
  void Put(unsigned char b) {
    if (size_ < capacity_) out_[size_] = b;
    ++size_;
  }
  // A character: a byte, or in UTF-16 a code point, as a surrogate pair above U+FFFF.
  void Character(uint32_t c) {
    if (wide_ && c >= 0x10000) {
      Unit(0xD800 + ((c - 0x10000) >> 10));
      Unit(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      Unit(c);
    }
  }

  unsigned char* out_;
  size_t capacity_;
  size_t size_ = 0;
  bool wide_;
  bool crlf_;
};

}  // namespace

RegTextScan ScanRegText(const unsigned char* text, size_t size, const char* key, const char* name) {
  RegTextScan scan;
  const Units u(text, size);
  bool inKey = false;
  for (size_t at = 0; at < u.count();) {
    const Line line = LineAt(u, at);
    Line last = line;  // a value's data may go on over lines
    Cursor c(u, line);
    c.SkipBlanks();
    bool keyLine = false;  // the key's section line or a value line in its section
    if (!c.AtEnd() && c.Peek() == '[') {
      // Every section line ends the key's section; a malformed one starts no section of the key.
      inKey = NamesKey(u, c, key);
      scan.hasKey = scan.hasKey || inKey;
      keyLine = inKey;
    } else if (inKey && !c.AtEnd() && (c.Peek() == '"' || c.Peek() == '@')) {
      keyLine = true;
      const size_t begin = c.position();
      TextMatcher matcher(name != nullptr ? name : "");
      RegTextValue value;
      bool deleted;
      // A malformed value owns its first line only: the lines after it are read as lines of their own.
      if (TakeValue(c, matcher, &value, &deleted)) {
        last = c.line();
        if (name != nullptr && matcher.Matched()) {
          scan.hasValue = !deleted;
          scan.value = deleted ? RegTextValue{} : value;
          scan.valueBegin = u.Byte(begin);
          scan.valueEnd = u.Byte(last.end);
        }
      }
    }
    if (keyLine) {
      scan.keyEnd = u.Byte(last.next);
      scan.keyEndsLine = last.broken;
    }
    at = last.next;
  }
  return scan;
}

size_t EditRegText(const unsigned char* text, size_t size, const char* key, const char* name, uint32_t value,
                   unsigned char* out, size_t capacity) {
  const Units u(text, size);
  const RegTextScan scan = ScanRegText(text, size, key, name);
  Output o(out, capacity, u.wide(), UsesCrlf(u));
  if (!scan.hasKey) {
    // At the end of the text's units: a last odd byte of a UTF-16 text stays last.
    const size_t whole = u.Byte(u.count());
    o.Bytes(text, whole);
    if (u.count() == 0) {
      o.Ascii(kHeader);
      o.Break();
      o.Break();
    } else if (u[u.count() - 1] != '\n') {
      o.Break();
      o.Break();
    } else if (!EndsWithEmptyLine(u)) {
      o.Break();
    }
    o.Unit('[');
    o.Ascii(key);
    o.Unit(']');
    o.Break();
    if (name != nullptr) {
      if (!o.DwordLine(name, value)) return 0;
      o.Break();
    }
    o.Bytes(text + whole, size - whole);
  } else if (name == nullptr) {
    o.Bytes(text, size);
  } else if (scan.hasValue) {
    o.Bytes(text, scan.valueBegin);
    if (!o.DwordLine(name, value)) return 0;
    o.Bytes(text + scan.valueEnd, size - scan.valueEnd);
  } else {
    o.Bytes(text, scan.keyEnd);
    if (!scan.keyEndsLine) o.Break();
    if (!o.DwordLine(name, value)) return 0;
    if (scan.keyEndsLine) o.Break();
    o.Bytes(text + scan.keyEnd, size - scan.keyEnd);
  }
  return o.size();
}

}  // namespace quenril
