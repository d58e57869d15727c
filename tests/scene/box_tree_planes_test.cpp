// The box tree and the volumes bounded by planes: the messages of the volume's own preparation, reported as HitBoxes
// reports them, once per query, and a fence whose planes take their scratch from the heap; every box hit by a clip
// volume or a fence is held to HitBoxes in box_tree_query_test.cpp.
#include <random>
#include <string>
#include <vector>

#include "scene/tree_scenes.h"
#include "support/fences.h"
#include "support/kernel_test.h"
#include "volume/clip_volume_values.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using tree_scenes::AnswersAsBatch;
using tree_scenes::Kind;
using tree_scenes::OwnedTree;

namespace {

class BoxTreePlanesTest : public KernelTest {};

// The messages of the volume's own preparation are reported as HitBoxes reports them, once per query.
TEST_F(BoxTreePlanesTest, MessagesAreThoseOfHitBoxes) {
  std::mt19937_64 engine(2403);
  const std::vector<GBox> boxes = tree_scenes::Scene(engine, Kind::kUniform, 100);
  const OwnedTree tree(boxes);
  GClipVolume flat = clip_values::BoxVolume({{-10, -10, -10}, {10, 10, 10}});
  flat.m_planes[3][0] = flat.m_planes[3][1] = flat.m_planes[3][2] = 0;
  EXPECT_TRUE(AnswersAsBatch(tree.tree, flat, boxes));  // HitBoxes once, the tree twice (the count, then the hits)
  const std::vector<std::string> messages = sink::Messages();
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[0], messages[1]);
  EXPECT_EQ(messages[0], messages[2]);

  sink::Clear();
  fences::OwnedFence lost = fences::UnitCube();
  lost.fence.m_points = nullptr;
  std::vector<unsigned long> indices(4, 7);
  EXPECT_EQ(QueryBoxTree(tree.tree, lost.fence, indices.data(), 4), 0u);
  EXPECT_THAT(indices, ElementsAre(7, 7, 7, 7));
  EXPECT_THAT(sink::Messages(), ElementsAre("GPtFence: NULL pointer"));

  // A fence of 70 positions takes its planes' scratch from the heap, and answers as the batch.
  sink::Clear();
  const fences::OwnedFence large = fences::RandomConvexFence(engine, 69);
  EXPECT_TRUE(AnswersAsBatch(tree.tree, large.fence, boxes));
  const fences::OwnedFence wide = fences::SubdividedUnitCube(32);
  EXPECT_TRUE(AnswersAsBatch(tree.tree, wide.fence, boxes));
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

}  // namespace
