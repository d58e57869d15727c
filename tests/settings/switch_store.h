// The registry store that the debug switches of this test process read, set up by the test itself: it starts without
// the debug key and is removed when the test ends. Outside Windows it is a .reg file in a temporary folder of its
// own, which QUENRIL_REGISTRY_FILE names. On Windows it is the debug key of the machine's own registry, which these
// tests delete and create: run them where that key belongs to no one else (CI runs them in a fresh Wine prefix).
#ifndef QUENRIL_TESTS_SETTINGS_SWITCH_STORE_H
#define QUENRIL_TESTS_SETTINGS_SWITCH_STORE_H

#include <cstdint>
#include <string>
#include <vector>

class SwitchStore {
 public:
  SwitchStore();
  ~SwitchStore();
  SwitchStore(const SwitchStore&) = delete;
  SwitchStore& operator=(const SwitchStore&) = delete;

  // The debug key without values, where it is missing.
  void AddKey();
  // Values of the debug key, which is added where missing.
  void SetDword(const char* name, uint32_t value);
  void SetString(const char* name, const char* text);
  void SetBinary(const char* name, const std::vector<unsigned char>& data);
  void RemoveKey();

  bool HasKey() const;
  // The DWORD value the key holds under name; false where it holds none of that type.
  bool Dword(const char* name, uint32_t* value) const;
  // Everything the store holds, to tell whether anything was written.
  std::string Snapshot() const;

  // Makes creating the debug key fail from now on, the key being missing; false where that cannot be arranged.
  bool RefuseCreation();

 private:
  struct Impl;
  Impl* impl_;
};

#endif
