// UTF-8 encoding and decoding for the .reg text, whose UTF-16 form is read and written as UTF-8.
#include "settings/reg_text_units.h"

namespace quenril {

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

}  // namespace quenril
