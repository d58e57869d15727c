// Maps a validation flag id to its slot of the 64-byte flag array.
#ifndef QUENRIL_SRC_SETTINGS_VALIDATION_FLAG_SLOT_H
#define QUENRIL_SRC_SETTINGS_VALIDATION_FLAG_SLOT_H

namespace quenril {

// The slot of one of the 29 listed ids (1 to 29), or the shared slot 0 for every other id.
int ValidationFlagSlot(unsigned char id);

}  // namespace quenril

#endif
