// The validation level, the validate switch and the validation flags with their slot table.
#include "settings/validation_flag_slot.h"
#include "support/kernel_test.h"

namespace {

class ValidationSettingsTest : public KernelTest {};

TEST_F(ValidationSettingsTest, StartAtTheirDefaults) {
  EXPECT_EQ(GetValidLevel(), 0);
  EXPECT_EQ(GetValidate(), 1);
  EXPECT_EQ(GetPosDblAlgn(), 1);
  for (int id = 0; id < 256; ++id) EXPECT_EQ(CheckValidationFlag(static_cast<unsigned char>(id)), 0) << id;
}

TEST_F(ValidationSettingsTest, ValidateSwitchChangesOnlyAtLevelZero) {
  SetValidLevel(3);
  EXPECT_EQ(GetValidLevel(), 3);
  // Ignored at level 3, so the switch still reads its default of 1.
  SetValidate(0);
  EXPECT_EQ(GetValidate(), 1);
  SetValidLevel(0);
  SetValidate(0);
  EXPECT_EQ(GetValidate(), 0);
  SetValidLevel(-1);  // stored unconditionally, negative levels too
  EXPECT_EQ(GetValidLevel(), -1);
  // Level -1 blocks the switch just as 3 did, so the 0 stored at level 0 remains.
  SetValidate(5);
  EXPECT_EQ(GetValidate(), 0);
  EXPECT_EQ(sink::Count(), 0u);
}

// The 29 listed ids in slot order; every other id maps to the shared slot 0.
constexpr int kListedIds[] = {3,  4,  12,  14,  15,  16,  23,  24,  25,  27,  29,  30,  31,  32, 33,
                              40, 50, 103, 104, 105, 112, 115, 116, 125, 127, 140, 145, 150, 151};

TEST_F(ValidationSettingsTest, SlotTable) {
  int expected[256] = {};
  // Slots count from 1 because 0 is the shared one: id 3 (k = 0) gets slot 1, id 151 (k = 28) slot
  // 29.
  for (int k = 0; k < 29; ++k) expected[kListedIds[k]] = k + 1;
  for (int id = 0; id < 256; ++id)
    EXPECT_EQ(quenril::ValidationFlagSlot(static_cast<unsigned char>(id)), expected[id]) << id;
}

// Setting one id raises exactly the ids of its slot: a listed id alone, an unlisted id all unlisted ids.
TEST_F(ValidationSettingsTest, FlagsActOnTheSlotOfTheirId) {
  // The first and last listed ids, then three unlisted ones that share slot 0.
  for (int setId : {3, 151, 0, 7, 255}) {
    SetValidationFlag(static_cast<unsigned char>(setId));
    const int slot = quenril::ValidationFlagSlot(static_cast<unsigned char>(setId));
    for (int id = 0; id < 256; ++id) {
      const int expected = quenril::ValidationFlagSlot(static_cast<unsigned char>(id)) == slot ? 1 : 0;
      EXPECT_EQ(CheckValidationFlag(static_cast<unsigned char>(id)), expected) << "set " << setId << " check " << id;
    }
    // Each round must end with all flags clear, or the next id's expectations would fail.
    ResetValidationFlag(static_cast<unsigned char>(setId));
    for (int id = 0; id < 256; ++id) EXPECT_EQ(CheckValidationFlag(static_cast<unsigned char>(id)), 0) << id;
  }
}

TEST_F(ValidationSettingsTest, SharedSlotAndInitAll) {
  SetValidationFlag(3);
  SetValidationFlag(7);
  EXPECT_EQ(CheckValidationFlag(3), 1);
  EXPECT_EQ(CheckValidationFlag(4), 0);
  EXPECT_EQ(CheckValidationFlag(200), 1);
  ResetValidationFlag(200);  // clears id 7's flag, the shared one
  EXPECT_EQ(CheckValidationFlag(7), 0);
  // Raises the shared flag again, so that the init has both a listed and a shared flag to clear.
  SetValidationFlag(200);
  InitAllValidationFlags();
  EXPECT_EQ(CheckValidationFlag(3), 0);
  EXPECT_EQ(CheckValidationFlag(7), 0);
  EXPECT_EQ(sink::Count(), 0u);
}

}  // namespace
