// Building the box tree: the bytes it asks for, its refusals, the structure it lays out (every box once, leaves of
// the allowed sizes, bounds that contain their boxes), its determinism, and the capacity of the queries' answers.
#include <climits>
#include <cstdint>
#include <limits>
#include <random>
#include <set>
#include <vector>

#include "scene/box_tree.h"
#include "scene/tree_scenes.h"
#include "support/kernel_test.h"

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using tree_scenes::Kind;
using tree_scenes::OwnedTree;

namespace {

class BoxTreeBuildTest : public KernelTest {};

const quenril::TreeNode* NodesOf(const GBoxTree& tree) {
  return reinterpret_cast<const quenril::TreeNode*>(static_cast<const unsigned char*>(tree.m_memory) +
                                                    quenril::LayoutFor(tree.m_count).nodes);
}
const uint32_t* OrderOf(const GBoxTree& tree) {
  return reinterpret_cast<const uint32_t*>(static_cast<const unsigned char*>(tree.m_memory) +
                                           quenril::LayoutFor(tree.m_count).order);
}

TEST_F(BoxTreeBuildTest, BytesAreAtMost64ABoxAndNeverTooFew) {
  EXPECT_EQ(BoxTreeBytes(0), 0u);
  for (unsigned long count : {1ul, 2ul, 5ul, 6ul, 7ul, 100ul, 999ul, 1000000ul, 10000000ul}) {
    EXPECT_LE(BoxTreeBytes(count), 64 * count + 256) << count;
    EXPECT_GE(BoxTreeBytes(count), quenril::LayoutFor(count).end + quenril::kTreeAlignment - 1) << count;
  }
  // More boxes than 32-bit indices reach, or (where unsigned long has 32 bits) more bytes than it holds.
  EXPECT_EQ(BoxTreeBytes(ULONG_MAX), 0u);
}

TEST_F(BoxTreeBuildTest, RefusalsLeaveTheEmptyTree) {
  const std::vector<GBox> boxes(10, GBox{{0, 0, 0}, {1, 1, 1}});
  std::vector<unsigned char> memory(BoxTreeBytes(10));
  struct Case {
    const GBox* boxes;
    unsigned long count;
    void* memory;
    unsigned long bytes;
    const char* message;
  };
  const Case cases[] = {
      {nullptr, 10, memory.data(), BoxTreeBytes(10), "BuildBoxTree: no array of boxes"},
      {boxes.data(), ULONG_MAX, memory.data(), ULONG_MAX, "BuildBoxTree: too many boxes"},
      {boxes.data(), 10, nullptr, BoxTreeBytes(10), "BuildBoxTree: too little memory"},
      {boxes.data(), 10, memory.data(), BoxTreeBytes(10) - 1, "BuildBoxTree: too little memory"},
  };
  for (const Case& c : cases) {
    sink::Clear();
    GBoxTree tree = {boxes.data(), memory.data(), 3, 3};
    long status = -1;
    BuildBoxTree(c.boxes, c.count, c.memory, c.bytes, tree, &status);
    EXPECT_EQ(status, 2) << c.message;
    EXPECT_THAT(sink::Messages(), ElementsAre(c.message));
    EXPECT_EQ(tree.m_count, 0u);
    EXPECT_EQ(QueryBoxTree(tree, GBox{{0, 0, 0}, {1, 1, 1}}, nullptr, 0), 0u);
  }
}

TEST_F(BoxTreeBuildTest, TheEmptyTreeAnswersNothing) {
  GBoxTree tree = {};
  long status = -1;
  BuildBoxTree(nullptr, 0, nullptr, 0, tree, &status);
  EXPECT_EQ(status, 0);
  const GBoreLine line = BuildBoreLine({0, 0, 0}, {1, 0, 0});
  unsigned long index = 7;
  EXPECT_EQ(QueryBoxTree(tree, line, nullptr, 0), 0u);
  EXPECT_EQ(PickBoxTree(tree, line, &index, nullptr), 0);
  EXPECT_EQ(index, 7u);
  RefitBoxTree(tree, nullptr, &status);
  EXPECT_EQ(status, 0);
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// A record that names memory without a tree in it (one filled field by field, or one whose counts are not the
// builder's) is no tree: queries answer 0, and the refit refuses it without writing.
TEST_F(BoxTreeBuildTest, ARecordWithoutATreeIsNone) {
  const std::vector<GBox> boxes(10, GBox{{0, 0, 0}, {1, 1, 1}});
  OwnedTree owned(boxes);
  std::vector<unsigned char> bytes(32, 1);
  const GBoxTree filled = {boxes.data(), bytes.data(), 4, 4};
  GBoxTree miscounted = owned.tree;
  ++miscounted.m_nodeCount;
  for (GBoxTree tree : {filled, miscounted}) {
    sink::Clear();
    const GBoreLine line = BuildBoreLine({0.5, 0.5, -5}, {0, 0, 1}, 10, 0, 0);
    EXPECT_EQ(QueryBoxTree(tree, line, nullptr, 0), 0u);
    EXPECT_EQ(PickBoxTree(tree, line, nullptr, nullptr), 0);
    long status = -1;
    RefitBoxTree(tree, boxes.data(), &status);
    EXPECT_EQ(status, 2);
    EXPECT_THAT(sink::Messages(), ElementsAre("RefitBoxTree: not a box tree"));
  }
  EXPECT_THAT(bytes, ::testing::Each(1));
  EXPECT_EQ(QueryBoxTree(owned.tree, BuildBoreLine({0.5, 0.5, -5}, {0, 0, 1}, 10, 0, 0), nullptr, 0), 10u);
}

// Every box is in the order once; every leaf holds 6 to 11 boxes (a tree of up to 11 boxes is one leaf); no path is
// deeper than the traversals' stacks; and every node that is not open contains every box below it, as real numbers,
// while every node above a box that the tree cannot bound is open.
::testing::AssertionResult WellFormed(const GBoxTree& tree, const std::vector<GBox>& boxes) {
  const quenril::TreeNode* nodes = NodesOf(tree);
  const uint32_t* order = OrderOf(tree);
  if (tree.m_nodeCount > quenril::MaxNodes(tree.m_count)) return ::testing::AssertionFailure() << "too many nodes";
  std::multiset<uint32_t> seen(order, order + tree.m_count);
  for (uint32_t i = 0; i < tree.m_count; ++i)
    if (seen.count(i) != 1) return ::testing::AssertionFailure() << "box " << i << " appears " << seen.count(i);
  // Each node with the depth and the order range it covers, depth first.
  struct Visit {
    uint32_t node, depth;
  };
  std::vector<Visit> stack = {{0, 1}};
  uint32_t visited = 0, nextPosition = 0;
  std::vector<std::pair<uint32_t, uint32_t>> ranges(tree.m_nodeCount);
  while (!stack.empty()) {
    const Visit v = stack.back();
    stack.pop_back();
    ++visited;
    if (v.node != visited - 1) return ::testing::AssertionFailure() << "node " << v.node << " out of depth-first order";
    if (v.depth > quenril::kTreeMaxDepth) return ::testing::AssertionFailure() << "too deep";
    const quenril::TreeNode& node = nodes[v.node];
    if (!quenril::IsLeaf(node)) {
      stack.push_back({node.link, v.depth + 1});
      stack.push_back({v.node + 1, v.depth + 1});
      continue;
    }
    const uint32_t count = quenril::LeafCount(node);
    if (node.link != nextPosition) return ::testing::AssertionFailure() << "leaves out of order";
    nextPosition += count;
    if (tree.m_count > quenril::kTreeMaxLeafBoxes &&
        (count < quenril::kTreeMinLeafBoxes || count > quenril::kTreeMaxLeafBoxes))
      return ::testing::AssertionFailure() << "a leaf of " << count;
    // The leaf and every node above it: the ancestors are the nodes whose order range holds this one; checked by
    // walking from the root.
    for (uint32_t i = node.link; i < node.link + count; ++i) {
      const GBox& box = boxes[order[i]];
      uint32_t at = 0;
      for (;;) {
        const quenril::TreeNode& n = nodes[at];
        if (!quenril::IsBoundable(box) && !quenril::IsOpen(n)) return ::testing::AssertionFailure() << "not open";
        if (!quenril::IsOpen(n))
          for (int k = 0; k < 3; ++k)
            if (!(n.low[k] <= (&box.m_low.m_x)[k] && (&box.m_high.m_x)[k] <= n.high[k]))
              return ::testing::AssertionFailure() << "box " << order[i] << " outside node " << at;
        if (quenril::IsLeaf(n)) break;
        // The right child's leaves start where its leftmost leaf starts.
        uint32_t leftmost = n.link;
        while (!quenril::IsLeaf(nodes[leftmost])) ++leftmost;
        at = i >= nodes[leftmost].link ? n.link : at + 1;
      }
      if (at != v.node) return ::testing::AssertionFailure() << "box " << order[i] << " reached another leaf";
    }
  }
  if (visited != tree.m_nodeCount || nextPosition != tree.m_count)
    return ::testing::AssertionFailure() << "nodes or boxes left over";
  return ::testing::AssertionSuccess();
}

TEST_F(BoxTreeBuildTest, EveryBoxIsInOneLeafUnderBoundsThatHoldIt) {
  std::mt19937_64 engine(2411);
  for (int count : {1, 2, 6, 11, 12, 13, 17, 64, 1000}) {
    for (Kind kind : tree_scenes::kKinds) {
      const std::vector<GBox> boxes = tree_scenes::Scene(engine, kind, count);
      const OwnedTree owned(boxes);
      EXPECT_TRUE(WellFormed(owned.tree, boxes)) << count << " boxes of kind " << static_cast<int>(kind);
    }
  }
}

// FNV-1a over the tree's header, nodes and order.
uint64_t TreeHash(const GBoxTree& tree) {
  const unsigned char* bytes = static_cast<const unsigned char*>(tree.m_memory);
  const quenril::TreeLayout layout = quenril::LayoutFor(tree.m_count);
  const uint64_t nodesEnd = layout.nodes + tree.m_nodeCount * sizeof(quenril::TreeNode);
  uint64_t hash = 14695981039346656037ull;
  for (uint64_t i = 0; i < layout.order + tree.m_count * sizeof(uint32_t); ++i) {
    if ((i >= sizeof(quenril::TreeHeader) && i < layout.nodes) || (i >= nodesEnd && i < layout.order))
      continue;  // room between the parts
    hash = (hash ^ bytes[i]) * 1099511628211ull;
  }
  return hash;
}

// The same boxes give the same nodes and order at every address, and the same on every platform: the hash of a
// fixed scene's tree is pinned.
TEST_F(BoxTreeBuildTest, TheSameBoxesGiveTheSameTreeByteForByte) {
  std::mt19937_64 engine(2412);
  std::vector<GBox> boxes;
  for (Kind kind : tree_scenes::kKinds)
    for (const GBox& box : tree_scenes::Scene(engine, kind, 400)) boxes.push_back(box);
  const OwnedTree first(boxes, 0), second(boxes, 13), third(boxes, 61);
  ASSERT_EQ(first.tree.m_nodeCount, second.tree.m_nodeCount);
  EXPECT_EQ(TreeHash(first.tree), TreeHash(second.tree));
  EXPECT_EQ(TreeHash(first.tree), TreeHash(third.tree));
  EXPECT_EQ(reinterpret_cast<uintptr_t>(second.tree.m_memory) % quenril::kTreeAlignment, 0u);
  EXPECT_EQ(TreeHash(first.tree), 0x95c0ea42815e9441u) << std::hex << TreeHash(first.tree);
}

TEST_F(BoxTreeBuildTest, AnswersFitTheCapacity) {
  std::mt19937_64 engine(2413);
  const std::vector<GBox> boxes = tree_scenes::Scene(engine, Kind::kClustered, 500);
  const OwnedTree owned(boxes);
  const GBox query = {{-1e30, -1e30, -1e30}, {1e30, 1e30, 1e30}};
  const std::vector<unsigned long> all = tree_scenes::BatchAnswer(query, boxes);
  ASSERT_EQ(all.size(), 500u);
  EXPECT_EQ(QueryBoxTree(owned.tree, query, nullptr, 0), 500u);
  EXPECT_THAT(sink::Messages(), IsEmpty());
  EXPECT_EQ(QueryBoxTree(owned.tree, query, nullptr, 3), 500u);
  EXPECT_THAT(sink::Messages(), ElementsAre("QueryBoxTree: no array of indices"));
  // Too small, exactly right and larger: the lowest indices in increasing order, and nothing past them.
  for (unsigned long capacity : {1ul, 2ul, 17ul, 499ul, 500ul, 501ul, 600ul}) {
    std::vector<unsigned long> indices(capacity + 4, 777777);
    EXPECT_EQ(QueryBoxTree(owned.tree, query, indices.data(), capacity), 500u);
    const unsigned long written = std::min(capacity, 500ul);
    EXPECT_THAT(std::vector<unsigned long>(indices.begin(), indices.begin() + written),
                ElementsAreArray(all.begin(), all.begin() + written))
        << capacity;
    for (std::size_t i = written; i < indices.size(); ++i) EXPECT_EQ(indices[i], 777777u) << capacity;
  }
}

// Hits spread over a range of indices wider than the sort's bitmap, densely and sparsely, come out in order.
TEST_F(BoxTreeBuildTest, HitsOverWideRangesComeOutInOrder) {
  const GBox everything = {{-1e30, -1e30, -1e30}, {1e30, 1e30, 1e30}};
  for (int every : {1, 3, 700}) {
    std::vector<GBox> boxes;
    for (int i = 0; i < 300000; ++i) {
      const double x = static_cast<double>((i * int64_t{7919}) % 300000);  // the tree's order is not the boxes'
      boxes.push_back(i % every == 0 ? GBox{{x, 0, 0}, {x + 0.5, 1, 1}}
                                     : GBox{{1e30, 1e30, 1e30}, {-1e30, -1e30, -1e30}});
    }
    const OwnedTree owned(boxes);
    EXPECT_TRUE(tree_scenes::AnswersAsBatch(owned.tree, everything, boxes)) << every;
  }
}

}  // namespace
