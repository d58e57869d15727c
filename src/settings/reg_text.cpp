// Reading and editing the text of a registry editor export; the format is described in reg_text.h.
#include "settings/reg_text.h"

#include "settings/reg_text_units.h"

namespace quenril {

namespace {

constexpr char kHeader[] = "Windows Registry Editor Version 5.00";
constexpr int kMaxTypeDigits = 8;  // hex(n): n is a 32-bit type number
constexpr int kDwordDigits = 8;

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

// Whether the line's last character before trailing blanks is a backslash.
bool EndsWithBackslash(const Units& u, const Line& line) {
  size_t end = line.end;
  while (end > line.begin && IsBlank(u[end - 1])) --end;
  return end > line.begin && u[end - 1] == '\\';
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
      scan.keyEndContinues = !last.broken && EndsWithBackslash(u, last);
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
    // A blank line ends the hex list that the text's last line continues, which would otherwise go on onto the new
    // line and no longer parse. Only there: after a line break, the lines that follow are read as they were.
    if (scan.keyEndContinues) o.Break();
    if (!o.DwordLine(name, value)) return 0;
    if (scan.keyEndsLine) o.Break();
    o.Bytes(text + scan.keyEnd, size - scan.keyEnd);
  }
  return o.size();
}

}  // namespace quenril
