// What every all-declarations program shares (msvc/generate --program writes the calls): the fixed arguments by
// type, the output of every value in hex, field by field, and the entry point of the MSVC-ABI build, which links no
// C runtime of its own. The program is built once for each convention; both builds must print the same lines.
//
// Fields, not bytes: the padding of a record (after GTransf's flags) holds whatever the callee's stack held, which
// differs between two callers. A pointer is printed as the argument or pool it points into, since addresses differ
// between two processes.
#ifndef QUENRIL_ALL_DECLARATIONS_H
#define QUENRIL_ALL_DECLARATIONS_H

#include <stdint.h>
#include <stdio.h>

#if defined(_MSC_VER)
// Declared by hand, as msvcrt.dll exports it: the MSVC-ABI build has no C runtime headers.
extern "C" [[noreturn]] void exit(int status);
#else
#  include <stdlib.h>
#endif

namespace all_declarations {

constexpr unsigned kItems = 32;  // elements of every array argument and of every pool
constexpr unsigned kShown = 4;   // leading elements of an array printed one by one; a checksum covers all of them
constexpr unsigned kText = 64;   // characters of every text argument

// Fixed arguments by type.
constexpr unsigned kIndex = 1;      // an unsigned int parameter: an index
constexpr unsigned kCount = 4;      // any other unsigned integer, and an unsigned int field: a count or a size
constexpr int kSigned = 1;          // a signed integer: a flag, a level, a number of decimals
constexpr unsigned char kByte = 1;  // an unsigned char: a flag id, a flag, a number of planes
constexpr char kCharacter = 'Q';    // a char
constexpr char kName[] = "all-declarations";  // every text argument: a message or a value name
// What every stream holds before the call: numbers enough for any reader; its position after the call shows how
// far a reader read or a writer wrote.
constexpr char kStreamText[] =
    "2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2\n"
    "2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2\n"
    "2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2\n";

[[noreturn]] inline void Stop(const char* why) {
  printf("stopped: %s\n", why);
  exit(1);
}

// The doubles of a call: 0.5 + 0.25 k + 0.0625 k^2 + 0.125 (k mod 7) for k = 0, 1, 2, ...: distinct, exact, never
// 0, and not a polynomial of k, so that matrices filled with them are not singular.
inline unsigned g_next;
inline double NextDouble() {
  const unsigned k = g_next++;
  return 0.5 + 0.25 * k + 0.0625 * k * k + 0.125 * (k % 7);
}

// The memory a call hands out, by name, so that a pointer prints as "a2+30" in both builds.
struct Region {
  const char* name;
  const unsigned char* begin;
  unsigned long long size;
};
inline Region g_regions[32];
inline unsigned g_regionCount;

inline void AddRegion(const char* name, const void* begin, unsigned long long size) {
  if (g_regionCount == sizeof g_regions / sizeof g_regions[0]) Stop("too many regions");
  g_regions[g_regionCount++] = Region{name, static_cast<const unsigned char*>(begin), size};
}

// The text of the line being built. Lines are built and printed one after the other (a checksum keeps no text), so
// they share one buffer, which keeps every stack frame small: the MSVC-ABI build has no stack probes.
constexpr unsigned kLineLength = 4000;
inline char g_lineText[kLineLength + 1];

// One output line, built in the buffer and printed whole; or, while checksumming, only a checksum of its text.
class Line {
 public:
  Line(unsigned call, const char* what, bool checksum = false) : checksum_(checksum) {
    Text("#");
    Decimal(call);
    Text(" ");
    Text(what);
  }
  void Text(const char* text) {
    while (*text != '\0') Append(*text++);
  }
  void Decimal(unsigned long long value) {
    char digits[24];
    unsigned count = 0;
    do {
      digits[count++] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value != 0);
    while (count > 0) Append(digits[--count]);
  }
  void Hex(unsigned long long value, unsigned digits) {
    Append(' ');
    for (unsigned i = digits; i-- > 0;) Append("0123456789abcdef"[(value >> (4 * i)) & 15]);
  }
  // Text as it stands, with a backslash escape for anything that is not printable.
  void Escaped(const char* text, unsigned long long length) {
    for (unsigned long long i = 0; i < length; ++i) {
      const unsigned char c = static_cast<unsigned char>(text[i]);
      if (c >= 0x20 && c < 0x7f && c != '\\') {
        Append(static_cast<char>(c));
      } else {
        Append('\\');
        Append("0123456789abcdef"[c >> 4]);
        Append("0123456789abcdef"[c & 15]);
      }
    }
  }
  // A text that the DLL passes, in quotes.
  void Quoted(const char* text) {
    if (text == nullptr) return Pointer(text);
    unsigned long long length = 0;
    while (text[length] != '\0') ++length;
    Text(" \"");
    Escaped(text, length);
    Text("\"");
  }
  void Pointer(const void* pointer) {
    Append(' ');
    if (pointer == nullptr) return Text("null");
    const unsigned char* byte = static_cast<const unsigned char*>(pointer);
    for (unsigned i = 0; i < g_regionCount; ++i) {
      if (byte >= g_regions[i].begin && byte < g_regions[i].begin + g_regions[i].size) {
        Text(g_regions[i].name);
        Text("+");
        return Decimal(static_cast<unsigned long long>(byte - g_regions[i].begin));
      }
    }
    Text("elsewhere");
  }
  void Open() { Text(" {"); }
  void Close() { Text(" }"); }
  unsigned long long Checksum() const { return hash_; }
  void Print() {
    g_lineText[length_] = '\0';
    printf("%s%s\n", g_lineText, length_ == kLineLength ? " (line cut)" : "");
  }

 private:
  void Append(char c) {
    if (checksum_) {
      hash_ = (hash_ ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;  // FNV-1a
    } else if (length_ < kLineLength) {
      g_lineText[length_++] = c;
    }
  }
  bool checksum_;
  unsigned long long hash_ = 0xcbf29ce484222325ull;
  unsigned length_ = 0;
};

// The scalars: their bits in hex, as many digits as bytes * 2.
template <typename Bits, typename T>
void PutBits(Line& line, T value) {
  Bits bits;
  __builtin_memcpy(&bits, &value, sizeof bits);
  line.Hex(bits, 2 * sizeof bits);
}
inline void Put(Line& line, double value) { PutBits<uint64_t>(line, value); }
inline void Put(Line& line, float value) { PutBits<uint32_t>(line, value); }
inline void Put(Line& line, bool value) { PutBits<uint8_t>(line, static_cast<uint8_t>(value)); }
inline void Put(Line& line, char value) { PutBits<uint8_t>(line, value); }
inline void Put(Line& line, signed char value) { PutBits<uint8_t>(line, value); }
inline void Put(Line& line, unsigned char value) { PutBits<uint8_t>(line, value); }
inline void Put(Line& line, short value) { PutBits<uint16_t>(line, value); }
inline void Put(Line& line, unsigned short value) { PutBits<uint16_t>(line, value); }
inline void Put(Line& line, int value) { PutBits<uint32_t>(line, value); }
inline void Put(Line& line, unsigned int value) { PutBits<uint32_t>(line, value); }
inline void Put(Line& line, long value) { PutBits<uint32_t>(line, value); }
inline void Put(Line& line, unsigned long value) { PutBits<uint32_t>(line, value); }
inline void Put(Line& line, long long value) { PutBits<uint64_t>(line, value); }
inline void Put(Line& line, unsigned long long value) { PutBits<uint64_t>(line, value); }
static_assert(sizeof(long) == 4, "long has 32 bits in both Windows conventions");

inline void Fill(double& value) { value = NextDouble(); }
inline void Fill(float& value) { value = static_cast<float>(NextDouble()); }
inline void Fill(bool& value) { value = true; }
inline void Fill(char& value) { value = kCharacter; }
inline void Fill(signed char& value) { value = kSigned; }
inline void Fill(unsigned char& value) { value = kByte; }
inline void Fill(short& value) { value = kSigned; }
inline void Fill(unsigned short& value) { value = kCount; }
inline void Fill(int& value) { value = kSigned; }
inline void Fill(unsigned int& value) { value = kCount; }
inline void Fill(long& value) { value = kSigned; }
inline void Fill(unsigned long& value) { value = kCount; }
inline void Fill(long long& value) { value = kSigned; }
inline void Fill(unsigned long long& value) { value = kCount; }

inline void FillText(char (&text)[kText]) {
  for (unsigned i = 0; i < kText; ++i) text[i] = i < sizeof kName ? kName[i] : '\0';
}

// A stream of the C runtime that the DLL uses (msvcrt.dll in both builds), holding kStreamText at position 0.
inline FILE* OpenStream() {
  FILE* stream = tmpfile();
  if (stream == nullptr) Stop("tmpfile() gave no stream");
  fputs(kStreamText, stream);
  rewind(stream);
  return stream;
}

// One call: its label first, then each value it shows after the call.
class Call {
 public:
  Call(unsigned number, const char* label) : number_(number) {
    g_next = 0;
    g_regionCount = 0;
    Line line(number, label);
    line.Print();
  }
  void Region(const char* name, const void* begin, unsigned long long size) { AddRegion(name, begin, size); }
  template <typename T>
  void Show(const char* name, const T& value) const {
    Line line(number_, name);
    Put(line, value);
    line.Print();
  }
  void ShowPointer(const char* name, const void* pointer) const {
    Line line(number_, name);
    line.Pointer(pointer);
    line.Print();
  }
  // The first kShown items one by one, then a checksum of all kItems.
  template <typename T>
  void ShowItems(const char* name, const T* items) const {
    Line checksum(number_, name, true);
    for (unsigned i = 0; i < kItems; ++i) {
      if (i < kShown) {
        Line line(number_, name);
        line.Text("[");
        line.Decimal(i);
        line.Text("]");
        Put(line, items[i]);
        line.Print();
      }
      Put(checksum, items[i]);
    }
    Line line(number_, name);
    line.Text(" checksum");
    line.Hex(checksum.Checksum(), 16);
    line.Print();
  }
  void ShowText(const char* name, const char* text) const {
    Line line(number_, name);
    line.Text(" \"");
    line.Escaped(text, kText);
    line.Text("\"");
    line.Print();
  }
  // The stream's position, then what it holds, a line of output for each of its lines; the stream is closed.
  void ShowStream(const char* name, FILE* stream) const {
    static char bytes[8192];
    const long position = ftell(stream);
    rewind(stream);
    const unsigned long long length = fread(bytes, 1, sizeof bytes, stream);
    fclose(stream);
    Line line(number_, name);
    line.Text(" at");
    line.Hex(static_cast<unsigned long>(position), 8);
    line.Print();
    for (unsigned long long start = 0; start < length;) {
      unsigned long long end = start;
      while (end < length && bytes[end] != '\n') ++end;
      Line text(number_, name);
      text.Text(" | ");
      text.Escaped(bytes + start, end - start);
      text.Print();
      start = end + 1;
    }
  }

 private:
  unsigned number_;
};

// Defined by the generated program: every call in declaration order, then the last line.
int Run();

}  // namespace all_declarations

#if defined(_MSC_VER)
// Without a C runtime of its own the program defines what the compiler expects of one (a program that uses
// floating point references _fltused) and its entry point; msvcrt.dll initialises itself and exit() flushes stdout.
extern "C" int _fltused = 0;
extern "C" void AllDeclarationsEntry() { exit(all_declarations::Run()); }
#else
int main() { return all_declarations::Run(); }
#endif

#endif
