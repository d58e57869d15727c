// The whole table, family after family.
#include "operations/table.h"

namespace operations {

std::vector<Operation> AllOperations() {
  return Joined({SettingsOperations, VectorOperations, TransfOperations, BoxOperations, VolumeOperations,
                 ClipVolumeAndPrismOperations, PlaneOperations, TextOperations, AssertionOperations, SceneOperations,
                 BatchMappingOperations});
}

}  // namespace operations
