// The text of a registry editor export (.reg), as the registry store outside Windows keeps it:
//
//   Windows Registry Editor Version 5.00
//
//   [HKEY_LOCAL_MACHINE\SOFTWARE\Veltraco\Plexa\Core\Debug]
//   "MathValidateLevel"=dword:00000003
//   "Comment"="text, with \\ and \" as its only escapes"
//   "Bytes"=hex:01,02,03
//   "Wide"=hex(b):01,00,00,00,00,00,00,00
//   @=dword:00000001
//   "Gone"=-
//
// A section line names a key; the value lines after it, up to the next section line, are that key's values. @ is the
// key's default value (the empty name), "name"=- deletes a value, and hex data goes on over lines that end with a
// backslash. A key may have several sections and a value several lines: the last line for a value decides, as when
// the file is imported. Key and value names are compared as text, ignoring the case of ASCII letters. The header
// line, comments (;) and every line that does not parse are skipped.
//
// The text is read as bytes (ANSI or UTF-8, with or without a UTF-8 byte-order mark) or, after the byte-order mark
// FF FE that the registry editor's own export starts with, as UTF-16LE; lines end with LF or CRLF. The data of a
// string value read from UTF-16 is its UTF-8 form. Both functions are pure: they read nothing outside
// [text, text + size), keep no state and never fail on malformed input.
#ifndef QUENRIL_SRC_SETTINGS_REG_TEXT_H
#define QUENRIL_SRC_SETTINGS_REG_TEXT_H

#include <cstddef>
#include <cstdint>

#include "settings/constants.h"

namespace quenril {

// A value's type (kRegTypeDword, kRegTypeString, kRegTypeBinary, or n for hex(n)), the length of its data in bytes
// (a string's counts its terminating NUL) and the first bytes of that data, as many as there are (at most
// kRegistryDataBytes; the rest are 0).
struct RegTextValue {
  uint32_t type;
  uint64_t size;
  unsigned char head[kRegistryDataBytes];
};

// What a .reg text says of one key (the section name, such as "HKEY_LOCAL_MACHINE\SOFTWARE\...") and one value.
struct RegTextScan {
  bool hasKey = false;    // a section line names the key
  bool hasValue = false;  // the key has the value: the last line for it sets it rather than deleting it
  RegTextValue value = {};
  // Byte offsets: the value's last line (from its first character to the end of the last line of its data, line break
  // excluded), and the point just past the key's last line (its section line or a value line in its last section),
  // line break included where keyEndsLine says that there is one.
  size_t valueBegin = 0;
  size_t valueEnd = 0;
  size_t keyEnd = 0;
  bool keyEndsLine = false;
  // The key's last line ends the text with a backslash: a hex list that would go on onto a line added after it.
  bool keyEndContinues = false;
};

// Scans text for the key and, unless name is null, for its value name.
RegTextScan ScanRegText(const unsigned char* text, size_t size, const char* key, const char* name);

// Makes the text with the key's section added where it is missing (at the end, after a blank line; an empty text
// first gets the header line) and, unless name is null, the value name set to the DWORD value as the registry
// editor writes it ("name"=dword:0000000a, @ for the empty name): the value's last line is replaced, or a line is
// added after the key's last line. Every other byte is kept, and new text follows the text's encoding and line ends
// (LF for an empty text). Writes at most capacity bytes to out (out may be null when capacity is 0) and returns the
// length of the whole new text, so that a first call with no room tells the size. Returns 0, the text being
// unchanged, when the name cannot be written: a line break in it, or invalid UTF-8 for a UTF-16 text.
size_t EditRegText(const unsigned char* text, size_t size, const char* key, const char* name, uint32_t value,
                   unsigned char* out, size_t capacity);

}  // namespace quenril

#endif
