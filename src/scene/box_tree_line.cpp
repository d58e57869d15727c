// The box tree and a bore line: every box hit, and the pick, the box that the line enters first.
#include <cmath>
#include <cstdint>

#include "quenril/scene.h"
#include "scene/box_tree.h"
#include "scene/hit_collector.h"
#include "scene/line_node_test.h"
#include "scene/traversal.h"
#include "settings/tolerances.h"
#include "volume/batch_lanes.h"
#include "volume/bore_line_batch.h"
#include "volume/bore_line_filter.h"
#include "volume/bore_line_ops.h"

using namespace quenril;

namespace {

struct NoState {};

// Whether a hit with entry parameter e at index i is picked before the best so far: the smaller entry, a NaN after
// every number, and on a tie (or two NaNs) the smaller index.
bool PicksBefore(double e, uint32_t i, double best, uint32_t bestIndex) {
  if (std::isnan(e) != std::isnan(best)) return !std::isnan(e);
  if (e < best) return true;
  return !(e > best) && i < bestIndex;
}

}  // namespace

// The boxes of a leaf, two at a time, through the batch test's filter where the plan admits it: boxes that it
// decides are hit or missed as the hit test would answer (its proof is with it), and the others take the hit test.
template <bool kAllSloped>
void CollectLeafHits(const TreeView& view, const TreeNode& leaf, const GBoreLine& line, const BoreLinePlan& plan,
                     const FilterLanes<LanesOfTwo>& lanes, HitCollector& found) {
  const uint32_t first = leaf.link, count = LeafCount(leaf);
  GBox boxes[kTreeMaxLeafBoxes + 1];
  for (uint32_t i = 0; i < count; ++i) boxes[i] = view.boxes[view.order[first + i]];
  boxes[count] = boxes[count - 1];  // an odd count's last pair; its second verdict is not read
  for (uint32_t i = 0; i < count; i += 2) {
    const Verdict verdict = Filter<LanesOfTwo, kAllSloped>(lanes, plan, boxes + i);
    for (uint32_t lane = 0; lane < 2 && i + lane < count; ++lane) {
      const bool hit = (verdict.hit >> lane) & 1    ? true
                       : (verdict.miss >> lane) & 1 ? false
                                                    : HitsBox(line, boxes[i + lane], plan.tol, plan.r);
      if (hit) found.Add(view.order[first + i + lane]);
    }
  }
}

// The tolerances are read once, as HitBoxes reads them; every box reached gets the answer that HitBoxes gives it.
unsigned long QueryBoxTree(const GBoxTree& tree, const GBoreLine& line, unsigned long* indices,
                           unsigned long capacity) {
  HitCollector found(indices, capacity);
  TreeView view;
  if (!ViewOf(tree, view)) return found.Finish();
  const BoreLinePlan plan = PlanBatch(line, DistanceTolerance(), RelativeTolerance());
  const LineNodeTest test(line, plan);
  const auto mayHit = [&test](const TreeNode& node, NoState&) {
    double lowerEntry;
    return test.MayHit(node, lowerEntry);
  };
  if (!plan.filterable) {
    CollectHits(
        view, NoState{}, mayHit,
        [&line, &plan](const GBox& box, const NoState&) { return HitsBox(line, box, plan.tol, plan.r); }, found);
    return found.Finish();
  }
  const FilterLanes<LanesOfTwo> lanes(plan);
  if (plan.sloped[0] && plan.sloped[1] && plan.sloped[2])
    WalkTree(view, NoState{}, mayHit, [&](const TreeNode& leaf, const NoState&) {
      CollectLeafHits<true>(view, leaf, line, plan, lanes, found);
    });
  else
    WalkTree(view, NoState{}, mayHit, [&](const TreeNode& leaf, const NoState&) {
      CollectLeafHits<false>(view, leaf, line, plan, lanes, found);
    });
  return found.Finish();
}

// Nearest first: of two children, the one whose boxes may enter earlier is entered first, and a node is left out
// once its boxes cannot enter before the best hit found (an equal entry could still win on its index).
int PickBoxTree(const GBoxTree& tree, const GBoreLine& line, unsigned long* index, double* entry) {
  TreeView view;
  if (!ViewOf(tree, view)) return 0;
  const BoreLinePlan plan = PlanBatch(line, DistanceTolerance(), RelativeTolerance());
  const LineNodeTest test(line, plan);
  struct Pending {
    uint32_t node;
    double lowerEntry;
  };
  Pending stack[kTreeMaxDepth + 1];
  unsigned top = 0;
  bool found = false;
  double best = HUGE_VAL;
  uint32_t bestIndex = 0;
  // Whether a node whose boxes all enter after every t < lowerEntry may still hold a box picked before the best.
  const auto mayBeat = [&](double lowerEntry) { return !found || std::isnan(best) || !(lowerEntry > best); };
  double rootEntry = -HUGE_VAL;
  if (IsOpen(view.nodes[0]) || test.MayHit(view.nodes[0], rootEntry)) stack[top++] = {0, rootEntry};
  while (top > 0) {
    const Pending at = stack[--top];
    if (!mayBeat(at.lowerEntry)) continue;
    const TreeNode& node = view.nodes[at.node];
    if (IsLeaf(node)) {
      for (uint32_t i = node.link, end = node.link + LeafCount(node); i < end; ++i) {
        const uint32_t boxIndex = view.order[i];
        double e;
        if (!HitsBox(line, view.boxes[boxIndex], plan.tol, plan.r, e)) continue;
        if (!found || PicksBefore(e, boxIndex, best, bestIndex)) best = e, bestIndex = boxIndex, found = true;
      }
      continue;
    }
    Pending children[2] = {{at.node + 1, -HUGE_VAL}, {node.link, -HUGE_VAL}};
    bool kept[2];
    for (Pending& child : children) {
      const TreeNode& c = view.nodes[child.node];
      kept[&child - children] = IsOpen(c) || test.MayHit(c, child.lowerEntry);
    }
    // The nearer child goes on top of the stack.
    const int nearer = children[1].lowerEntry < children[0].lowerEntry ? 1 : 0;
    if (kept[1 - nearer] && mayBeat(children[1 - nearer].lowerEntry)) stack[top++] = children[1 - nearer];
    if (kept[nearer] && mayBeat(children[nearer].lowerEntry)) stack[top++] = children[nearer];
  }
  if (!found) return 0;
  if (index != nullptr) *index = bestIndex;
  if (entry != nullptr) *entry = best;
  return 1;
}
