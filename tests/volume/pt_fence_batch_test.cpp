// HitBoxes for the point fence against its single test, box by box, on every plane path, over random convex fences
// of 3 to 12 corners (their planes on the heap above 7) and boxes at their planes; and the fences without planes: the
// empty one, one that lost its positions, one whose edge has no length.
#include <random>
#include <vector>

#include "support/box_assertions.h"
#include "support/canonical_values.h"
#include "support/fences.h"
#include "support/kernel_test.h"
#include "volume/batch.h"
#include "volume/plane_paths.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using plane_paths::Boxes;
using plane_paths::EveryPathAgrees;
using plane_paths::Paths;

constexpr const char* kNullNormal = "GUnitVector: tried to create a NULL unit vector";

class PtFenceBatchTest : public KernelTest {};

TEST_F(PtFenceBatchTest, FenceAnswersAsTheSingleTest) {
  std::mt19937_64 engine(6302);
  int hits = 0, boxes = 0;
  for (int scene = 0; scene < 400; ++scene) {
    // 3 to 12 corners: up to 13 planes, on the heap above 7.
    fences::OwnedFence owned = fences::RandomConvexFence(engine, 3 + static_cast<int>(engine() % 10));
    if (engine() % 5 == 0) owned.points[1] = owned.points[2];  // an edge without length: a null normal
    const GPtFence& fence = owned.fence;
    const std::size_t n = fence.m_numPoints + 1;
    std::vector<GPosition> points(n);
    std::vector<GUnitVector> normals(n);
    fence.FindPlanes(points.data(), normals.data());
    std::vector<quenril::PreparedPlane> planes;
    for (std::size_t k = 0; k < n; ++k) {
      const GUnitVector& u = normals[k];
      const double plane[4] = {u.m_x, u.m_y, u.m_z,
                               -(u.m_x * points[k].m_x + u.m_y * points[k].m_y + u.m_z * points[k].m_z)};
      planes.push_back(quenril::PreparePlane(plane));
    }
    const std::vector<GBox> sceneBoxes = Boxes(engine, normals, points, 101 + scene % 4);
    const auto exported = [&fence](const GBox* b, unsigned long count, unsigned char* h) {
      return HitBoxes(fence, b, count, h);
    };
    ASSERT_TRUE(EveryPathAgrees(
        Paths(exported, planes), [&fence](const GBox& box) { return fence && box; }, sceneBoxes))
        << scene;
    for (const GBox& box : sceneBoxes) hits += fence && box;
    boxes += static_cast<int>(sceneBoxes.size());
  }
  EXPECT_GT(hits, boxes / 5);
  EXPECT_LT(hits, boxes * 4 / 5);
}

// An empty fence meets nothing; a fence that lost its positions reports it once and meets nothing; a fence whose
// edge has no length reports the null normal once (the single test, once per box).
TEST_F(PtFenceBatchTest, FenceWithoutPlanes) {
  const GBox boxes[3] = {canon::kUnitBox, BuildBox(0.2, 0.2, 0.2, 0.4, 0.4, 0.4), BuildBox(5, 5, 5, 6, 6, 6)};
  unsigned char hits[3] = {7, 7, 7};
  const GPtFence empty = {0, nullptr, canon::kUnitZ, 1, 0};
  EXPECT_EQ(HitBoxes(empty, boxes, 3, hits), 0u);
  EXPECT_THAT(hits, ElementsAre(0, 0, 0));
  EXPECT_THAT(sink::Messages(), IsEmpty());
  const GPtFence lost = {5, nullptr, canon::kUnitZ, 1, 0};
  hits[1] = 7;
  EXPECT_EQ(HitBoxes(lost, boxes, 3, hits), 0u);
  EXPECT_THAT(hits, ElementsAre(0, 0, 0));
  EXPECT_THAT(sink::Messages(), ElementsAre("GPtFence: NULL pointer"));
  sink::Clear();
  std::vector<GPosition> square = fences::kSquare;
  square.insert(square.begin() + 1, square[1]);  // the first edge repeated: no length
  fences::OwnedFence owned(square, canon::kUnitZ, 1, 0);
  EXPECT_EQ(HitBoxes(owned.fence, boxes, 3, hits), 2u);
  EXPECT_THAT(hits, ElementsAre(1, 1, 0));
  EXPECT_THAT(sink::Messages(), ElementsAre(kNullNormal));
}

}  // namespace
