// The forms that a .reg file of one text takes: as written on Linux, with CRLF line ends, with a UTF-8 byte-order
// mark, and as the registry editor exports it (UTF-16LE after the byte-order mark FF FE, with CRLF).
#ifndef QUENRIL_TESTS_SETTINGS_REG_FORMS_H
#define QUENRIL_TESTS_SETTINGS_REG_FORMS_H

#include <cstdint>
#include <string>

inline std::string Crlf(const std::string& text) {
  std::string out;
  for (char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return out;
}

// The bytes of the UTF-16LE form of a UTF-8 text, after the byte-order mark.
inline std::string Utf16(const std::string& utf8) {
  std::string out = "\xFF\xFE";
  auto unit = [&out](uint32_t u) {
    out += static_cast<char>(u & 0xFF);
    out += static_cast<char>(u >> 8);
  };
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char b = static_cast<unsigned char>(utf8[i]);
    const int more = b < 0x80 ? 0 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
    uint32_t c = more == 0 ? b : b & (0x3Fu >> more);
    for (int k = 1; k <= more; ++k) c = c << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3Fu);
    i += 1 + more;
    if (c >= 0x10000) {
      unit(0xD800 + ((c - 0x10000) >> 10));
      unit(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      unit(c);
    }
  }
  return out;
}

struct RegForm {
  const char* name;
  std::string (*encode)(const std::string& text);
};

inline const RegForm kRegForms[] = {
    {"LF", [](const std::string& text) { return text; }},
    {"CRLF", [](const std::string& text) { return Crlf(text); }},
    {"UTF-8 BOM", [](const std::string& text) { return "\xEF\xBB\xBF" + Crlf(text); }},
    {"UTF-16", [](const std::string& text) { return Utf16(Crlf(text)); }},
};

#endif
