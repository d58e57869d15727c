// Every query of the box tree against HitBoxes over the same boxes, box for box: the one file here about all queries
// at once (one random sample of lines, clip volumes, fences and boxes), and so the home of the box query's tests
// (box_tree_box.cpp): random scenes of every kind with random queries, queries placed at the tolerance's boundary of a
// box, and the cases that no pruning proof covers.
#include <cfloat>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "scene/tree_queries.h"
#include "scene/tree_scenes.h"
#include "support/fences.h"
#include "support/kernel_test.h"
#include "volume/clip_volume_values.h"

using tree_scenes::AnswersAsBatch;
using tree_scenes::Kind;
using tree_scenes::OwnedTree;
using tree_scenes::Uniform;

namespace {

using tree_queries::RandomLine;
using tree_queries::RandomQueryBox;
using tree_queries::RandomVolume;

const double kNaN = std::numeric_limits<double>::quiet_NaN();

class BoxTreeQueryTest : public KernelTest {};

TEST_F(BoxTreeQueryTest, EveryQueryAnswersAsHitBoxes) {
  std::mt19937_64 engine(2401);
  unsigned long hits = 0, tested = 0;
  for (int round = 0; round < 60; ++round) {
    const Kind kind = tree_scenes::kKinds[round % 5];
    const std::vector<GBox> boxes = tree_scenes::Scene(engine, kind, 50 + static_cast<int>(engine() % 400));
    const OwnedTree owned(boxes);
    for (int v = 0; v < 12; ++v) {
      const GBoreLine line = RandomLine(engine, boxes);
      ASSERT_TRUE(AnswersAsBatch(owned.tree, line, boxes)) << "round " << round << ", " << line;
      const GClipVolume volume = RandomVolume(engine, boxes);
      ASSERT_TRUE(AnswersAsBatch(owned.tree, volume, boxes)) << "round " << round << ", " << volume;
      const fences::OwnedFence fence = fences::RandomConvexFence(engine, 3 + static_cast<int>(engine() % 8));
      ASSERT_TRUE(AnswersAsBatch(owned.tree, fence.fence, boxes)) << "round " << round << ", fence " << v;
      const GBox box = RandomQueryBox(engine, boxes);
      ASSERT_TRUE(AnswersAsBatch(owned.tree, box, boxes)) << "round " << round << ", " << box;
      hits += tree_scenes::BatchAnswer(line, boxes).size() + tree_scenes::BatchAnswer(volume, boxes).size() +
              tree_scenes::BatchAnswer(box, boxes).size();
      tested += 3 * boxes.size();
    }
  }
  // Both answers are well represented.
  EXPECT_GT(hits, tested / 50);
  EXPECT_LT(hits, tested / 2);
}

// Where the pruning proofs do not hold, every box takes its own test, and the answers are still HitBoxes'.
TEST_F(BoxTreeQueryTest, BoxesAndVolumesWithoutAProofTakeTheirOwnTest) {
  std::mt19937_64 engine(2402);
  // Flat and point boxes far from the origin: widened by the relative tolerance alone, they keep no width (the hit
  // test then takes the slab as the plane it is), which the node test's proof does not cover.
  std::vector<GBox> far;
  for (int i = 0; i < 300; ++i) {
    const GPosition c = {1e7 + Uniform(engine, 0, 50), 1e7 + Uniform(engine, 0, 50), 1e7 + Uniform(engine, 0, 50)};
    far.push_back(i % 2 ? GBox{c, c} : tree_scenes::Around(c, 0, 1, 1));
  }
  const OwnedTree farTree(far);
  for (int i = 0; i < 40; ++i) {
    GBoreLine line = RandomLine(engine, far);
    line.m_radius = 0;
    ASSERT_TRUE(AnswersAsBatch(farTree.tree, line, far)) << line;
  }
  // A direction component so small beside the boxes' widths that the hit test takes the slab as parallel and keeps
  // the line in it, though as a sloped line it would leave the slab long before it reaches the boxes.
  std::vector<GBox> slabs;
  for (int i = 0; i < 30; ++i) slabs.push_back({{2000.0 + i, -1, -1}, {2001.0 + i, 1, 1}});
  const OwnedTree slabTree(slabs);
  const GBoreLine grazing =
      BuildBoreLine({0, std::nextafter(1 + GetRelativeTolerance(), 0.0), 0}, {1, 4.4e-16, 0}, 5000, 0, 0);
  EXPECT_EQ(tree_scenes::BatchAnswer(grazing, slabs).size(), 30u);
  EXPECT_TRUE(AnswersAsBatch(slabTree.tree, grazing, slabs));

  const std::vector<GBox> boxes = tree_scenes::Scene(engine, Kind::kSpecialMixed, 400);
  const OwnedTree tree(boxes);
  const GBoreLine base = BuildBoreLine({-40, 0.5, 0.25}, BuildUnitVector(1, 0.01, -0.02), 100, 0, 0.5);
  struct LineCase {
    const char* what;
    GBoreLine line;
  };
  std::vector<LineCase> lines = {{"direction along x", base}, {"tiny component", base},  {"NaN limit", base},
                                 {"NaN radius", base},        {"negative radius", base}, {"null direction", base},
                                 {"huge point", base}};
  lines[0].line.m_direction = {1, 0, -0.0};
  lines[1].line.m_direction = {1, 1e-17, 0};
  lines[2].line.m_front = kNaN;
  lines[3].line.m_radius = kNaN;
  lines[4].line.m_radius = -3;
  lines[5].line.m_direction = {0, 0, 0};
  lines[6].line.m_point.m_x = 1e200;
  for (const LineCase& c : lines) EXPECT_TRUE(AnswersAsBatch(tree.tree, c.line, boxes)) << c.what;

  GClipVolume nanPlane = clip_values::BoxVolume({{-10, -10, -10}, {10, 10, 10}});
  nanPlane.m_planes[2][3] = kNaN;
  GClipVolume hugeOffset = clip_values::BoxVolume({{-10, -10, -10}, {10, 10, 10}});
  hugeOffset.m_planes[1][3] = 1e308;
  const GClipVolume none = {{}, 0};
  for (const GClipVolume& volume : {nanPlane, hugeOffset, none}) EXPECT_TRUE(AnswersAsBatch(tree.tree, volume, boxes));
  EXPECT_TRUE(AnswersAsBatch(tree.tree, GBox{{kNaN, -5, -5}, {5, 5, 5}}, boxes));
  EXPECT_TRUE(AnswersAsBatch(tree.tree, GBox{{-1e30, -1e30, -1e30}, {1e30, 1e30, 1e30}}, boxes));

  // Tolerances changed after the build: boxes turn null, and planes and boxes meet at other distances.
  SettingsGuard guard;
  long status;
  SetFitTolerance(10, &status);
  SetDistanceTolerance(0.7, &status);
  SetRelativeTolerance(0.3, &status);
  ASSERT_EQ(status, 0);
  EXPECT_TRUE(AnswersAsBatch(tree.tree, base, boxes));
  EXPECT_TRUE(AnswersAsBatch(tree.tree, clip_values::BoxVolume({{-10, -10, -10}, {10, 10, 10}}), boxes));
  EXPECT_TRUE(AnswersAsBatch(tree.tree, GBox{{0, 0, 0}, {3, 3, 3}}, boxes));
  SetRelativeTolerance(0, &status);
  SetDistanceTolerance(0, &status);
  ASSERT_EQ(status, 0);
  EXPECT_TRUE(AnswersAsBatch(tree.tree, base, boxes));
  EXPECT_TRUE(AnswersAsBatch(tree.tree, GBox{{0, 0, 0}, {3, 3, 3}}, boxes));
}

}  // namespace
