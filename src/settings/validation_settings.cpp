// The valid level, the validate switch, the validation flags and the alignment constant. The kernel keeps these for
// the application's modules and never reads them itself.
#include <array>
#include <cstring>

#include "quenril/settings.h"
#include "settings/validation_flag_slot.h"

using namespace quenril;

namespace {

constexpr int kFlagSlots = 64;

// Ids with a flag of their own, in slot order: kFlagIds[k] owns slot k + 1.
constexpr unsigned char kFlagIds[] = {3,  4,  12,  14,  15,  16,  23,  24,  25,  27,  29,  30,  31,  32, 33,
                                      40, 50, 103, 104, 105, 112, 115, 116, 125, 127, 140, 145, 150, 151};
static_assert(sizeof(kFlagIds) == 29, "29 ids have a flag of their own");

constexpr std::array<unsigned char, 256> BuildSlotTable() {
  std::array<unsigned char, 256> table{};
  for (unsigned int k = 0; k < sizeof(kFlagIds); ++k) table[kFlagIds[k]] = static_cast<unsigned char>(k + 1);
  return table;
}
constexpr std::array<unsigned char, 256> kSlotOfId = BuildSlotTable();

int g_validLevel = 0;
int g_validate = 1;
unsigned char g_validationFlags[kFlagSlots] = {};

}  // namespace

namespace quenril {

int ValidationFlagSlot(unsigned char id) { return kSlotOfId[id]; }

}  // namespace quenril

int GetValidLevel() { return g_validLevel; }
void SetValidLevel(int level) { g_validLevel = level; }

int GetValidate() { return g_validate; }
void SetValidate(int value) {
  if (g_validLevel == 0) g_validate = value;
}

void InitAllValidationFlags() { std::memset(g_validationFlags, 0, sizeof(g_validationFlags)); }
void SetValidationFlag(unsigned char id) { g_validationFlags[ValidationFlagSlot(id)] = 1; }
void ResetValidationFlag(unsigned char id) { g_validationFlags[ValidationFlagSlot(id)] = 0; }
int CheckValidationFlag(unsigned char id) { return g_validationFlags[ValidationFlagSlot(id)]; }

int GetPosDblAlgn() { return 1; }
