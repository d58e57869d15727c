// HitBoxes for a clip volume: the volume against many boxes at once, each answer that of volume && box.
#include "quenril/volume.h"
#include "settings/constants.h"
#include "settings/tolerances.h"
#include "volume/batch.h"
#include "volume/clip_volume_ops.h"

using namespace quenril;

// The planes are normalised once for the whole batch, as the single test normalises each when it reaches it (a
// plane without a normal reports its message once, here, rather than once for each box that reaches it).
unsigned long HitBoxes(const GClipVolume& volume, const GBox* boxes, unsigned long count, unsigned char* hits) {
  if (count == 0 || RefusesMissingArrays(boxes, hits, count)) return 0;
  UnitPlane unit[kMaxClipPlanes];
  const unsigned n = NormalizedPlanes(volume, unit);
  PreparedPlane planes[kMaxClipPlanes];
  for (unsigned k = 0; k < n; ++k) planes[k] = PreparePlane(unit[k].c);
  return PlaneHits(planes, n, DistanceTolerance(), boxes, count, hits);
}
