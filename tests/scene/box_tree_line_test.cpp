// The box tree and a bore line: the pick, the box that the line enters first, against the first entry among all boxes
// (a NaN after every number), ties to the lowest index; every box hit is held to HitBoxes in box_tree_query_test.cpp.
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "scene/tree_queries.h"
#include "scene/tree_scenes.h"
#include "support/kernel_test.h"
#include "volume/bore_line_ops.h"

using tree_scenes::Kind;
using tree_scenes::OwnedTree;

namespace {

using tree_queries::RandomLine;

const double kNaN = std::numeric_limits<double>::quiet_NaN();

class BoxTreeLineTest : public KernelTest {};

// The hit test's entry parameter of every box, and the first: the smallest entry, a NaN after every number, ties to
// the lowest index.
bool FirstEntry(const GBoreLine& line, const std::vector<GBox>& boxes, unsigned long& index, double& entry) {
  const double tol = GetDistanceTolerance(), r = quenril::HitWidening(line, GetRelativeTolerance());
  bool found = false;
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    double e;
    if (!quenril::HitsBox(line, boxes[i], tol, r, e)) continue;
    const bool earlier = !found || (std::isnan(entry) && !std::isnan(e)) || e < entry;
    if (earlier) index = static_cast<unsigned long>(i), entry = e, found = true;
  }
  return found;
}

TEST_F(BoxTreeLineTest, PickIsTheBoxEnteredFirst) {
  std::mt19937_64 engine(2404);
  int picked = 0, rounds = 0;
  for (int round = 0; round < 60; ++round) {
    const Kind kind = tree_scenes::kKinds[round % 5];
    const std::vector<GBox> boxes = tree_scenes::Scene(engine, kind, 50 + static_cast<int>(engine() % 400));
    const OwnedTree tree(boxes);
    for (int v = 0; v < 12; ++v, ++rounds) {
      GBoreLine line = RandomLine(engine, boxes);
      if (v == 0) line.m_front = kNaN;
      unsigned long expectedIndex = 0, index = 7;
      double expectedEntry = 0, entry = 7;
      const bool expected = FirstEntry(line, boxes, expectedIndex, expectedEntry);
      ASSERT_EQ(PickBoxTree(tree.tree, line, &index, &entry), expected ? 1 : 0) << line;
      if (!expected) {
        EXPECT_EQ(index, 7u);
        EXPECT_EQ(entry, 7);
        continue;
      }
      ++picked;
      EXPECT_EQ(index, expectedIndex) << "round " << round << ", " << line;
      EXPECT_TRUE(SameBits(entry, expectedEntry)) << entry << " is not " << expectedEntry;
      // Null places for the answer are allowed.
      EXPECT_EQ(PickBoxTree(tree.tree, line, nullptr, nullptr), 1);
    }
  }
  EXPECT_GT(picked, rounds / 2);
}

// Duplicates tie: the lowest index is picked, and the entry is the one all of them share.
TEST_F(BoxTreeLineTest, PickTiesToTheLowestIndex) {
  std::vector<GBox> boxes(40, GBox{{5, -1, -1}, {6, 1, 1}});
  for (std::size_t i = 0; i < boxes.size(); i += 3) boxes[i] = GBox{{9, -1, -1}, {10, 1, 1}};
  const OwnedTree tree(boxes);
  const GBoreLine line = BuildBoreLine({0, 0, 0}, {1, 0, 0}, 20, 0, 0);
  unsigned long index, expectedIndex;
  double entry, expectedEntry;
  ASSERT_TRUE(FirstEntry(line, boxes, expectedIndex, expectedEntry));
  ASSERT_EQ(PickBoxTree(tree.tree, line, &index, &entry), 1);
  EXPECT_EQ(index, 1u);
  EXPECT_EQ(expectedIndex, 1u);
  EXPECT_TRUE(SameBits(entry, expectedEntry));
  EXPECT_NEAR(entry, 5, 1e-9);
}

}  // namespace
