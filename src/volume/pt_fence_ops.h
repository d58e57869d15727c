// Internal helpers of the point fence, shared with the point frustum and the bore cone.
#ifndef QUENRIL_SRC_VOLUME_PT_FENCE_OPS_H
#define QUENRIL_SRC_VOLUME_PT_FENCE_OPS_H

#include <cstddef>
#include <cstring>

#include "quenril/settings.h"
#include "quenril/volume.h"

namespace quenril {

// A fence that has positions but no array to hold them: its m_points is null while m_numPoints > 0. The operations
// that meet one report message and write nothing. (An empty fence needs no array.)
inline bool RefusesLostPositions(const GPtFence& fence, const char* message) {
  if (fence.m_numPoints == 0 || fence.m_points != nullptr) return false;
  Gassert_debug(message);
  return true;
}

// Copies n positions; the two arrays may be one, or overlap.
inline void CopyPositions(GPosition* destination, const GPosition* source, std::size_t n) {
  if (n > 0) std::memmove(destination, source, n * sizeof(GPosition));
}

}  // namespace quenril

#endif
