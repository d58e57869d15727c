// The box tree's refit: after the boxes move, in their array or into another, the tree answers every query as
// HitBoxes over the moved boxes; a missing array is refused and the tree left as it was.
#include <cstring>
#include <random>
#include <vector>

#include "scene/tree_queries.h"
#include "scene/tree_scenes.h"
#include "support/fences.h"
#include "support/kernel_test.h"
#include "support/random_geometry.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using tree_scenes::AnswersAsBatch;
using tree_scenes::OwnedTree;

namespace {

using tree_queries::RandomLine;
using tree_queries::RandomQueryBox;
using tree_queries::RandomVolume;

class BoxTreeRefitTest : public KernelTest {};

// After the boxes move, in their array or into another, the refitted tree answers as HitBoxes over the moved boxes;
// boxes that turn special, and special ones that turn ordinary, included.
TEST_F(BoxTreeRefitTest, RefitAnswersForTheMovedBoxes) {
  std::mt19937_64 engine(2405);
  for (int round = 0; round < 20; ++round) {
    std::vector<GBox> boxes = tree_scenes::Scene(engine, tree_scenes::kKinds[round % 5], 300);
    OwnedTree owned(boxes);
    std::vector<GBox> moved = boxes;
    for (GBox& box : moved) {
      const auto kind = engine() % 10;
      if (kind < 7) {
        const GVector v = random_geometry::Vector(engine, round % 2 ? 0.5 : 40);
        box += v;
      } else if (kind < 8) {
        box = random_geometry::SpecialBox(engine, random_geometry::Position(engine, 30));
      } else {
        box = tree_scenes::Around(random_geometry::Position(engine, 30), 1, 1, 1);
      }
    }
    long status = -1;
    const bool inPlace = round % 2 == 0;
    if (inPlace) boxes = moved;
    RefitBoxTree(owned.tree, inPlace ? boxes.data() : moved.data(), &status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(owned.tree.m_boxes, inPlace ? boxes.data() : moved.data());
    for (int v = 0; v < 8; ++v) {
      ASSERT_TRUE(AnswersAsBatch(owned.tree, RandomLine(engine, moved), moved)) << round;
      ASSERT_TRUE(AnswersAsBatch(owned.tree, RandomVolume(engine, moved), moved)) << round;
      ASSERT_TRUE(AnswersAsBatch(owned.tree, fences::RandomConvexFence(engine, 5).fence, moved)) << round;
      ASSERT_TRUE(AnswersAsBatch(owned.tree, RandomQueryBox(engine, moved), moved)) << round;
    }
  }
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

TEST_F(BoxTreeRefitTest, RefitRefusesAMissingArray) {
  const std::vector<GBox> boxes(10, GBox{{0, 0, 0}, {1, 1, 1}});
  OwnedTree owned(boxes);
  const GBoxTree before = owned.tree;
  long status = -1;
  RefitBoxTree(owned.tree, nullptr, &status);
  EXPECT_EQ(status, 2);
  EXPECT_THAT(sink::Messages(), ElementsAre("RefitBoxTree: no array of boxes"));
  EXPECT_EQ(std::memcmp(&before, &owned.tree, sizeof before), 0);
}

}  // namespace
