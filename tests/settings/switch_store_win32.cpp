// The switches' store on Windows: the debug key of the machine's registry, set up and read back through the Win32
// registry's own calls.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "settings/switch_store.h"

namespace {

// The debug key and the keys above it, outermost first.
const char* const kKeys[] = {"SOFTWARE\\Veltraco", "SOFTWARE\\Veltraco\\Plexa", "SOFTWARE\\Veltraco\\Plexa\\Core",
                             "SOFTWARE\\Veltraco\\Plexa\\Core\\Debug"};
constexpr int kKeyCount = 4;
constexpr int kCore = 2;
constexpr int kDebug = 3;

HKEY Open(int level, REGSAM access) {
  HKEY key;
  return RegOpenKeyExA(HKEY_LOCAL_MACHINE, kKeys[level], 0, access, &key) == ERROR_SUCCESS ? key : nullptr;
}

HKEY Open(REGSAM access) { return Open(kDebug, access); }

bool Exists(int level) {
  HKEY key = Open(level, KEY_QUERY_VALUE);
  if (key != nullptr) RegCloseKey(key);
  return key != nullptr;
}

}  // namespace

struct SwitchStore::Impl {
  // The keys above the debug key that were there before the test; the others are the test's (whether the test or the
  // switches made them), and go with it.
  bool existed[kKeyCount] = {};

  void Create(int level, DWORD options) {
    HKEY key;
    ASSERT_EQ(
        RegCreateKeyExA(HKEY_LOCAL_MACHINE, kKeys[level], 0, nullptr, options, KEY_ALL_ACCESS, nullptr, &key, nullptr),
        ERROR_SUCCESS)
        << kKeys[level];
    RegCloseKey(key);
  }
  void Set(const char* name, DWORD type, const void* data, DWORD size) {
    for (int level = 0; level < kKeyCount; ++level) Create(level, REG_OPTION_NON_VOLATILE);
    HKEY key = Open(KEY_SET_VALUE);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS) << name;
    RegCloseKey(key);
  }
};

SwitchStore::SwitchStore() : impl_(new Impl) {
  RemoveKey();
  EXPECT_FALSE(HasKey());
  for (int level = 0; level < kDebug; ++level) impl_->existed[level] = Exists(level);
}

SwitchStore::~SwitchStore() {
  RemoveKey();
  for (int level = kDebug - 1; level >= 0; --level)
    if (!impl_->existed[level]) RegDeleteKeyA(HKEY_LOCAL_MACHINE, kKeys[level]);
  delete impl_;
}

void SwitchStore::AddKey() {
  for (int level = 0; level < kKeyCount; ++level) impl_->Create(level, REG_OPTION_NON_VOLATILE);
}

void SwitchStore::SetDword(const char* name, uint32_t value) {
  const DWORD dword = value;
  impl_->Set(name, REG_DWORD, &dword, sizeof dword);
}

void SwitchStore::SetString(const char* name, const char* text) {
  impl_->Set(name, REG_SZ, text, static_cast<DWORD>(std::strlen(text) + 1));
}

void SwitchStore::SetBinary(const char* name, const std::vector<unsigned char>& data) {
  impl_->Set(name, REG_BINARY, data.data(), static_cast<DWORD>(data.size()));
}

void SwitchStore::RemoveKey() { RegDeleteTreeA(HKEY_LOCAL_MACHINE, kKeys[kDebug]); }

bool SwitchStore::HasKey() const { return Exists(kDebug); }

bool SwitchStore::Dword(const char* name, uint32_t* value) const {
  HKEY key = Open(KEY_QUERY_VALUE);
  if (key == nullptr) return false;
  DWORD type, dword, size = sizeof dword;
  const bool read =
      RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&dword), &size) == ERROR_SUCCESS &&
      type == REG_DWORD && size == sizeof dword;
  RegCloseKey(key);
  if (read) *value = dword;
  return read;
}

std::string SwitchStore::Snapshot() const {
  HKEY key = Open(KEY_QUERY_VALUE);
  if (key == nullptr) return "no key";
  std::string snapshot;
  for (DWORD index = 0;; ++index) {
    char name[256];
    BYTE data[256];
    DWORD nameSize = sizeof name, dataSize = sizeof data, type;
    if (RegEnumValueA(key, index, name, &nameSize, nullptr, &type, data, &dataSize) != ERROR_SUCCESS) break;
    char line[16];
    std::snprintf(line, sizeof line, "=%lu:", static_cast<unsigned long>(type));
    snapshot += std::string(name, nameSize) + line;
    for (DWORD k = 0; k < dataSize; ++k) {
      std::snprintf(line, sizeof line, "%02x", data[k]);
      snapshot += line;
    }
    snapshot += "\n";
  }
  RegCloseKey(key);
  return snapshot;
}

bool SwitchStore::RefuseCreation() {
  // The registry refuses a non-volatile key below a volatile one. (Wine, where CI runs these tests, does not enforce
  // a key's access rights, so a denied right cannot be set up there; the refusal takes the same path.)
  if (impl_->existed[kCore]) return false;
  for (int level = 0; level < kCore; ++level) impl_->Create(level, REG_OPTION_NON_VOLATILE);
  impl_->Create(kCore, REG_OPTION_VOLATILE);
  return true;
}
