// The registry as the debug switches see it: keys below the local machine's hive, and the six operations the
// switches need. On Windows these are the Win32 registry's own calls; elsewhere a .reg text file stands in for the
// hive (registry_store_file.cpp). No operation reports anything to the sink: a failure is only the false it returns.
#ifndef QUENRIL_SRC_SETTINGS_REGISTRY_STORE_H
#define QUENRIL_SRC_SETTINGS_REGISTRY_STORE_H

#include <cstdint>

#include "settings/constants.h"

namespace quenril {

// An open key. What it points at belongs to the store until CloseRegistryKey.
struct RegistryKeyState;
using RegistryKey = RegistryKeyState*;
using RegistryData = unsigned char[kRegistryDataBytes];

// Opens the existing key at path (below HKEY_LOCAL_MACHINE) with the right to query its values only. False when the
// key does not exist or cannot be opened; *key is then unchanged.
bool OpenRegistryKeyForReading(const char* path, RegistryKey* key);

// Reads the data of the value name (the empty name is the key's default value) into data, without asking for its
// type. False when the value does not exist or its data is longer than kRegistryDataBytes. On success the first
// bytes of data hold the value's data; bytes past shorter data keep what they held.
bool QueryRegistryValue(RegistryKey key, const char* name, RegistryData& data);

// Creates the key at path, or opens it where it exists, with full access, as a non-volatile key of the class text
// "REG_DWORD" and no security attributes. *created says whether the key was made by this call. False when the key
// can be neither created nor opened with full access; *key and *created are then unchanged.
bool CreateRegistryKey(const char* path, RegistryKey* key, bool* created);

// As QueryRegistryValue, and writes the value's type (REG_DWORD, REG_SZ, ...) to *type on success.
bool QueryRegistryValueWithType(RegistryKey key, const char* name, uint32_t* type, RegistryData& data);

// Sets the value name to a REG_DWORD holding value (four bytes, least significant first).
bool SetRegistryDword(RegistryKey key, const char* name, uint32_t value);

void CloseRegistryKey(RegistryKey key);

}  // namespace quenril

#endif
