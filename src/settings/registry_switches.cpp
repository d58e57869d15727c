// The registry debug switches: values of one machine-wide key, each read at most once per process and then answered
// from its cache (registry_cache.h). The same code runs on every platform; registry_store.h gives the registry.
#include <cstdint>
#include <cstring>

#include "quenril/settings.h"
#include "settings/registry_cache.h"
#include "settings/registry_store.h"

using namespace quenril;

namespace {

constexpr char kDebugKey[] = "SOFTWARE\\Veltraco\\Plexa\\Core\\Debug";

// The switches' rules, each on the first byte of a value's data.
int IsOne(unsigned char first) { return first == 1 ? 1 : 0; }
int IsNotOne(unsigned char first) { return first == 1 ? 0 : 1; }
int AsSignedByte(unsigned char first) { return first < 128 ? first : first - 256; }

SwitchCache g_validateMathEnabled(0);
SwitchCache g_validateMathOuter(0);  // CheckRegistryValidateCoreMath's own cache on top of the switch's
SwitchCache g_boundarySelfXO(0);
SwitchCache g_geom3dBoundary(1);
SwitchCache g_validateAllGTSrfBnd(0);
SwitchCache g_mathValidateLevel(0);
NamedSwitchCache g_debugEntry;

// The switch's cached answer; on the first question, the rule's answer for the value's first data byte, or the
// initial answer when the key or the value cannot be read.
int AskSwitch(SwitchCache& cache, const char* name, int (*rule)(unsigned char)) {
  int answer;
  if (cache.Get(&answer)) return answer;
  RegistryKey key;
  if (OpenRegistryKeyForReading(kDebugKey, &key)) {
    RegistryData data = {};  // data shorter than the buffer leaves zero bytes after it
    const bool read = QueryRegistryValue(key, name, data);
    CloseRegistryKey(key);
    if (read) answer = rule(data[0]);
  }
  return cache.Settle(answer);
}

}  // namespace

int CheckRegistryValidateCoreMath() {
  int answer;
  if (g_validateMathOuter.Get(&answer)) return answer;
  answer = AskSwitch(g_validateMathEnabled, "ValidateMathEnabled", IsOne);
  // The answer and the outer flag are stored at once, so no thread sees the flag without the answer.
  g_validateMathOuter.Set(answer);
  return answer;
}

void ResetRegistryValidationMathFlag() { g_validateMathOuter.Clear(); }

int CheckRegistryBoundarySelfXO() { return AskSwitch(g_boundarySelfXO, "ValidateBndSelfInterXO", IsOne); }

int CheckRegistryForGeom3dBoundary() { return AskSwitch(g_geom3dBoundary, "SkipCheckGeom3dBoundaries", IsNotOne); }

int CheckRegistryValidateAllGTSrfBnd() { return AskSwitch(g_validateAllGTSrfBnd, "ValidateAllGTSrfBnd", IsOne); }

int CheckRegistryForMathValidateLevel() { return AskSwitch(g_mathValidateLevel, "MathValidateLevel", AsSignedByte); }

void SetMathValidateLevel(int level) { g_mathValidateLevel.Set(level); }

int CheckDebugRegEntryCoreMath(char* name, int defaultValue) {
  const char* valueName = name != nullptr ? name : "";  // the registry's own reading of a null name
  int answer;
  if (g_debugEntry.Find(valueName, &answer)) return answer;
  // Where the key can be neither created nor opened with full access, the answer is 0 and the default is neither
  // returned nor written.
  answer = 0;
  RegistryKey key;
  bool created;
  if (CreateRegistryKey(kDebugKey, &key, &created)) {
    RegistryData data = {};
    uint32_t type;  // not tested: the data is read as a DWORD whatever its type
    if (!created && QueryRegistryValueWithType(key, valueName, &type, data)) {
      const uint32_t dword = data[0] | uint32_t{data[1]} << 8 | uint32_t{data[2]} << 16 | uint32_t{data[3]} << 24;
      std::memcpy(&answer, &dword, sizeof answer);
    } else {
      SetRegistryDword(key, valueName, static_cast<uint32_t>(defaultValue));  // a refused write is not told
      answer = defaultValue;
    }
    CloseRegistryKey(key);
  }
  g_debugEntry.Store(valueName, answer);
  return answer;
}
