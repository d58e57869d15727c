// The point fence and a box: the box test, the range and the box test against the point test, and the heap scratch.
#include <algorithm>
#include <random>
#include <vector>

#include "support/box_assertions.h"
#include "support/canonical_values.h"
#include "support/fences.h"
#include "support/kernel_test.h"
#include "support/random_geometry.h"

using fences::OwnedFence;
using ::testing::IsEmpty;

namespace {

class PtFenceBoxTest : public KernelTest {};

GBox Box(GPosition low, GPosition high) { return {low, high}; }
// p moved by s along every axis.
GPosition Moved(const GPosition& p, double s) { return {p.m_x + s, p.m_y + s, p.m_z + s}; }

// The furthest corner of the box along each inward normal may lie up to the distance tolerance behind the plane
// (strict). Boxes that lie outside the fence only near an edge still meet it: the test is conservative.
TEST_F(PtFenceBoxTest, BoxTest) {
  const OwnedFence cube = fences::UnitCube();
  const OwnedFence diamond({{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}, {1, 0, 0}}, canon::kUnitZ, 1, 0);
  struct Case {
    const GPtFence* fence;
    GBox box;
    int meets;
  };
  const Case cases[] = {
      {&cube.fence, Box({0.5, 0.5, 0.5}, {2, 2, 2}), 1},
      {&cube.fence, Box({2, 2, 2}, {3, 3, 3}), 0},
      {&cube.fence, Box({0.3, 0.3, 0.3}, {0.3, 0.3, 0.3}), 1},  // a point box inside
      {&cube.fence, Box({-5, -5, -5}, {5, 5, 5}), 1},           // around the whole fence
      {&cube.fence, canon::kInfiniteBox, 1},
      {&cube.fence, canon::kNullBox, 0},
      {&cube.fence, Box({0.2, 0.2, 1 + 0.9e-06}, {0.8, 0.8, 2}), 1},  // beyond the front plane, within the tolerance
      {&cube.fence, Box({0.2, 0.2, 1 + 1.1e-06}, {0.8, 0.8, 2}), 0},
      {&cube.fence, Box({-2, 0.2, 0.2}, {-0.9e-06, 0.8, 0.8}), 1},  // beside a side plane
      {&cube.fence, Box({-2, 0.2, 0.2}, {-1.1e-06, 0.8, 0.8}), 0},
      {&diamond.fence, Box({0.2, 0.2, 0.2}, {0.3, 0.3, 0.3}), 1},
      {&diamond.fence, Box({0.6, 0.6, 0.2}, {2, 2, 0.8}), 0},
      {&diamond.fence, Box({1.05, -0.05, 0.2}, {2, 0.05, 0.8}), 1},  // 0.05 beyond the tip: no plane separates it
  };
  for (const Case& c : cases) EXPECT_EQ(*c.fence && c.box, c.meets) << c.box;
  // The tolerance at the time of the call.
  SetTolerances(1e-10, 2e-06, 0.001);
  EXPECT_EQ(cube.fence && Box({0.2, 0.2, 1 + 1.1e-06}, {0.8, 0.8, 2}), 1);
  // An empty fence meets nothing.
  const GPtFence empty = {0, nullptr, canon::kUnitZ, 1, 0};
  EXPECT_EQ(empty && canon::kInfiniteBox, 0);
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// Random points around random convex fences: every point the point test accepts lies in the range, and every box
// that holds an accepted point, or the whole range, meets the fence (the box test may say yes too often, never too
// rarely).
TEST_F(PtFenceBoxTest, RangeAndBoxTestAgreeWithThePointTest) {
  std::mt19937_64 engine(6303);
  int accepted = 0, rejected = 0;
  for (int i = 0; i < 200; ++i) {
    const OwnedFence f = fences::RandomConvexFence(engine, 3 + i % 9);
    const GPtFence& fence = f.fence;
    const GBox range = PtFenceRange(fence);
    ASSERT_EQ(fence && range, 1) << i;
    ASSERT_EQ(fence && Box(Moved(range.m_low, -1), Moved(range.m_high, 1)), 1) << i;
    std::vector<GPosition> points(fence.m_numPoints + 1);
    std::vector<GUnitVector> normals(fence.m_numPoints + 1);
    fence.FindPlanes(points.data(), normals.data());
    for (int j = 0; j < 50; ++j) {
      const GPosition p = {random_geometry::Uniform(engine, range.m_low.m_x - 0.5, range.m_high.m_x + 0.5),
                           random_geometry::Uniform(engine, range.m_low.m_y - 0.5, range.m_high.m_y + 0.5),
                           random_geometry::Uniform(engine, range.m_low.m_z - 0.5, range.m_high.m_z + 0.5)};
      int inside;
      long status;
      IsPtInPtFence(fence, points.data(), normals.data(), p, &inside, &status);
      if (!inside) {
        ++rejected;
        continue;
      }
      ++accepted;
      EXPECT_EQ(range >> p, 1) << i << " " << j;
      const double below = random_geometry::Uniform(engine, 0, 0.3), above = random_geometry::Uniform(engine, 0, 0.3);
      EXPECT_EQ(fence && Box(Moved(p, -below), Moved(p, above)), 1) << i << " " << j;
    }
  }
  EXPECT_GT(accepted, 1000);
  EXPECT_GT(rejected, 1000);
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// The unit cube with its edges cut into equal pieces is the same fence: 9 positions put the box test's 10 planes on
// the heap, 129 positions put the range's 258 points there, and the answers are those of the 5 positions.
TEST_F(PtFenceBoxTest, HeapScratchAnswersAsLocalScratch) {
  const OwnedFence local = fences::UnitCube();
  const OwnedFence planesOnTheHeap = fences::SubdividedUnitCube(2);
  const OwnedFence rangeOnTheHeap = fences::SubdividedUnitCube(32);
  ASSERT_EQ(planesOnTheHeap.fence.m_numPoints, 9u);
  ASSERT_EQ(rangeOnTheHeap.fence.m_numPoints, 129u);
  std::mt19937_64 engine(6304);
  int hits = 0;
  for (int i = 0; i < 2000; ++i) {
    const GPosition a = random_geometry::Position(engine, 1.5), b = random_geometry::Position(engine, 1.5);
    const GBox box = BuildBox(a, b);
    const int meets = local.fence && box;
    hits += meets;
    EXPECT_EQ(planesOnTheHeap.fence && box, meets) << box;
    EXPECT_EQ(rangeOnTheHeap.fence && box, meets) << box;
  }
  EXPECT_GT(hits, 200);
  EXPECT_LT(hits, 1800);
  EXPECT_TRUE(SameBox(PtFenceRange(rangeOnTheHeap.fence), PtFenceRange(local.fence)));
  EXPECT_TRUE(SameBox(PtFenceRange(planesOnTheHeap.fence), PtFenceRange(local.fence)));
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

}  // namespace
