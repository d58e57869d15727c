// Building the box tree: the boxes sorted along a Morton curve of their centres, the sorted run split top down into
// the nodes, then the bounds fitted to the boxes. Nothing depends on the memory's address, the time or a thread: the
// same boxes give the same bytes.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

#include "quenril/scene.h"
#include "quenril/settings.h"
#include "scene/box_tree.h"

using namespace quenril;

namespace {

constexpr uint64_t kUnboundableKey = ~uint64_t{0};
constexpr uint32_t kMortonAxisMax = (1u << kMortonAxisBits) - 1;
constexpr uint32_t kNoParent = UINT32_MAX;

// The 21 bits of v spread out to every third bit.
uint64_t Spread(uint32_t v) {
  uint64_t x = v & kMortonAxisMax;
  x = (x | x << 32) & 0x1f00000000ffffull;
  x = (x | x << 16) & 0x1f0000ff0000ffull;
  x = (x | x << 8) & 0x100f00f00f00f00full;
  x = (x | x << 4) & 0x10c30c30c30c30c3ull;
  x = (x | x << 2) & 0x1249249249249249ull;
  return x;
}

double Centre(const GBox& box, int axis) { return 0.5 * (&box.m_low.m_x)[axis] + 0.5 * (&box.m_high.m_x)[axis]; }

// The Morton key of every box (x in the highest of each three bits), over the cube that holds the centres of the
// boundable boxes, the same scale on every axis: a flat scene is split across its floor before its height. The boxes
// the tree cannot bound get the largest key, so that they gather in subtrees of their own.
void MakeKeys(const GBox* boxes, uint32_t count, uint64_t* keys) {
  double low[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL}, high[3] = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
  for (uint32_t i = 0; i < count; ++i) {
    if (!IsBoundable(boxes[i])) continue;
    for (int k = 0; k < 3; ++k) {
      low[k] = std::min(low[k], Centre(boxes[i], k));
      high[k] = std::max(high[k], Centre(boxes[i], k));
    }
  }
  const double extent = std::max({high[0] - low[0], high[1] - low[1], high[2] - low[2]});
  // extent is -inf without a boundable box, 0 when all centres coincide: every key is then 0.
  const double scale = extent > 0 ? kMortonAxisMax / extent : 0.0;
  for (uint32_t i = 0; i < count; ++i) {
    if (!IsBoundable(boxes[i])) {
      keys[i] = kUnboundableKey;
      continue;
    }
    uint64_t key = 0;
    for (int k = 0; k < 3; ++k) {
      const double q = (Centre(boxes[i], k) - low[k]) * scale;
      const uint32_t cell = q <= 0 ? 0 : q >= kMortonAxisMax ? kMortonAxisMax : static_cast<uint32_t>(q);
      key |= Spread(cell) << (2 - k);
    }
    keys[i] = key;
  }
}

// Sorts the boxes' indices by key, ties in increasing index (a stable radix sort, a byte a pass, from index order):
// keys and order end sorted, the other two arrays are scratch. A pass over a byte that every key shares is skipped.
void SortByKey(uint64_t* keys, uint64_t* scratchKeys, uint32_t* order, uint32_t* scratchOrder, uint32_t count) {
  constexpr int kPasses = 8, kBuckets = 256;
  uint32_t counts[kPasses][kBuckets] = {};
  for (uint32_t i = 0; i < count; ++i) {
    order[i] = i;
    for (int pass = 0; pass < kPasses; ++pass) ++counts[pass][(keys[i] >> (8 * pass)) & 0xff];
  }
  uint64_t* fromKeys = keys;
  uint64_t* toKeys = scratchKeys;
  uint32_t* fromOrder = order;
  uint32_t* toOrder = scratchOrder;
  for (int pass = 0; pass < kPasses; ++pass) {
    const int shift = 8 * pass;
    if (counts[pass][(fromKeys[0] >> shift) & 0xff] == count) continue;
    uint32_t next[kBuckets];
    uint32_t sum = 0;
    for (int b = 0; b < kBuckets; ++b) {
      next[b] = sum;
      sum += counts[pass][b];
    }
    for (uint32_t i = 0; i < count; ++i) {
      const uint32_t at = next[(fromKeys[i] >> shift) & 0xff]++;
      toKeys[at] = fromKeys[i];
      toOrder[at] = fromOrder[i];
    }
    std::swap(fromKeys, toKeys);
    std::swap(fromOrder, toOrder);
  }
  if (fromKeys != keys) {
    std::memcpy(keys, fromKeys, count * sizeof(uint64_t));
    std::memcpy(order, fromOrder, count * sizeof(uint32_t));
  }
}

// Where the sorted run keys[first .. first + count - 1] splits: at the first key in which the highest bit that the
// run's keys differ in is set (a run of equal keys, or one at depth kTreeBalancedDepth or more, in the middle), but
// leaving each side at least kTreeMinLeafBoxes boxes. A side cut short that way is a leaf, and the other side's keys
// then share one bit more.
uint32_t SplitOf(const uint64_t* keys, uint32_t first, uint32_t count, uint32_t depth) {
  const uint64_t differ = keys[first] ^ keys[first + count - 1];
  uint32_t split = count / 2;
  if (differ != 0 && depth < kTreeBalancedDepth) {
    const uint64_t bit = uint64_t{1} << (63 - __builtin_clzll(differ));
    const uint64_t* set =
        std::partition_point(keys + first, keys + first + count, [bit](uint64_t key) { return (key & bit) == 0; });
    split = static_cast<uint32_t>(set - (keys + first));
  }
  return std::min(std::max(split, kTreeMinLeafBoxes), count - kTreeMinLeafBoxes);
}

// Lays out the nodes depth first over the sorted order and returns their number. Each pending range remembers the
// node whose link will name it (the right children) and its depth.
uint32_t LayOutNodes(const uint64_t* keys, uint32_t count, TreeNode* nodes) {
  struct Pending {
    uint32_t first, count, parent, depth;
  };
  Pending stack[kTreeMaxDepth + 1];
  unsigned top = 0;
  stack[top++] = {0, count, kNoParent, 1};
  uint32_t nodeCount = 0;
  while (top > 0) {
    const Pending range = stack[--top];
    const uint32_t at = nodeCount++;
    if (range.parent != kNoParent) nodes[range.parent].link = at;
    TreeNode& node = nodes[at];
    if (range.count <= kTreeMaxLeafBoxes) {
      node.link = range.first;
      node.info = range.count;
      continue;
    }
    node.info = 0;
    const uint32_t split = SplitOf(keys, range.first, range.count, range.depth);
    stack[top++] = {range.first + split, range.count - split, at, range.depth + 1};
    stack[top++] = {range.first, split, kNoParent, range.depth + 1};
  }
  return nodeCount;
}

}  // namespace

unsigned long BoxTreeBytes(unsigned long count) {
  if (count == 0 || count > UINT32_MAX) return 0;
  const uint64_t bytes = LayoutFor(count).end + kTreeAlignment;
  if (bytes > ULONG_MAX || bytes > SIZE_MAX) return 0;
  return static_cast<unsigned long>(bytes);
}

void BuildBoxTree(const GBox* boxes, unsigned long count, void* memory, unsigned long bytes, GBoxTree& tree,
                  long* status) {
  *status = 0;
  tree = GBoxTree{};
  if (count == 0) return;
  const char* refusal = nullptr;
  const unsigned long needed = BoxTreeBytes(count);
  if (boxes == nullptr)
    refusal = "BuildBoxTree: no array of boxes";
  else if (needed == 0)
    refusal = "BuildBoxTree: too many boxes";
  else if (memory == nullptr || bytes < needed)
    refusal = "BuildBoxTree: too little memory";
  if (refusal != nullptr) {
    *status = 2;
    Gassert_debug(refusal);
    return;
  }
  const uint32_t n = static_cast<uint32_t>(count);
  unsigned char* start = AlignedStart(memory);
  const TreeLayout layout = LayoutFor(n);
  TreeNode* nodes = reinterpret_cast<TreeNode*>(start + layout.nodes);
  uint32_t* order = reinterpret_cast<uint32_t*>(start + layout.order);
  uint64_t* keys = reinterpret_cast<uint64_t*>(start + layout.keys);
  MakeKeys(boxes, n, keys);
  SortByKey(keys, keys + n, order, reinterpret_cast<uint32_t*>(start + layout.scratchOrder), n);
  const uint32_t nodeCount = LayOutNodes(keys, n, nodes);
  FitBounds(nodes, nodeCount, order, boxes);
  const TreeHeader header = {kTreeMark, n, nodeCount, 0};
  std::memcpy(start, &header, sizeof header);
  tree.m_boxes = boxes;
  tree.m_memory = start;
  tree.m_count = n;
  tree.m_nodeCount = nodeCount;
}
