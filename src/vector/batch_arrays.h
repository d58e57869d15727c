// What every batch operation (the batch mappings, HitBoxes) does with a missing array: it refuses the batch.
#ifndef QUENRIL_SRC_VECTOR_BATCH_ARRAYS_H
#define QUENRIL_SRC_VECTOR_BATCH_ARRAYS_H

#include "quenril/settings.h"

namespace quenril {

// A null source or destination with a count above 0: reports the operation's message and gives true, so that the
// caller writes nothing. A count of 0 needs neither array.
inline bool RefusesMissingArrays(const void* source, const void* destination, unsigned long count,
                                 const char* message) {
  if (count == 0 || (source != nullptr && destination != nullptr)) return false;
  Gassert_debug(message);
  return true;
}

}  // namespace quenril

#endif
