// GPtFrustum: the builder, the mappings and lost positions.
#include <vector>

#include "support/box_assertions.h"
#include "support/canonical_values.h"
#include "support/fences.h"
#include "support/kernel_test.h"
#include "support/mapped.h"

using fences::kSentinel;
using fences::kSquare;
using fences::OwnedFence;
using fences::OwnedFrustum;
using fences::SameFence;
using fences::SamePositions;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class PtFrustumTest : public KernelTest {};

TEST_F(PtFrustumTest, BuildCopiesWithoutTests) {
  const OwnedFence cube = fences::UnitCube();
  std::vector<GPosition> array(6, kSentinel);
  GPtFrustum frustum = {{0, array.data(), {}, 0, 0}, {}};
  long status = 2;
  BuildPtFrustum(cube.fence, GPosition{0.5, 0.5, -1}, frustum, &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(frustum.m_fence.m_numPoints, 5u);
  EXPECT_EQ(frustum.m_fence.m_points, array.data());
  EXPECT_TRUE(SamePositions({array.begin(), array.begin() + 5}, kSquare));
  EXPECT_TRUE(SameXyz(array[5], kSentinel));
  EXPECT_TRUE(SameXyz(frustum.m_fence.m_direction, canon::kUnitZ));
  EXPECT_EQ(frustum.m_fence.m_front, 1);
  EXPECT_EQ(frustum.m_fence.m_back, 0);
  EXPECT_TRUE(SameXyz(frustum.m_eyePoint, GPosition{0.5, 0.5, -1}));
  // Nothing is tested: an open polygon of two positions with its depths the wrong way round is copied as it is,
  // and the frustum's own fence may be the source.
  const OwnedFence odd({{0, 0, 0}, {1, 2, 3}}, canon::kUnitX, -1, 1);
  BuildPtFrustum(odd.fence, GPosition{9, 9, 9}, frustum, &status);
  EXPECT_EQ(status, 0);
  BuildPtFrustum(frustum.m_fence, GPosition{8, 8, 8}, frustum, &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(frustum.m_fence.m_numPoints, 2u);
  EXPECT_TRUE(SameXyz(array[1], GPosition{1, 2, 3}));
  EXPECT_EQ(frustum.m_fence.m_front, -1);
  EXPECT_TRUE(SameXyz(frustum.m_eyePoint, GPosition{8, 8, 8}));
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// Positions to copy need both arrays; a null one is refused with status 2 and nothing is written. An empty fence
// needs neither.
TEST_F(PtFrustumTest, BuildRefusesANullArray) {
  const OwnedFence cube = fences::UnitCube();
  std::vector<GPosition> array(5, kSentinel);
  const GPtFence lost = {5, nullptr, canon::kUnitZ, 1, 0};
  for (int which = 0; which < 2; ++which) {
    sink::Clear();
    GPtFrustum frustum = {{1, which ? nullptr : array.data(), {}, 0, 0}, kSentinel};
    const GPtFrustum before = frustum;
    long status = 0;
    BuildPtFrustum(which ? cube.fence : lost, GPosition{0, 0, 0}, frustum, &status);
    EXPECT_EQ(status, 2);
    EXPECT_THAT(sink::Messages(), ElementsAre("BuildPtFrustum: NULL pointer"));
    EXPECT_TRUE(SameFence(frustum.m_fence, before.m_fence));
    EXPECT_TRUE(SameXyz(frustum.m_eyePoint, kSentinel));
    EXPECT_TRUE(SamePositions(array, std::vector<GPosition>(5, kSentinel)));
  }
  GPtFrustum frustum = {{1, nullptr, {}, 0, 0}, kSentinel};
  long status = 2;
  BuildPtFrustum(GPtFence{0, nullptr, canon::kUnitZ, 1, 0}, GPosition{1, 2, 3}, frustum, &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(frustum.m_fence.m_numPoints, 0u);
  EXPECT_TRUE(SameXyz(frustum.m_eyePoint, GPosition{1, 2, 3}));
}

// The fence by the transformation, the caller's positions in place, the eye with it.
TEST_F(PtFrustumTest, MappingByATransformation) {
  OwnedFrustum seen(fences::UnitCube(), {0.5, 0.5, -1});
  EXPECT_EQ(&(seen.frustum *= ScaleTransf(2)), &seen.frustum);
  EXPECT_TRUE(SamePositions(seen.fence.points, {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}, {0, 0, 0}}));
  EXPECT_EQ(seen.frustum.m_fence.m_front, 2);
  EXPECT_TRUE(SameXyz(seen.frustum.m_eyePoint, GPosition{1, 1, -2}));
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// The fence by the similarity the matrix decomposes into, the eye by the matrix's own homogeneous mapping; a
// matrix that is no similarity is reported and changes nothing, the caller's positions included.
TEST_F(PtFrustumTest, MappingByA4x4) {
  const GTransf t = RotateTransf(-1.1, BuildUnitVector(3, 1, -2), GPosition{0, 1, 0}) * ScaleTransf(0.75);
  G4x4 m;
  m = t;
  for (double& e : m.m_matrix) e *= 4;  // the weight 4 is divided out
  GTransf decomposed;
  ASSERT_EQ(ConvertG4x4ToGTransf(m, decomposed), 0);
  OwnedFrustum byMatrix(fences::UnitCube(), {0.5, 0.5, -1});
  OwnedFence byTransf = fences::UnitCube();
  byMatrix.frustum *= m;
  byTransf.fence *= decomposed;
  EXPECT_TRUE(SamePositions(byMatrix.fence.points, byTransf.points));
  EXPECT_EQ(byMatrix.frustum.m_fence.m_front, byTransf.fence.m_front);
  EXPECT_TRUE(SameXyz(byMatrix.frustum.m_eyePoint, m * GPosition{0.5, 0.5, -1}));
  EXPECT_TRUE(NearXyz(byMatrix.frustum.m_eyePoint, Mapped(GPosition{0.5, 0.5, -1}, t), 1e-14));
  EXPECT_THAT(sink::Messages(), IsEmpty());

  G4x4 perspective = canon::kIdentity4x4;
  perspective.m_matrix[11] = 0.25;
  for (const G4x4& refused : {perspective, canon::kZero4x4}) {
    sink::Clear();
    OwnedFrustum seen(fences::UnitCube(), {0.5, 0.5, -1});
    const GPtFrustum before = seen.frustum;
    EXPECT_EQ(&(seen.frustum *= refused), &seen.frustum);
    EXPECT_TRUE(SameFence(seen.frustum.m_fence, before.m_fence));
    EXPECT_TRUE(SameXyz(seen.frustum.m_eyePoint, before.m_eyePoint));
    EXPECT_TRUE(SamePositions(seen.fence.points, kSquare));
    EXPECT_THAT(sink::Messages(), ElementsAre("GPtFrustum: G4x4 is not a similarity transformation"));
  }
}

// A frustum whose fence lost its positions: reported, nothing written, the null box.
TEST_F(PtFrustumTest, FrustumThatLostItsPositions) {
  GPtFrustum lost = {{5, nullptr, canon::kUnitZ, 1, 0}, {0, 0, -1}};
  lost *= ScaleTransf(2);
  lost *= canon::kIdentity4x4;
  EXPECT_TRUE(SameXyz(lost.m_eyePoint, GPosition{0, 0, -1}));
  EXPECT_EQ(lost.m_fence.m_front, 1);
  EXPECT_TRUE(SameBox(PtFrustumRange(lost), canon::kNullBox));
  EXPECT_THAT(sink::Messages(),
              ElementsAre("GPtFrustum: NULL pointer", "GPtFrustum: NULL pointer", "GPtFrustum: NULL pointer"));
}

}  // namespace
