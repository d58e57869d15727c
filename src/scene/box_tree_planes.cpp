// The box tree and the volumes bounded by planes, the clip volume and the point fence: every box hit, with the planes
// prepared as HitBoxes prepares them and each box reached given HitBoxes' test.
#include <cstddef>

#include "quenril/scene.h"
#include "quenril/settings.h"
#include "scene/box_tree.h"
#include "scene/hit_collector.h"
#include "scene/plane_node_test.h"
#include "scene/traversal.h"
#include "settings/constants.h"
#include "settings/tolerances.h"
#include "volume/batch.h"
#include "volume/clip_volume_ops.h"
#include "volume/pt_fence_ops.h"
#include "volume/scratch.h"

using namespace quenril;

namespace {

// Below a node whose boxes all lie inside some planes, those planes are left out: deep inside the volume a box takes
// no plane test at all.
unsigned long CollectPlaneHits(const TreeView& view, const PreparedPlane* planes, unsigned n, HitCollector& found) {
  const double tol = DistanceTolerance();
  CollectHits(
      view, AllPlanes(n),
      [planes, n, tol](const TreeNode& node, PlaneMask& mask) { return PlanesMayHit(planes, n, tol, node, mask); },
      [planes, n, tol](const GBox& box, PlaneMask mask) { return PlanesHitBox(planes, n, tol, box, mask); }, found);
  return found.Finish();
}

}  // namespace

// The planes are normalised once, as HitBoxes normalises them, with the same messages.
unsigned long QueryBoxTree(const GBoxTree& tree, const GClipVolume& volume, unsigned long* indices,
                           unsigned long capacity) {
  HitCollector found(indices, capacity);
  TreeView view;
  if (!ViewOf(tree, view)) return found.Finish();
  UnitPlane unit[kMaxClipPlanes];
  const unsigned n = NormalizedPlanes(volume, unit);
  PreparedPlane planes[kMaxClipPlanes];
  for (unsigned k = 0; k < n; ++k) planes[k] = PreparePlane(unit[k].c);
  return CollectPlaneHits(view, planes, n, found);
}

// The fence's planes are found once, as HitBoxes finds them, in scratch of the call that stays in its frame for up to
// kTreeLocalPlanes planes.
unsigned long QueryBoxTree(const GBoxTree& tree, const GPtFence& fence, unsigned long* indices,
                           unsigned long capacity) {
  HitCollector found(indices, capacity);
  TreeView view;
  if (!ViewOf(tree, view)) return found.Finish();
  if (fence.m_numPoints == 0 || RefusesLostPositions(fence, "GPtFence: NULL pointer")) return found.Finish();
  const std::size_t n = static_cast<std::size_t>(fence.m_numPoints) + 1;
  const Scratch<GPosition, kTreeLocalPlanes> points(n);
  const Scratch<GUnitVector, kTreeLocalPlanes> normals(points.data() != nullptr ? n : 0);
  const Scratch<PreparedPlane, kTreeLocalPlanes> planes(normals.data() != nullptr ? n : 0);
  if (points.data() == nullptr || normals.data() == nullptr || planes.data() == nullptr) {
    Gassert_debug("PtFence&&: no memory");
    return found.Finish();
  }
  PrepareFencePlanes(fence, points.data(), normals.data(), planes.data());
  return CollectPlaneHits(view, planes.data(), static_cast<unsigned>(n), found);
}
