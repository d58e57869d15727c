// The switches' store outside Windows: a .reg file that the test writes line by line and reads back as text.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "settings/switch_store.h"

namespace fs = std::filesystem;

namespace {

// Write puts this line out and HasKey looks for the same text, so both change together.
constexpr char kSection[] = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Veltraco\\Plexa\\Core\\Debug]";

// A quoted text, with \\ and \" for its backslashes and quotes.
std::string Escaped(const char* text) {
  std::string quoted = "\"";
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p == '\\' || *p == '"') quoted += '\\';
    quoted += *p;
  }
  return quoted + "\"";
}

// A value name as the file writes it: quoted, or @ for the default value.
std::string Quoted(const char* name) { return *name == '\0' ? "@" : Escaped(name); }

// Bytes become two-digit hex parted by commas: {1, 9, 9, 9} gives 01,09,09,09, and empty data
// gives an empty text.
std::string Hex(const std::vector<unsigned char>& data) {
  std::string text;
  char byte[4];
  for (unsigned char b : data) {
    std::snprintf(byte, sizeof byte, text.empty() ? "%02x" : ",%02x", b);
    text += byte;
  }
  return text;
}

}  // namespace

struct SwitchStore::Impl {
  fs::path folder;
  fs::path file;
  bool hasKey = false;
  // Setting a name again replaces its line, so the file never holds one name twice. Names that
  // differ only in case are separate entries here.
  std::map<std::string, std::string> lines;  // each value's line, by name

  // Rewrites the whole file from hasKey and lines. Value lines need the section above them, which
  // is why Set turns hasKey on and RemoveKey clears the lines.
  void Write() const {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << "Windows Registry Editor Version 5.00\n\n";
    if (hasKey) out << kSection << "\n";
    for (const auto& line : lines) out << line.second << "\n";
    EXPECT_TRUE(out.good()) << file;
  }
  void Set(const char* name, const std::string& data) {
    hasKey = true;
    lines[name] = Quoted(name) + "=" + data;
    Write();
  }
  // A file that cannot be opened reads as an empty text, so HasKey and Dword then answer false.
  std::string Text() const {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
};

SwitchStore::SwitchStore() : impl_(new Impl) {
  std::string pattern = testing::TempDir() + "quenril-registry-XXXXXX";
  // mkdtemp replaces the X characters in place, so pattern holds the real folder name afterwards.
  // The .reg file itself appears only with the first Write.
  EXPECT_NE(mkdtemp(&pattern[0]), nullptr) << pattern;
  impl_->folder = pattern;
  impl_->file = impl_->folder / "registry.reg";
  setenv("QUENRIL_REGISTRY_FILE", impl_->file.c_str(), 1);
}

SwitchStore::~SwitchStore() {
  std::error_code ignored;
  // The error code overload keeps a failed removal from throwing out of the destructor.
  fs::remove_all(impl_->folder, ignored);
  delete impl_;
}

void SwitchStore::AddKey() {
  impl_->hasKey = true;
  impl_->Write();
}

void SwitchStore::SetDword(const char* name, uint32_t value) {
  char data[16];
  // Eight digits with leading zeros: 257 is written as dword:00000101.
  std::snprintf(data, sizeof data, "dword:%08lx", static_cast<unsigned long>(value));
  impl_->Set(name, data);
}

void SwitchStore::SetString(const char* name, const char* text) { impl_->Set(name, Escaped(text)); }

void SwitchStore::SetBinary(const char* name, const std::vector<unsigned char>& data) {
  impl_->Set(name, "hex:" + Hex(data));
}

void SwitchStore::RemoveKey() {
  impl_->hasKey = false;
  impl_->lines.clear();
  impl_->Write();
}

bool SwitchStore::HasKey() const { return impl_->Text().find(std::string(kSection) + "\n") != std::string::npos; }

bool SwitchStore::Dword(const char* name, uint32_t* value) const {
  // The added line break ties the match to the start of a line, so that @=dword: inside another
  // value's text is not taken for the default value.
  const std::string text = "\n" + impl_->Text();
  const std::string prefix = "\n" + Quoted(name) + "=dword:";
  const size_t at = text.find(prefix);
  if (at == std::string::npos) return false;
  unsigned long read;
  if (std::sscanf(text.c_str() + at + prefix.size(), "%8lx", &read) != 1) return false;
  *value = static_cast<uint32_t>(read);
  return true;
}

std::string SwitchStore::Snapshot() const { return fs::exists(impl_->file) ? impl_->Text() : "no store file"; }

bool SwitchStore::RefuseCreation() {
  // A folder that is a regular file can be neither made nor written, whatever the rights of the process.
  const fs::path notAFolder = impl_->folder / "not-a-folder";
  std::ofstream(notAFolder) << "a file\n";
  // From here on HasKey, Snapshot and Write use the unreachable path too; folder stays the same,
  // so the destructor still removes everything.
  impl_->file = notAFolder / "registry.reg";
  setenv("QUENRIL_REGISTRY_FILE", impl_->file.c_str(), 1);
  return true;
}
