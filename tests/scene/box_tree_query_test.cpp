// The box tree's queries against HitBoxes over the same boxes, box for box: random scenes of every kind with random
// volumes, volumes placed at the tolerance's boundary of a box, the cases that no pruning proof covers, the pick
// against the first entry among all boxes, and the answers after a refit.
#include <cfloat>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "scene/tree_scenes.h"
#include "support/fences.h"
#include "support/kernel_test.h"
#include "support/random_geometry.h"
#include "volume/bore_line_ops.h"
#include "volume/clip_volume_values.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using tree_scenes::AnswersAsBatch;
using tree_scenes::Kind;
using tree_scenes::OwnedTree;
using tree_scenes::Uniform;

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

class BoxTreeQueryTest : public KernelTest {};

int SmallSteps(std::mt19937_64& engine) { return static_cast<int>(engine() % 9) - 4; }

// A point of a box of the scene (a special box's point is anywhere).
GPosition PointOf(std::mt19937_64& engine, const GBox& box) {
  GPosition p;
  double* c = &p.m_x;
  for (int k = 0; k < 3; ++k) {
    const double lo = (&box.m_low.m_x)[k], hi = (&box.m_high.m_x)[k];
    c[k] = std::isfinite(lo) && std::isfinite(hi) && std::fabs(hi - lo) < 100
               ? Uniform(engine, std::min(lo, hi), std::max(lo, hi))
               : Uniform(engine, -30, 30);
  }
  return p;
}

// A line through a box of the scene: sloped on every axis, made odd in one of the ways of MakeOdd, or placed so that
// the box's widened face passes a few units in the last place from the line's point.
GBoreLine RandomLine(std::mt19937_64& engine, const std::vector<GBox>& boxes) {
  const GBox& anchor = boxes[engine() % boxes.size()];
  const GPosition through = PointOf(engine, anchor);
  const GUnitVector d = random_geometry::Direction(engine);
  const double t = Uniform(engine, 2, 40);
  GBoreLine line = BuildBoreLine({through.m_x - t * d.m_x, through.m_y - t * d.m_y, through.m_z - t * d.m_z}, d,
                                 Uniform(engine, 0, 80), Uniform(engine, -10, 0), Uniform(engine, 0, 0.5));
  const unsigned kind = static_cast<unsigned>(engine() % 11);
  random_geometry::MakeOdd(engine, kind, line);
  if (kind == random_geometry::kOddLineKinds) {
    // The widened face of the anchor through the line's point, give or take a few units in the last place.
    const int axis = static_cast<int>(engine() % 3);
    const double r = std::max(GetRelativeTolerance(), line.m_radius);
    const double face = engine() % 2 ? (&anchor.m_high.m_x)[axis] + r : (&anchor.m_low.m_x)[axis] - r;
    (&line.m_point.m_x)[axis] = random_geometry::Ulps(face, SmallSteps(engine));
  }
  return line;
}

// A clip volume about a box of the scene: random planes around a ball (closed or open, 0 to 6 planes), a turned box,
// or a box's own faces moved off by the distance tolerance, give or take a few units in the last place.
GClipVolume RandomVolume(std::mt19937_64& engine, const std::vector<GBox>& boxes) {
  const GBox& anchor = boxes[engine() % boxes.size()];
  const GPosition centre = PointOf(engine, anchor);
  switch (engine() % 3) {
    case 0:
      return clip_values::AroundBall(engine, static_cast<unsigned>(engine() % 7), centre, Uniform(engine, 0.5, 15));
    case 1: {
      GClipVolume volume = clip_values::BoxVolume(
          tree_scenes::Around(centre, Uniform(engine, 0.5, 10), Uniform(engine, 0.5, 10), Uniform(engine, 0.5, 10)));
      return volume * random_geometry::RigidMotionWithScale(engine);
    }
    default: {
      if (!std::isfinite(anchor.m_low.m_x + anchor.m_high.m_x + anchor.m_low.m_y + anchor.m_high.m_y +
                         anchor.m_low.m_z + anchor.m_high.m_z))
        return clip_values::BoxVolume(tree_scenes::Around(centre, 3, 3, 3));
      GClipVolume volume = clip_values::BoxVolume(anchor);
      const double tol = GetDistanceTolerance();
      for (int k = 0; k < 6; ++k)  // d grows outwards: the face moves away from the box by about tol
        volume.m_planes[k][3] =
            random_geometry::Ulps(volume.m_planes[k][3] + (engine() % 2 ? tol : -tol), SmallSteps(engine));
      return volume;
    }
  }
}

// A box query about a box of the scene: a random box, or one that touches the anchor from outside at about the
// distance tolerance, give or take a few units in the last place.
GBox RandomQueryBox(std::mt19937_64& engine, const std::vector<GBox>& boxes) {
  const GBox& anchor = boxes[engine() % boxes.size()];
  const GPosition centre = PointOf(engine, anchor);
  GBox box = tree_scenes::Around(centre, Uniform(engine, 0, 8), Uniform(engine, 0, 8), Uniform(engine, 0, 8));
  if (engine() % 2 == 0 && std::isfinite(anchor.m_high.m_x) && std::fabs(anchor.m_high.m_x) < 1e3) {
    const double gap = random_geometry::Ulps(anchor.m_high.m_x + GetDistanceTolerance(), SmallSteps(engine));
    box.m_low.m_x = gap;
    box.m_high.m_x = gap + Uniform(engine, 0, 3);
  }
  return box;
}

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

// The messages of the volume's own preparation are reported as HitBoxes reports them, once per query.
TEST_F(BoxTreeQueryTest, MessagesAreThoseOfHitBoxes) {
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

TEST_F(BoxTreeQueryTest, PickIsTheBoxEnteredFirst) {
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
TEST_F(BoxTreeQueryTest, PickTiesToTheLowestIndex) {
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

// After the boxes move, in their array or into another, the refitted tree answers as HitBoxes over the moved boxes;
// boxes that turn special, and special ones that turn ordinary, included.
TEST_F(BoxTreeQueryTest, RefitAnswersForTheMovedBoxes) {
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

}  // namespace
