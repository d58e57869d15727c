// The box tree's layout in the caller's memory, its nodes, and what the builder, the refit and the queries share.
//
// The memory holds, from the first multiple of kTreeAlignment on: a header that names the tree (so that a record
// whose memory holds no tree is taken for none), the nodes, then the order (the index of every box, leaf by leaf),
// then the builder's scratch (the Morton keys of two sorting passes and a second index array). The
// nodes are stored depth first: an inner node's left child follows it, its right child is named by its link. A
// leaf's boxes are order[link .. link + count - 1]; the leaves of a subtree hold one run of the order.
//
// A node's bounds are floats rounded outwards from the bounds of its boxes, so that they contain every box below as
// real numbers. A node above any box that the tree cannot bound (see IsBoundable) is open: its bounds mean nothing,
// and every query enters it. A node records, per axis, whether a box below is flat there (thinner than
// kTreeFlatExtent).
#ifndef QUENRIL_SRC_SCENE_BOX_TREE_H
#define QUENRIL_SRC_SCENE_BOX_TREE_H

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "quenril/box.h"
#include "quenril/scene.h"
#include "settings/constants.h"

namespace quenril {

struct TreeNode {
  float low[3], high[3];
  uint32_t link;  // inner node: the right child's index; leaf: the position of its first box in the order
  uint32_t info;  // the leaf's box count (0 for an inner node), the open flag and the flat axes
};
static_assert(sizeof(TreeNode) == 32, "two nodes a cache line");

constexpr uint32_t kNodeCountMask = 0xff;
constexpr uint32_t kNodeOpen = 1u << 8;
constexpr uint32_t kNodeFlatX = 1u << 9;  // kNodeFlatX << k for axis k
static_assert(kTreeMaxLeafBoxes <= kNodeCountMask, "leaf counts fit their bits");

inline bool IsLeaf(const TreeNode& node) { return (node.info & kNodeCountMask) != 0; }
inline bool IsOpen(const TreeNode& node) { return (node.info & kNodeOpen) != 0; }
inline bool IsFlat(const TreeNode& node, int axis) { return (node.info & (kNodeFlatX << axis)) != 0; }
inline uint32_t LeafCount(const TreeNode& node) { return node.info & kNodeCountMask; }

// The most nodes a tree over count boxes has: one leaf up to kTreeMaxLeafBoxes boxes; beyond, leaves of at least
// kTreeMinLeafBoxes boxes each, and one inner node fewer than leaves.
inline uint64_t MaxNodes(uint64_t count) {
  if (count == 0) return 0;
  if (count <= kTreeMaxLeafBoxes) return 1;
  return 2 * (count / kTreeMinLeafBoxes) - 1;
}

// The first bytes of a tree's memory: a mark that only the builder writes, and the counts of the record that the
// builder set, which a record must repeat to be taken for the tree.
struct TreeHeader {
  uint32_t mark, count, nodeCount, reserved;
};
constexpr uint32_t kTreeMark = 0x51425431;  // "QBT1"
static_assert(sizeof(TreeHeader) <= kTreeAlignment, "the header fits before the nodes");

// Where each part lies, in bytes from the aligned start.
struct TreeLayout {
  uint64_t nodes, order, keys, scratchOrder, end;
};

inline TreeLayout LayoutFor(uint64_t count) {
  TreeLayout layout;
  layout.nodes = kTreeAlignment;
  layout.order = layout.nodes + MaxNodes(count) * sizeof(TreeNode);
  layout.keys = layout.order + count * sizeof(uint32_t);
  layout.keys = (layout.keys + 7) & ~uint64_t{7};
  layout.scratchOrder = layout.keys + 2 * count * sizeof(uint64_t);
  layout.end = layout.scratchOrder + count * sizeof(uint32_t);
  return layout;
}

// The first multiple of kTreeAlignment at or after memory.
inline unsigned char* AlignedStart(void* memory) {
  const uintptr_t address = reinterpret_cast<uintptr_t>(memory);
  const uintptr_t aligned = (address + (kTreeAlignment - 1)) & ~static_cast<uintptr_t>(kTreeAlignment - 1);
  return static_cast<unsigned char*>(memory) + (aligned - address);
}

// What a query reads of a tree.
struct TreeView {
  const TreeNode* nodes;
  const uint32_t* order;
  const GBox* boxes;
  uint32_t nodeCount;
};

// Whether the record names a tree that the builder made: its memory starts with the builder's header, with the
// record's counts. The empty tree and any other record name none.
inline bool NamesATree(const GBoxTree& tree) {
  if (tree.m_count == 0 || tree.m_nodeCount == 0 || tree.m_memory == nullptr || tree.m_boxes == nullptr) return false;
  TreeHeader header;
  std::memcpy(&header, tree.m_memory, sizeof header);
  return header.mark == kTreeMark && header.count == tree.m_count && header.nodeCount == tree.m_nodeCount;
}

// False for a record that names no tree (the empty tree among them), which every query answers with 0.
inline bool ViewOf(const GBoxTree& tree, TreeView& view) {
  if (!NamesATree(tree)) return false;
  const unsigned char* start = static_cast<const unsigned char*>(tree.m_memory);
  view.nodes = reinterpret_cast<const TreeNode*>(start + LayoutFor(tree.m_count).nodes);
  view.order = reinterpret_cast<const uint32_t*>(start + LayoutFor(tree.m_count).order);
  view.boxes = tree.m_boxes;
  view.nodeCount = tree.m_nodeCount;
  return true;
}

// A box the tree can bound: finite coordinates of at most kTreeMaxCoordinate in magnitude and m_low <= m_high on
// every axis (a NaN fails each comparison). Every other box (a null box, an inverted one, one with a NaN or an
// infinity) opens the nodes above it.
inline bool IsBoundable(const GBox& box) {
  const double* low = &box.m_low.m_x;
  const double* high = &box.m_high.m_x;
  for (int k = 0; k < 3; ++k)
    if (!(std::fabs(low[k]) <= kTreeMaxCoordinate && std::fabs(high[k]) <= kTreeMaxCoordinate && low[k] <= high[k]))
      return false;
  return true;
}

// Sets every node's bounds and flags from boxes, leaves first (children follow their parents, so the nodes are
// visited from the last to the first): what the builder does once the structure stands, and what the refit does.
void FitBounds(TreeNode* nodes, uint32_t nodeCount, const uint32_t* order, const GBox* boxes);

}  // namespace quenril

#endif
