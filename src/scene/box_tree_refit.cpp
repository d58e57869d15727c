// The box tree's bounds: fitted to the boxes once the builder has laid out the nodes, and again by RefitBoxTree after
// the boxes moved.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "quenril/scene.h"
#include "quenril/settings.h"
#include "scene/box_tree.h"

using namespace quenril;

namespace {

// The next float below (above) a finite f, by its bits: a step of one unit in the last place away from zero for one
// sign, towards it for the other, and the smallest subnormal of the right sign from a zero.
float StepDown(float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  bits = f > 0 ? bits - 1 : f < 0 ? bits + 1 : 0x80000001u;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}
float StepUp(float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  bits = f > 0 ? bits + 1 : f < 0 ? bits - 1 : 0x00000001u;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

// The float nearest x, moved one step down (up) where it lies above (below) x: a float bound that contains x. Only
// coordinates of boundable boxes come here, well within the floats' range.
float RoundedDown(double x) {
  const float f = static_cast<float>(x);
  return static_cast<double>(f) > x ? StepDown(f) : f;
}
float RoundedUp(double x) {
  const float f = static_cast<float>(x);
  return static_cast<double>(f) < x ? StepUp(f) : f;
}

// The exact bounds of some boxes and their flags, gathered as doubles.
struct Bounds {
  double low[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL};
  double high[3] = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
  uint32_t flags = 0;

  void Add(const GBox& box) {
    if (!IsBoundable(box)) {
      flags |= kNodeOpen;
      return;
    }
    const double* lo = &box.m_low.m_x;
    const double* hi = &box.m_high.m_x;
    for (int k = 0; k < 3; ++k) {
      low[k] = std::min(low[k], lo[k]);
      high[k] = std::max(high[k], hi[k]);
      if (hi[k] - lo[k] < kTreeFlatExtent) flags |= kNodeFlatX << k;
    }
  }
  void Add(const TreeNode& node) {
    flags |= node.info & ~kNodeCountMask;
    if (IsOpen(node)) return;
    for (int k = 0; k < 3; ++k) {
      low[k] = std::min(low[k], static_cast<double>(node.low[k]));
      high[k] = std::max(high[k], static_cast<double>(node.high[k]));
    }
  }
  void StoreInto(TreeNode& node) const {
    node.info = (node.info & kNodeCountMask) | flags;
    for (int k = 0; k < 3; ++k) {
      // An open node's bounds are never read; zeros keep its bytes the same on every run.
      node.low[k] = (flags & kNodeOpen) ? 0.0f : RoundedDown(low[k]);
      node.high[k] = (flags & kNodeOpen) ? 0.0f : RoundedUp(high[k]);
    }
  }
};

// How many order positions ahead of the one being read the boxes are fetched into the cache.
constexpr uint32_t kPrefetchDistance = 16;

}  // namespace

// The leaves' boxes are read from the last order position to the first, each box fetched kPrefetchDistance positions
// ahead of its use: in a scene whose order does not follow the caller's array, most boxes would otherwise cost a
// cache miss each.
void quenril::FitBounds(TreeNode* nodes, uint32_t nodeCount, const uint32_t* order, const GBox* boxes) {
  for (uint32_t at = nodeCount; at-- > 0;) {
    TreeNode& node = nodes[at];
    Bounds bounds;
    if (IsLeaf(node)) {
      const uint32_t first = node.link, count = LeafCount(node);
      for (uint32_t i = first; i < first + count; ++i) {
        if (i >= kPrefetchDistance) __builtin_prefetch(&boxes[order[i - kPrefetchDistance]]);
        bounds.Add(boxes[order[i]]);
      }
    } else {
      bounds.Add(nodes[at + 1]);
      bounds.Add(nodes[node.link]);
    }
    bounds.StoreInto(node);
  }
}

void RefitBoxTree(GBoxTree& tree, const GBox* boxes, long* status) {
  *status = 0;
  if (tree.m_count == 0 && tree.m_nodeCount == 0) {
    tree.m_boxes = boxes;
    return;
  }
  const char* refusal = boxes == nullptr    ? "RefitBoxTree: no array of boxes"
                        : !NamesATree(tree) ? "RefitBoxTree: not a box tree"
                                            : nullptr;
  if (refusal != nullptr) {
    *status = 2;
    Gassert_debug(refusal);
    return;
  }
  tree.m_boxes = boxes;
  unsigned char* start = static_cast<unsigned char*>(tree.m_memory);
  const TreeLayout layout = LayoutFor(tree.m_count);
  FitBounds(reinterpret_cast<TreeNode*>(start + layout.nodes), tree.m_nodeCount,
            reinterpret_cast<const uint32_t*>(start + layout.order), boxes);
}
