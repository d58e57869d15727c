// The box tree and a box: every box whose intersection with it is not null, touching boxes included.
//
// Claim. Where the node test is false, (box & B).IsNull() is 1 for every box B below the node.
// Assumption: B is boundable (IsBoundable) and the node not open, so N.lo <= B.lo and B.hi <= N.hi as real numbers.
// Steps. The intersection of two boxes, neither null, is null unless on every axis fl(hi + tol) > lo (strict), with
// lo = std::max(box.lo, B.lo) and hi = std::min(box.hi, B.hi) (box/box_ops.h).
//   1. Per axis, std::max(box.lo, B.lo) >= std::max(box.lo, N.lo) and std::min(box.hi, B.hi) <= std::min(box.hi, N.hi):
//      the maximum and the minimum are monotone in each argument, and a NaN in box gives NaN on both sides of each.
//   2. Rounding is monotone, so fl(hi_B + tol) <= fl(hi_N + tol) (an infinite tol too).
//   3. Where !(fl(hi_N + tol) > lo_N) on some axis, either a NaN took part (box or tol), and then the same NaN makes
//      B's comparison fail too, or fl(hi_B + tol) <= fl(hi_N + tol) <= lo_N <= lo_B, and B's comparison fails. Either
//      way the intersection is null. No margin is needed: no operation of B's test is left unbounded by the node's.
//   4. "Null" here means the canonical null box that the intersection gives, which IsNull finds null only while
//      1e30 - tol >= -1e30, a distance tolerance up to about 2e30. Beyond it a failed intersection counts as met, so
//      neither the node test nor the shortcut for a null box holds: every box then takes the intersection test.
#include <algorithm>

#include "box/box_ops.h"
#include "quenril/scene.h"
#include "scene/box_tree.h"
#include "scene/hit_collector.h"
#include "scene/traversal.h"
#include "settings/tolerances.h"

using namespace quenril;

namespace {

struct NoState {};

bool MayMeet(const GBox& box, const TreeNode& node, double tol) {
  const double* low = &box.m_low.m_x;
  const double* high = &box.m_high.m_x;
  for (int k = 0; k < 3; ++k) {
    const double lo = std::max(low[k], static_cast<double>(node.low[k]));
    const double hi = std::min(high[k], static_cast<double>(node.high[k]));
    if (!(hi + tol > lo)) return false;
  }
  return true;
}

}  // namespace

// The distance tolerance is read once. A null box meets nothing: the intersection is then null for every box.
unsigned long QueryBoxTree(const GBoxTree& tree, const GBox& box, unsigned long* indices, unsigned long capacity) {
  HitCollector found(indices, capacity);
  TreeView view;
  if (!ViewOf(tree, view)) return found.Finish();
  const double tol = DistanceTolerance();
  const bool proven = IsNullWithin(BoxTraits<GBox>::kNull, tol);  // step 4
  if (proven && IsNullWithin(box, tol)) return found.Finish();
  CollectHits(
      view, NoState{},
      [&box, tol, proven](const TreeNode& node, NoState&) { return !proven || MayMeet(box, node, tol); },
      [&box, tol](const GBox& other, const NoState&) { return !IsNullWithin(Intersection(box, other, tol), tol); },
      found);
  return found.Finish();
}
