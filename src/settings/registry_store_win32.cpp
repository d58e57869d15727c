// The registry store on Windows: the Win32 registry's own calls on keys below HKEY_LOCAL_MACHINE. An open key is the
// HKEY itself, carried as an opaque pointer.
#include <windows.h>

#include <cstring>

#include "settings/registry_store.h"

namespace quenril {

namespace {

HKEY Handle(RegistryKey key) { return reinterpret_cast<HKEY>(key); }

bool Query(RegistryKey key, const char* name, DWORD* type, RegistryData& data) {
  DWORD size = kRegistryDataBytes;  // data that does not fit gives ERROR_MORE_DATA
  return RegQueryValueExA(Handle(key), name, nullptr, type, data, &size) == ERROR_SUCCESS;
}

}  // namespace

bool OpenRegistryKeyForReading(const char* path, RegistryKey* key) {
  HKEY handle;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path, 0, KEY_QUERY_VALUE, &handle) != ERROR_SUCCESS) return false;
  *key = reinterpret_cast<RegistryKey>(handle);
  return true;
}

bool QueryRegistryValue(RegistryKey key, const char* name, RegistryData& data) {
  return Query(key, name, nullptr, data);
}

bool CreateRegistryKey(const char* path, RegistryKey* key, bool* created) {
  char keyClass[] = "REG_DWORD";  // RegCreateKeyExA takes the class text through a non-const pointer
  HKEY handle;
  DWORD disposition;
  if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, path, 0, keyClass, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &handle,
                      &disposition) != ERROR_SUCCESS)
    return false;
  *key = reinterpret_cast<RegistryKey>(handle);
  *created = disposition == REG_CREATED_NEW_KEY;
  return true;
}

bool QueryRegistryValueWithType(RegistryKey key, const char* name, uint32_t* type, RegistryData& data) {
  DWORD queried;
  if (!Query(key, name, &queried, data)) return false;
  *type = queried;
  return true;
}

bool SetRegistryDword(RegistryKey key, const char* name, uint32_t value) {
  const DWORD dword = value;  // Windows is little-endian: the DWORD's bytes are its data
  BYTE data[sizeof dword];
  std::memcpy(data, &dword, sizeof dword);
  return RegSetValueExA(Handle(key), name, 0, REG_DWORD, data, sizeof data) == ERROR_SUCCESS;
}

void CloseRegistryKey(RegistryKey key) { RegCloseKey(Handle(key)); }

}  // namespace quenril
