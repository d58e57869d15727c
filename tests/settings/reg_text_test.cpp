// The .reg text, and so its UTF-8 and UTF-16 decoding (reg_text_units.cpp): values, names and sections as the scan
// reads them, and the edit that sets a DWORD. Every text is handed over in a heap block of exactly its size, so that
// the sanitizers catch a read past its end.
#include "settings/reg_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "settings/reg_forms.h"

using quenril::EditRegText;
using quenril::RegTextScan;
using quenril::ScanRegText;

namespace {

constexpr char kKey[] = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Veltraco\\Plexa\\Core\\Debug";
const std::string kHead = std::string("Windows Registry Editor Version 5.00\n\n[") + kKey + "]\n";

using Bytes = std::vector<unsigned char>;

Bytes Narrow(const std::string& text) { return Bytes(text.begin(), text.end()); }
Bytes Encode(const RegForm& form, const std::string& text) { return Narrow(form.encode(text)); }

// Looks for the value name under key; a null name asks about the key alone. The copy is freed on
// return, so the tests may read only what the returned scan itself holds.
RegTextScan Scan(const Bytes& text, const char* name, const char* key = kKey) {
  std::unique_ptr<unsigned char[]> exact(new unsigned char[text.size()]);
  // An empty vector may give a null data pointer, which memcpy must not get even for a length of
  // 0.
  if (!text.empty()) std::memcpy(exact.get(), text.data(), text.size());
  return ScanRegText(exact.get(), text.size(), key, name);
}

// The new text, made in a block of exactly the size the first call asks for; empty when the edit is refused.
Bytes Edit(const Bytes& text, const char* name, uint32_t value) {
  std::unique_ptr<unsigned char[]> exact(new unsigned char[text.size()]);
  if (!text.empty()) std::memcpy(exact.get(), text.data(), text.size());
  // Capacity 0 with a null output only asks for the size. The second call must return the same
  // size, or the block would not fit.
  const size_t size = EditRegText(exact.get(), text.size(), kKey, name, value, nullptr, 0);
  std::unique_ptr<unsigned char[]> out(new unsigned char[size]);
  EXPECT_EQ(EditRegText(exact.get(), text.size(), kKey, name, value, out.get(), size), size);
  return Bytes(out.get(), out.get() + size);
}

struct ValueCase {
  const char* line;  // a line of the key's section, for the value "V"
  bool found;
  uint32_t type;
  uint64_t size;
  // The first four bytes, with zeros filling up a shorter value: hex:01,02 has size 2 and head 1,
  // 2, 0, 0. Left empty for a malformed line, where it is not compared.
  Bytes head;
};

TEST(RegTextTest, ValueForms) {
  // A dword's bytes come lowest first, so 00000101 reads as 1, 1, 0, 0. The size of a string
  // counts a closing zero: "text" gives 5, an empty string 1. The number in hex(n) is itself
  // hexadecimal, so hex(b) is type 11. One or two digits make a byte and a comma may end the list,
  // but a third digit, an empty place between commas or a space between bytes spoils the whole
  // value.
  const ValueCase cases[] = {
      {"\"V\"=dword:00000101", true, 4, 4, {1, 1, 0, 0}},
      {"\"V\"=DWORD:fF", true, 4, 4, {0xFF, 0, 0, 0}},
      {"  \"V\" = dword:00000002 \t", true, 4, 4, {2, 0, 0, 0}},
      {"\"V\"=\"text\"", true, 1, 5, {'t', 'e', 'x', 't'}},
      {"\"V\"=\"1\"", true, 1, 2, {'1', 0, 0, 0}},
      {"\"V\"=\"\"", true, 1, 1, {0, 0, 0, 0}},
      {"\"V\"=\"\\\\\\\"x\"", true, 1, 4, {'\\', '"', 'x', 0}},
      {"\"V\"=\"\xC3\xA4\"", true, 1, 3, {0xC3, 0xA4, 0, 0}},  // the UTF-8 bytes, also from UTF-16
      {"\"V\"=hex:01,02", true, 3, 2, {1, 2, 0, 0}},
      {"\"V\"=hex:", true, 3, 0, {0, 0, 0, 0}},
      {"\"V\"=hex:a,b,", true, 3, 2, {0xA, 0xB, 0, 0}},
      {"\"V\"=hex(b):01,00,00,00,00,00,00,00", true, 11, 8, {1, 0, 0, 0}},
      {"\"V\"=hex(7):41,00,\\\n  42,00,\\\n  00,00", true, 7, 6, {0x41, 0, 0x42, 0}},
      {"\"V\"=hex(4):\\\n01,02,03,04", true, 4, 4, {1, 2, 3, 4}},
      // Malformed: skipped as if the line were not there.
      {"\"V\"=dword:000000001", false, 0, 0, {}},
      {"\"V\"=dword:", false, 0, 0, {}},
      {"\"V\"=dword:0000000g", false, 0, 0, {}},
      {"\"V\"=dword:1 2", false, 0, 0, {}},
      {"\"V\"=dword :1", false, 0, 0, {}},
      {"\"V\"=\"unterminated", false, 0, 0, {}},
      {"\"V\"=\"other \\n escape\"", false, 0, 0, {}},
      {"\"V\"=\"x\"junk", false, 0, 0, {}},
      {"\"V\"=hex:1,,2", false, 0, 0, {}},
      {"\"V\"=hex:012", false, 0, 0, {}},
      {"\"V\"=hex:0g", false, 0, 0, {}},
      {"\"V\"=hex:01 02", false, 0, 0, {}},
      {"\"V\"=hex(zz):01", false, 0, 0, {}},
      {"\"V\"=hex(4:01", false, 0, 0, {}},
      {"\"V\"=hex(123456789):01", false, 0, 0, {}},
      {"\"V\"=word:1", false, 0, 0, {}},
      {"\"V\"dword:1", false, 0, 0, {}},
      {"\"V\"=", false, 0, 0, {}},
      {"\"V\"=-", false, 0, 0, {}},  // deleted
      {"\"V\"=-1", false, 0, 0, {}},
      {"\"V=dword:1", false, 0, 0, {}},
      {"V=dword:00000001", false, 0, 0, {}},
  };
  for (const ValueCase& c : cases) {
    for (const RegForm& form : kRegForms) {
      // The line for W follows so that an unterminated string or an open list has text after it
      // that must not be taken as part of V.
      const RegTextScan scan = Scan(Encode(form, kHead + c.line + "\n\"W\"=dword:00000009\n"), "V");
      SCOPED_TRACE(std::string(c.line) + " in " + form.name);
      EXPECT_TRUE(scan.hasKey);
      ASSERT_EQ(scan.hasValue, c.found);
      if (!c.found) continue;
      EXPECT_EQ(scan.value.type, c.type);
      EXPECT_EQ(scan.value.size, c.size);
      EXPECT_EQ(Bytes(scan.value.head, scan.value.head + 4), c.head);
    }
  }
}

TEST(RegTextTest, NamesAreMatchedAsTextIgnoringTheCaseOfAsciiLetters) {
  struct NameCase {
    const char* fileName;  // as written in the file, quoted, or @
    const char* asked;
    bool found;
  };
  // Escapes are undone on the file's side only: two backslashes in the file match one in the asked
  // name. An unquoted @ and an empty quoted name both stand for the default value, which is asked
  // for with an empty name; asking for "@" does not find it. Lengths must agree, so A and AB
  // differ both ways, and * is an ordinary character on either side.
  const NameCase cases[] = {
      {"\"ValidateMathEnabled\"", "validatemathenabled", true},
      {"\"a\\\\b\"", "a\\b", true},
      {"\"a\\\"b\"", "a\"b", true},
      {"\"..\\\\..\\\\etc/x\"", "..\\..\\etc/x", true},
      {"\"V\xC3\xA4\"", "V\xC3\xA4", true},
      {"\"V\xC3\xA4\"", "v\xC3\x84", false},               // only ASCII letters are folded
      {"\"\xF0\x9F\x98\x80\"", "\xF0\x9F\x98\x80", true},  // a surrogate pair in UTF-16
      {"@", "", true},
      {"\"\"", "", true},
      {"@", "@", false},
      {"\"A\"", "AB", false},
      {"\"AB\"", "A", false},
      {"\"A\"", "A ", false},
      {"\"A\"", "*", false},
      {"\"*\"", "A", false},
      {"\"A\"", "", false},
  };
  for (const NameCase& c : cases) {
    for (const RegForm& form : kRegForms) {
      SCOPED_TRACE(std::string(c.fileName) + " asked as " + c.asked + " in " + form.name);
      const RegTextScan scan = Scan(Encode(form, kHead + c.fileName + "=dword:00000001\n"), c.asked);
      EXPECT_EQ(scan.hasValue, c.found);
    }
  }
}

// Values belong to the key's sections only; the last line for a value decides, across sections too.
TEST(RegTextTest, SectionsAndTheLastLineForAValue) {
  // Two headers name the key properly, one in other letter case and one indented. Between them, a
  // header with text after its bracket or with no closing bracket opens no section of the key, yet
  // ends the one before it, so Trailing and Unclosed are not found. Twice is 1 and then 2 in the
  // later section, so 2 counts; Gone is set and then deleted; Back is deleted and then set to 3.
  const std::string text = std::string("Windows Registry Editor Version 5.00\n") +
                           "\"Before\"=dword:00000001\n"
                           "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Veltraco\\Plexa\\Core]\n"
                           "\"Parent\"=dword:00000001\n"
                           "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Veltraco\\Plexa\\Core\\Debug\\Sub]\n"
                           "\"Sub\"=dword:00000001\n"
                           "[hkey_local_machine\\software\\veltraco\\plexa\\core\\DEBUG]\n"
                           "\"Twice\"=dword:00000001\n"
                           "\"Gone\"=dword:00000001\n"
                           "; \"Comment\"=dword:00000001\n"
                           "\"Gone\"=-\n"
                           "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Veltraco\\Plexa\\Core\\Debug] trailing\n"
                           "\"Trailing\"=dword:00000001\n"
                           "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Veltraco\\Plexa\\Core\\Debug\n"
                           "\"Unclosed\"=dword:00000001\n"
                           "  [HKEY_LOCAL_MACHINE\\SOFTWARE\\Veltraco\\Plexa\\Core\\Debug]  \n"
                           "\"Twice\"=dword:00000002\n"
                           "\"Back\"=-\n"
                           "\"Back\"=dword:00000003\n"
                           "\"Wrapped\"=hex:01,\\\n"
                           "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Other]\n"
                           "\"After\"=dword:00000001\n";
  struct Expected {
    const char* name;
    bool found;
    // The value's lowest byte. It is compared for absent values too, so a scan that finds nothing
    // must leave head at zero.
    unsigned char first;
  };
  const Expected expected[] = {
      {"Before", false, 0},  {"Parent", false, 0},   {"Sub", false, 0},      {"Twice", true, 2}, {"Gone", false, 0},
      {"Comment", false, 0}, {"Trailing", false, 0}, {"Unclosed", false, 0}, {"Back", true, 3},  {"After", false, 0}};
  for (const RegForm& form : kRegForms) {
    for (const Expected& e : expected) {
      SCOPED_TRACE(std::string(e.name) + " in " + form.name);
      const RegTextScan scan = Scan(Encode(form, text), e.name);
      EXPECT_TRUE(scan.hasKey);
      EXPECT_EQ(scan.hasValue, e.found);
      EXPECT_EQ(scan.value.head[0], e.first);
    }
    // The asked key is only the beginning of longer names in the headers; a key counts as present
    // only through a section of its own.
    EXPECT_FALSE(Scan(Encode(form, text), nullptr, "HKEY_LOCAL_MACHINE\\SOFTWARE\\Veltraco").hasKey);
    // A hex list going on over a line that is no data is malformed; the line after it is read as a line.
    EXPECT_TRUE(Scan(Encode(form, text), nullptr, "HKEY_LOCAL_MACHINE\\SOFTWARE\\Other").hasKey);
  }
  // An empty text and a lone UTF-16 byte-order mark hold no key. A header at the very end of the
  // text counts only with its closing bracket, but needs neither a line break nor the version
  // line.
  EXPECT_FALSE(Scan(Narrow(""), nullptr).hasKey);
  EXPECT_FALSE(Scan(Bytes{0xFF, 0xFE}, nullptr).hasKey);
  EXPECT_FALSE(Scan(Narrow("[" + std::string(kKey)), nullptr).hasKey);
  EXPECT_TRUE(Scan(Narrow("[" + std::string(kKey) + "]"), nullptr).hasKey);
}

struct EditCase {
  const char* what;
  std::string text;
  // Null asks for the section alone, without a value.
  const char* name;
  std::string expected;
};

TEST(RegTextTest, SettingADwordKeepsEveryOtherLine) {
  const std::string header = "Windows Registry Editor Version 5.00\n\n";
  const std::string section = "[" + std::string(kKey) + "]\n";
  const std::string other = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Other]\n\"B\"=dword:00000002\n";
  const std::string line = "\"New\"=dword:0000002a";
  // A new value goes right after the section's last value line, so the blank line and the note
  // before the next section stay behind it. A replaced line takes the asked spelling, New for new,
  // and a hex list goes with its continuation lines. Of two lines the later is replaced, since
  // that one decides when reading. A deletion stays, because the line added after it wins. Where
  // the text ends without a line break, one is put in first.
  const EditCase cases[] = {
      {"added after the key's last value", header + section + "\"A\"=dword:00000001\n\n; other\n" + other, "New",
       header + section + "\"A\"=dword:00000001\n" + line + "\n\n; other\n" + other},
      {"replaced where it stands", header + section + "; note\n\"new\"=\"text\"\n\"C\"=dword:00000003\n", "New",
       header + section + "; note\n" + line + "\n\"C\"=dword:00000003\n"},
      {"replaced over all its lines", header + section + "\"New\"=hex:01,\\\n  02\n\"C\"=-\n", "New",
       header + section + line + "\n\"C\"=-\n"},
      {"the last of two lines replaced",
       header + section + "\"New\"=dword:00000001\n" + other + section + "\"New\"=dword:00000002\n", "New",
       header + section + "\"New\"=dword:00000001\n" + other + section + line + "\n"},
      {"added after its deletion", header + section + "\"New\"=-\n" + other, "New",
       header + section + "\"New\"=-\n" + line + "\n" + other},
      {"added after a last line without a line break", header + section + "\"A\"=dword:00000001", "New",
       header + section + "\"A\"=dword:00000001\n" + line},
      {"the section added at the end", header + other, "New", header + other + "\n" + section + line + "\n"},
      {"the section added after a last line without a line break", header + "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Other]",
       "New", header + "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Other]\n\n" + section + line + "\n"},
      {"a new text", "", "New", header + section + line + "\n"},
      {"only the section", header + other, nullptr, header + other + "\n" + section},
      {"an existing section unchanged", header + section + other, nullptr, header + section + other},
      {"a name with escapes", header + section, "a\"b\\c", header + section + "\"a\\\"b\\\\c\"=dword:0000002a\n"},
      {"the default value", header + section, "", header + section + "@=dword:0000002a\n"},
  };
  for (const EditCase& c : cases) {
    for (const RegForm& form : kRegForms) {
      SCOPED_TRACE(std::string(c.what) + " in " + form.name);
      // A new text is LF and without a byte-order mark whatever the encoding of an empty one.
      const Bytes text = c.text.empty() ? Bytes() : Encode(form, c.text);
      const Bytes expected = c.text.empty() ? Narrow(c.expected) : Encode(form, c.expected);
      const Bytes edited = Edit(text, c.name, 42);
      // Compared as whole texts, so line ends, the byte-order mark and every untouched line must
      // come back byte for byte in the form of the input.
      EXPECT_EQ(std::string(edited.begin(), edited.end()), std::string(expected.begin(), expected.end()));
      if (c.name == nullptr) continue;
      const RegTextScan scan = Scan(edited, c.name);
      EXPECT_TRUE(scan.hasValue);
      EXPECT_EQ(scan.value.type, 4u);
      EXPECT_EQ(scan.value.head[0], 42);
    }
  }
}

TEST(RegTextTest, NamesThatCannotBeWrittenAreRefused) {
  for (const RegForm& form : kRegForms) {
    SCOPED_TRACE(form.name);
    const Bytes text = Encode(form, kHead);
    EXPECT_EQ(EditRegText(text.data(), text.size(), kKey, "two\nlines", 1, nullptr, 0), 0u);
    EXPECT_EQ(EditRegText(text.data(), text.size(), kKey, "cr\r", 1, nullptr, 0), 0u);
  }
  // Writing into UTF-16 means decoding the name first, so a name that is no valid UTF-8 has no
  // form to be written in.
  const Bytes wide = Narrow(Utf16(kHead));
  EXPECT_EQ(EditRegText(wide.data(), wide.size(), kKey, "\xFF", 1, nullptr, 0), 0u) << "not UTF-8";
  EXPECT_EQ(EditRegText(wide.data(), wide.size(), kKey, "\xC0\xAF", 1, nullptr, 0), 0u) << "overlong";
  EXPECT_EQ(EditRegText(wide.data(), wide.size(), kKey, "\xED\xA0\x80", 1, nullptr, 0), 0u) << "a surrogate";
  EXPECT_EQ(EditRegText(wide.data(), wide.size(), kKey, "\xE2\x82", 1, nullptr, 0), 0u) << "cut short";
  // In a byte text, bytes are names as they are; in UTF-16, a UTF-8 name becomes its characters.
  const Bytes narrow = Narrow(kHead);
  EXPECT_TRUE(Scan(Edit(narrow, "\xFF", 1), "\xFF").hasValue);
  // The last four bytes of the name are U+1F600, beyond 16 bits, so the edit must write the
  // surrogate pair D83D DE00.
  const Bytes edited = Edit(wide, "V\xC3\xA4\xF0\x9F\x98\x80", 1);
  EXPECT_EQ(edited, Narrow(Utf16(kHead + "\"V\xC3\xA4\xF0\x9F\x98\x80\"=dword:00000001\n")));
}

TEST(RegTextTest, EditWritesNoMoreThanItsCapacity) {
  const Bytes text = Narrow(kHead);
  const size_t size = EditRegText(text.data(), text.size(), kKey, "A", 1, nullptr, 0);
  ASSERT_EQ(size, text.size() + std::strlen("\"A\"=dword:00000001\n"));
  Bytes out(size + 8, 0xEE);
  // Five bytes short: the call still returns the full size, by which a caller can tell that the
  // text was cut.
  EXPECT_EQ(EditRegText(text.data(), text.size(), kKey, "A", 1, out.data(), size - 5), size);
  EXPECT_EQ(Bytes(out.begin(), out.begin() + 10), Bytes(text.begin(), text.begin() + 10));
  // The 5 bytes held back and the 8 beyond the full size, 13 in all, must keep their filling of
  // EE.
  for (size_t k = size - 5; k < out.size(); ++k) EXPECT_EQ(out[k], 0xEE) << k;
}

// Every cut of an export, an odd byte of UTF-16 included, scans without reading past its end, and setting a value
// in what is left always gives a text that holds the value.
TEST(RegTextTest, EveryCutOfAnExportStaysReadableAndWritable) {
  // MathValidateLevel is 0x12c under the key, lowest byte 2C, and 1 under the other key, so a scan
  // that mixes up the sections reads 1.
  const std::string text = kHead +
                           "\"ValidateMathEnabled\"=dword:00000001\n"
                           "\"Text\"=\"a \\\"quoted\\\" \\\\ text\"\n"
                           "\"Bytes\"=hex:01,02,\\\n  03,04\n"
                           "@=\"default\"\n"
                           "\"MathValidateLevel\"=dword:0000012c\n"
                           "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Other]\n"
                           "\"MathValidateLevel\"=dword:00000001\n";
  for (const RegForm& form : kRegForms) {
    const Bytes whole = Encode(form, text);
    const RegTextScan full = Scan(whole, "MathValidateLevel");
    ASSERT_TRUE(full.hasValue) << form.name;
    EXPECT_EQ(full.value.head[0], 0x2C);
    // Runs from the empty text to the whole one; a cut may fall inside the byte-order mark, a
    // header, an escape or a UTF-16 unit.
    for (size_t cut = 0; cut <= whole.size(); ++cut) {
      SCOPED_TRACE(std::string(form.name) + " cut at " + std::to_string(cut));
      const Bytes part(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
      const RegTextScan scan = Scan(part, "MathValidateLevel");
      EXPECT_LE(scan.keyEnd, cut);
      EXPECT_LE(scan.valueEnd, cut);
      // Whatever the cut took away, the section included, the edit has to supply what the value
      // needs. 0x1234 is stored as 34 then 12, so a swapped order or a leftover 0x12c would show.
      const RegTextScan edited = Scan(Edit(part, "MathValidateLevel", 0x1234), "MathValidateLevel");
      ASSERT_TRUE(edited.hasValue);
      EXPECT_EQ(edited.value.head[0], 0x34);
      EXPECT_EQ(edited.value.head[1], 0x12);
    }
  }
}

// Adding a value never changes how any value already in the text reads, of the key or of another: not at any cut of
// an export (a cut can end inside a hex list that goes on over lines), and not in a store whose last line is such a
// continuation without a line break.
TEST(RegTextTest, AddingAValueChangesNoOtherValue) {
  // Bytes, Wrapped and the last MathValidateLevel go on over lines, so a cut can leave such a list
  // open. A line put straight behind it could be read as its continuation and spoil a value that
  // the edit was not asked to touch.
  const std::string text = kHead +
                           "\"ValidateMathEnabled\"=dword:00000001\n"
                           "\"Bytes\"=hex:01,02,\\\n  03,04\n"
                           "@=\"default\"\n"
                           "\"Wrapped\"=hex(4):05,\\\n  00,\\\n  00,00\n"
                           "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Other]\n"
                           "\"MathValidateLevel\"=hex:01,\\\n  00\n";
  // The empty name is the default value. Each name is asked under both keys, so a value that turns
  // up under the wrong one is noticed as well.
  const char* const names[] = {"ValidateMathEnabled", "Bytes", "", "Wrapped", "MathValidateLevel"};
  const char* const keys[] = {kKey, "HKEY_LOCAL_MACHINE\\SOFTWARE\\Other"};
  // Agreement means the same presence, type, size and head bytes; positions such as valueEnd are
  // left out, since an added line may shift them.
  const auto same = [](const RegTextScan& a, const RegTextScan& b) {
    return a.hasValue == b.hasValue && a.value.type == b.value.type && a.value.size == b.value.size &&
           std::memcmp(a.value.head, b.value.head, sizeof a.value.head) == 0;
  };
  // Reads the 5 names under both keys before and after the edit, 10 pairs. An absent value must
  // stay absent, so the edit may not complete a half-cut line into a valid one either.
  const auto check = [&](const Bytes& before) {
    const Bytes after = Edit(before, "Added", 7);
    ASSERT_TRUE(Scan(after, "Added").hasValue);
    for (const char* key : keys)
      for (const char* name : names)
        EXPECT_TRUE(same(Scan(before, name, key), Scan(after, name, key))) << key << " " << name;
  };
  for (const RegForm& form : kRegForms) {
    SCOPED_TRACE(form.name);
    check(Encode(form, kHead + "\"MathValidateLevel\"=hex:03,\\"));
    // The comparison in check would also pass if the value were missing both times; this shows
    // that the open list still reads as the byte 03 after the edit.
    EXPECT_EQ(Scan(Edit(Encode(form, kHead + "\"MathValidateLevel\"=hex:03,\\"), "Added", 7), "MathValidateLevel")
                  .value.head[0],
              3);
    const Bytes whole = Encode(form, text);
    for (size_t cut = 0; cut <= whole.size(); ++cut) {
      SCOPED_TRACE("cut at " + std::to_string(cut));
      check(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut)));
    }
  }
}

}  // namespace
