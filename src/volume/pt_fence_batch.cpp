// HitBoxes for a point fence: the fence against many boxes at once, each answer that of fence && box.
#include <cstddef>
#include <cstring>

#include "quenril/settings.h"
#include "quenril/volume.h"
#include "settings/constants.h"
#include "settings/tolerances.h"
#include "vector/vector_ops.h"
#include "volume/batch.h"
#include "volume/pt_fence_ops.h"
#include "volume/scratch.h"

using namespace quenril;

namespace {

// Every box gets 0, as the single test answers an empty fence, one that lost its positions, and a refused heap.
unsigned long NoHits(unsigned char* hits, unsigned long count) {
  std::memset(hits, 0, count);
  return 0;
}

unsigned long NoMemory(unsigned char* hits, unsigned long count) {
  Gassert_debug("PtFence&&: no memory");
  return NoHits(hits, count);
}

}  // namespace

// The planes are found once for the whole batch (each message of FindPlanes, and those of a lost array or a refused
// heap, is reported once, here, rather than once for each box), in scratch that lives in the call, on the heap above
// 7 planes as for the single test.
unsigned long HitBoxes(const GPtFence& fence, const GBox* boxes, unsigned long count, unsigned char* hits) {
  if (count == 0 || RefusesMissingArrays(boxes, hits, count)) return 0;
  if (fence.m_numPoints == 0 || RefusesLostPositions(fence, "GPtFence: NULL pointer")) return NoHits(hits, count);
  const std::size_t n = static_cast<std::size_t>(fence.m_numPoints) + 1;
  // Each array asked for only when the one before was given.
  const Scratch<GPosition, kFenceLocalPlanes> points(n);
  if (points.data() == nullptr) return NoMemory(hits, count);
  const Scratch<GUnitVector, kFenceLocalPlanes> normals(n);
  if (normals.data() == nullptr) return NoMemory(hits, count);
  const Scratch<PreparedPlane, kFenceLocalPlanes> planes(n);
  if (planes.data() == nullptr) return NoMemory(hits, count);
  PrepareFencePlanes(fence, points.data(), normals.data(), planes.data());
  return PlaneHits(planes.data(), n, DistanceTolerance(), boxes, count, hits);
}
