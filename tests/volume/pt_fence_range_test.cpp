// The bounding boxes of point fences and point frustums: the swept polygon, depths on either side of it, the
// frustum's rays through the front and back planes (against Eigen's), the unbounded frustum and the empty ones.
#include <Eigen/Geometry>
#include <random>

#include "support/box_assertions.h"
#include "support/canonical_values.h"
#include "support/fences.h"
#include "support/kernel_test.h"
#include "support/random_geometry.h"

using fences::OwnedFence;
using fences::OwnedFrustum;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class PtFenceRangeTest : public KernelTest {};

GBox Box(GPosition low, GPosition high) { return {low, high}; }

TEST_F(PtFenceRangeTest, Range) {
  EXPECT_TRUE(SameBox(PtFenceRange(fences::UnitCube().fence), canon::kUnitBox));
  const OwnedFence deep({{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 0, 0}}, canon::kUnitZ, 2, -1);
  EXPECT_TRUE(SameBox(PtFenceRange(deep.fence), Box({0, 0, -1}, {2, 1, 2})));
  // Both depths on one side of the polygon; the box spans only the swept part.
  const OwnedFence ahead({{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 0, 0}}, GUnitVector{0, 0, -1}, 3, 1);
  EXPECT_TRUE(SameBox(PtFenceRange(ahead.fence), Box({0, 0, -3}, {2, 1, -1})));
  EXPECT_THAT(sink::Messages(), IsEmpty());
  const GPtFence empty = {0, nullptr, canon::kUnitZ, 1, 0};
  EXPECT_TRUE(SameBox(PtFenceRange(empty), canon::kNullBox));
  EXPECT_THAT(sink::Messages(), ElementsAre("GBox: can't build with 0 points"));
}

// Seen from (0.5, 0.5, -1), the back points are the square itself at z = 0 and the front points the square
// enlarged twice about (0.5, 0.5) at z = 1.
TEST_F(PtFenceRangeTest, RangeOfTheUnitCubeSeenFromBelow) {
  const OwnedFrustum seen(fences::UnitCube(), {0.5, 0.5, -1});
  EXPECT_TRUE(NearBox(PtFrustumRange(seen.frustum), GBox{{-0.5, -0.5, 0}, {1.5, 1.5, 1}}, 1e-15));
  // From above the front plane the rays cross it before the back plane: the same box.
  const OwnedFrustum fromAbove(fences::UnitCube(), {0.5, 0.5, 2});
  EXPECT_TRUE(NearBox(PtFrustumRange(fromAbove.frustum), GBox{{0, 0, 0}, {1, 1, 1}}, 1e-15));
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// A ray from the eye that runs parallel to the planes never crosses them: the frustum is unbounded, and its range is
// the infinite box. An eye on a position has no ray through it at all (its unit vector is null, and reported).
TEST_F(PtFenceRangeTest, RangeOfAnUnboundedFrustum) {
  for (const GPosition& eye : {GPosition{0.5, 0.5, 0}, GPosition{5, 0, 0}}) {
    const OwnedFrustum flat(fences::UnitCube(), eye);
    EXPECT_TRUE(SameBox(PtFrustumRange(flat.frustum), canon::kInfiniteBox)) << eye.m_x;
  }
  EXPECT_THAT(sink::Messages(), IsEmpty());
  const OwnedFrustum onACorner(fences::UnitCube(), {0, 0, 0});
  EXPECT_TRUE(SameBox(PtFrustumRange(onACorner.frustum), canon::kInfiniteBox));
  EXPECT_THAT(sink::Messages(), ElementsAre("GUnitVector: tried to create a NULL unit vector"));
  // An empty frustum has no extent.
  sink::Clear();
  const GPtFrustum empty = {{0, nullptr, canon::kUnitZ, 1, 0}, {0, 0, -1}};
  EXPECT_TRUE(SameBox(PtFrustumRange(empty), canon::kNullBox));
  EXPECT_THAT(sink::Messages(), ElementsAre("GBox: can't build with 0 points"));
}

// Against Eigen's line-plane intersection, for random convex fences seen from random eyes in front of or behind
// both planes; 129 positions put the scratch on the heap.
TEST_F(PtFenceRangeTest, RangeMatchesEigensRayPlaneIntersections) {
  std::mt19937_64 engine(6305);
  for (int i = 0; i < 300; ++i) {
    const int corners = i % 3 == 0 ? 128 : 3 + i % 10;
    const OwnedFence f = fences::RandomConvexFence(engine, corners);
    const GPtFence& fence = f.fence;
    const Eigen::Vector3d d(fence.m_direction.m_x, fence.m_direction.m_y, fence.m_direction.m_z);
    const Eigen::Vector3d p0(fence.m_points[0].m_x, fence.m_points[0].m_y, fence.m_points[0].m_z);
    // 1 to 10 beyond the nearer plane, on either side, and up to 5 off the axis.
    const double depth = random_geometry::Uniform(engine, 1, 10);
    const double along = i % 2 ? fence.m_back - depth : fence.m_front + depth;
    const GVector v = random_geometry::Vector(engine, 3);
    Eigen::Vector3d off(v.m_x, v.m_y, v.m_z);
    off -= off.dot(d) * d;
    const Eigen::Vector3d e = p0 + along * d + off;
    const GPosition eye = {e.x(), e.y(), e.z()};
    const Eigen::Hyperplane<double, 3> front(d, p0 + fence.m_front * d), back(d, p0 + fence.m_back * d);
    Eigen::AlignedBox3d expected;
    for (uint32_t k = 0; k < fence.m_numPoints; ++k) {
      const GPosition& p = fence.m_points[k];
      const auto ray = Eigen::ParametrizedLine<double, 3>::Through(e, Eigen::Vector3d(p.m_x, p.m_y, p.m_z));
      expected.extend(ray.intersectionPoint(front));
      expected.extend(ray.intersectionPoint(back));
    }
    const GPtFrustum frustum = {fence, eye};
    const GBox range = PtFrustumRange(frustum);
    const double scale = expected.diagonal().norm() + e.norm();
    EXPECT_TRUE(NearBox(range,
                        GBox{{expected.min().x(), expected.min().y(), expected.min().z()},
                             {expected.max().x(), expected.max().y(), expected.max().z()}},
                        1e-11 * scale))
        << i;
  }
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

}  // namespace
