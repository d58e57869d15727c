// GPtFence: the builder, the planes, the point test, lost positions and the mappings.
#include <climits>
#include <cstdint>
#include <vector>

#include "support/box_assertions.h"
#include "support/canonical_values.h"
#include "support/fences.h"
#include "support/kernel_test.h"

using fences::kSentinel;
using fences::kSquare;
using fences::OwnedFence;
using fences::SameFence;
using fences::SamePositions;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

const GUnitVector kSentinelNormal = {-7, -7, -7};

class PtFenceTest : public KernelTest {};

TEST_F(PtFenceTest, BuildCopiesIntoTheCallersArray) {
  std::vector<GPosition> array(6, kSentinel);
  GPtFence fence = {0, array.data(), {}, 0, 0};
  long status = 2;
  const GUnitVector d = BuildUnitVector(1, 1, 1);
  BuildPtFence(kSquare.size(), kSquare.data(), d, 2, -1, fence, &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(fence.m_numPoints, 5u);
  EXPECT_EQ(fence.m_points, array.data());
  EXPECT_TRUE(SameXyz(fence.m_direction, d));
  EXPECT_EQ(fence.m_front, 2);
  EXPECT_EQ(fence.m_back, -1);
  EXPECT_TRUE(SamePositions({array.begin(), array.begin() + 5}, kSquare));
  EXPECT_TRUE(SameXyz(array[5], kSentinel));
  // The direction is taken as it is, not normalised; equal depths are accepted; the fence's own array as the source.
  BuildPtFence(5, array.data(), GUnitVector{0, 0, 2}, 3, 3, fence, &status);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(SameXyz(fence.m_direction, GUnitVector{0, 0, 2}));
  EXPECT_TRUE(SamePositions({array.begin(), array.begin() + 5}, kSquare));
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// The last position within the distance tolerance of the first closes the polygon, boundary included.
TEST_F(PtFenceTest, BuildClosesWithinTheDistanceTolerance) {
  std::vector<GPosition> array(5);
  GPtFence fence = {0, array.data(), {}, 0, 0};
  long status;
  for (double gap : {1e-06, 0.0, -1e-06}) {
    std::vector<GPosition> open = kSquare;
    open.back().m_x = gap;
    BuildPtFence(5, open.data(), canon::kUnitZ, 1, 0, fence, &status);
    EXPECT_EQ(status, 0) << gap;
  }
  EXPECT_THAT(sink::Messages(), IsEmpty());
  // The tolerance at the time of the call.
  std::vector<GPosition> open = kSquare;
  open.back() = {3e-04, 4e-04, 0};
  BuildPtFence(5, open.data(), canon::kUnitZ, 1, 0, fence, &status);
  EXPECT_EQ(status, 2);
  SetTolerances(1e-10, 1e-03, 0.001);
  BuildPtFence(5, open.data(), canon::kUnitZ, 1, 0, fence, &status);
  EXPECT_EQ(status, 0);
}

// Each refusal reports its message, sets status 2 and leaves the fence and its array exactly as they were.
TEST_F(PtFenceTest, BuildRefusesAndLeavesTheFence) {
  std::vector<GPosition> open = kSquare;
  open.back().m_x = 1.000001e-06;
  struct Case {
    unsigned long count;
    const GPosition* positions;
    bool nullDestination;
    double front, back;
    const char* message;
  };
  const Case cases[] = {
      {3, kSquare.data(), false, 1, 0, "BuildPtFence: num < 4"},
      {0, nullptr, false, 1, 0, "BuildPtFence: num < 4"},
      {5, open.data(), false, 1, 0, "BuildPtFence: pts aren't closed"},
      {5, kSquare.data(), false, 1, 2, "BuildPtFence: front < back"},
      {5, nullptr, false, 1, 0, "BuildPtFence: NULL pointer"},
      {5, kSquare.data(), true, 1, 0, "BuildPtFence: NULL pointer"},
  };
  for (const Case& c : cases) {
    sink::Clear();
    std::vector<GPosition> array(5, kSentinel);
    GPtFence fence = {2, c.nullDestination ? nullptr : array.data(), {-7, -7, -7}, -7, -7};
    const GPtFence before = fence;
    long status = 0;
    BuildPtFence(c.count, c.positions, canon::kUnitZ, c.front, c.back, fence, &status);
    EXPECT_EQ(status, 2) << c.message;
    EXPECT_THAT(sink::Messages(), ElementsAre(c.message));
    EXPECT_TRUE(SameFence(fence, before)) << c.message;
    EXPECT_TRUE(SamePositions(array, std::vector<GPosition>(5, kSentinel))) << c.message;
  }
}

// Where unsigned long is wider than the fence's 32-bit count, a count above that range would be stored cut short; it
// is refused before any position is read (the arrays here hold five).
TEST_F(PtFenceTest, BuildRefusesACountTheFenceCannotHold) {
  if (ULONG_MAX <= UINT32_MAX) GTEST_SKIP() << "unsigned long has 32 bits here";
  std::vector<GPosition> array(5, kSentinel);
  GPtFence fence = {0, array.data(), {}, 0, 0};
  long status = 0;
  const unsigned long tooMany = static_cast<unsigned long>(UINT32_MAX) + 5;
  BuildPtFence(tooMany, kSquare.data(), canon::kUnitZ, 1, 0, fence, &status);
  EXPECT_EQ(status, 2);
  EXPECT_THAT(sink::Messages(), ElementsAre("BuildPtFence: too many points"));
  EXPECT_EQ(fence.m_numPoints, 0u);
  EXPECT_TRUE(SamePositions(array, std::vector<GPosition>(5, kSentinel)));
}

struct Plane {
  GPosition point;
  GUnitVector normal;
};

// FindPlanes into arrays one entry longer than the fence needs, the last left as a sentinel.
std::vector<Plane> Planes(const GPtFence& fence) {
  std::vector<GPosition> points(fence.m_numPoints + 2, kSentinel);
  std::vector<GUnitVector> normals(fence.m_numPoints + 2, kSentinelNormal);
  fence.FindPlanes(points.data(), normals.data());
  std::vector<Plane> planes;
  for (std::size_t k = 0; k < points.size(); ++k) planes.push_back({points[k], normals[k]});
  return planes;
}

::testing::AssertionResult SamePlanes(const std::vector<Plane>& actual, const std::vector<Plane>& expected) {
  if (actual.size() != expected.size()) return ::testing::AssertionFailure() << actual.size() << " planes";
  for (std::size_t k = 0; k < actual.size(); ++k) {
    if (!SameXyz(actual[k].point, expected[k].point)) return ::testing::AssertionFailure() << "point of plane " << k;
    if (!SameXyz(actual[k].normal, expected[k].normal)) return ::testing::AssertionFailure() << "normal of plane " << k;
  }
  return ::testing::AssertionSuccess();
}

int Inside(const GPtFence& fence, const GPosition& p) {
  std::vector<GPosition> points(fence.m_numPoints + 1);
  std::vector<GUnitVector> normals(fence.m_numPoints + 1);
  fence.FindPlanes(points.data(), normals.data());
  int inside = -1;
  long status = 2;
  IsPtInPtFence(fence, points.data(), normals.data(), p, &inside, &status);
  EXPECT_EQ(status, 0);
  return inside;
}

// The front plane, the side planes with inward normals whichever way the square turns about the direction, the back
// plane; the entry after the last plane is not written.
TEST_F(PtFenceTest, PlanesOfTheUnitCube) {
  OwnedFence fence = fences::UnitCube();
  EXPECT_TRUE(SamePlanes(Planes(fence.fence), {{{0, 0, 1}, {0, 0, -1}},
                                               {{1, 0, 0}, {0, 1, 0}},
                                               {{1, 1, 0}, {-1, 0, 0}},
                                               {{0, 1, 0}, {0, -1, 0}},
                                               {{0, 0, 0}, {1, 0, 0}},
                                               {{0, 0, 0}, {0, 0, 1}},
                                               {kSentinel, kSentinelNormal}}));
  OwnedFence clockwise(std::vector<GPosition>(canon::kUnitSquareClockwise, canon::kUnitSquareClockwise + 5),
                       canon::kUnitZ, 1, 0);
  EXPECT_TRUE(SamePlanes(Planes(clockwise.fence), {{{0, 0, 1}, {0, 0, -1}},
                                                   {{0, 1, 0}, {1, 0, 0}},
                                                   {{1, 1, 0}, {0, -1, 0}},
                                                   {{1, 0, 0}, {-1, 0, 0}},
                                                   {{0, 0, 0}, {0, 1, 0}},
                                                   {{0, 0, 0}, {0, 0, 1}},
                                                   {kSentinel, kSentinelNormal}}));
  // The depths are measured from the first position along the direction as given.
  OwnedFence deep(kSquare, GUnitVector{0, 0, -1}, 2.5, -0.5);
  const std::vector<Plane> planes = Planes(deep.fence);
  EXPECT_TRUE(SameXyz(planes[0].point, GPosition{0, 0, -2.5}));
  EXPECT_TRUE(SameXyz(planes[5].point, GPosition{0, 0, 0.5}));
  EXPECT_TRUE(SameXyz(planes[1].normal, GUnitVector{0, 1, 0}));  // clockwise about -z, and still inward
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// The first three positions decide the orientation, even where they make a reflex corner of a polygon that is not
// convex. Where they run straight, the first later turn decides: taken as turning negatively, a square that starts
// on a straight stretch would get outward normals and contain nothing.
TEST_F(PtFenceTest, OrientationIsDecidedByTheFirstTurn) {
  struct Case {
    std::vector<GPosition> positions;
    GUnitVector firstSideNormal;
  };
  const Case cases[] = {
      {{{0, 0, 0}, {0.5, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}}, {0, 1, 0}},
      {{{0, 0, 0}, {0.5, 0, 0}, {0.5, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}}, {0, 1, 0}},  // a repeat
      {{{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {1, 2, 0}, {1, 0, 0}, {0, 0, 0}}, {1, 0, 0}},                 // clockwise
      // A dart whose first corner, at (1, 1), is reflex: it turns negatively there, and so the normals of its
      // counter-clockwise edges point out.
      {{{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {1, 3, 0}, {0, 0, 0}}, BuildUnitVector(1, -1, 0)},
      {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 0, 0}}, {0, -1, 0}},  // no turn at all
  };
  for (const Case& c : cases) {
    const OwnedFence f(c.positions, canon::kUnitZ, 1, 0);
    EXPECT_TRUE(SameXyz(Planes(f.fence)[1].normal, c.firstSideNormal)) << c.positions.size();
  }
  const OwnedFence straightStart(cases[0].positions, canon::kUnitZ, 1, 0);
  EXPECT_EQ(Inside(straightStart.fence, GPosition{0.5, 0.5, 0.5}), 1);
  EXPECT_THAT(sink::Messages(), ElementsAre("GUnitVector: tried to create a NULL unit vector"));  // the repeat's edge
}

// Fewer than three positions have no turn: they are taken like a straight polygon (e x d), and nothing beyond the
// array is read (the arrays hold exactly the positions). An empty fence writes nothing.
TEST_F(PtFenceTest, PlanesOfFencesWithFewerThanThreePositions) {
  OwnedFence two({{0, 0, 0}, {1, 0, 0}}, canon::kUnitZ, 1, 0);
  EXPECT_TRUE(SamePlanes(
      Planes(two.fence),
      {{{0, 0, 1}, {0, 0, -1}}, {{1, 0, 0}, {0, -1, 0}}, {{0, 0, 0}, {0, 0, 1}}, {kSentinel, kSentinelNormal}}));
  OwnedFence one({{2, 3, 4}}, canon::kUnitZ, 1, -1);
  EXPECT_TRUE(
      SamePlanes(Planes(one.fence), {{{2, 3, 5}, {0, 0, -1}}, {{2, 3, 3}, {0, 0, 1}}, {kSentinel, kSentinelNormal}}));
  const GPtFence empty = {0, nullptr, canon::kUnitZ, 1, 0};
  EXPECT_TRUE(SamePlanes(Planes(empty), {{kSentinel, kSentinelNormal}, {kSentinel, kSentinelNormal}}));
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// No tolerance: a point on a plane is inside, one a hair outside is not.
TEST_F(PtFenceTest, PointTestWithoutTolerance) {
  const OwnedFence cube = fences::UnitCube();
  struct Case {
    GPosition p;
    int inside;
  };
  const Case cases[] = {
      {{0.5, 0.5, 0.5}, 1},     {{1, 0.5, 0.5}, 1},   {{0.5, 0.5, 1.5}, 0},
      {{0, 0, 0}, 1},           {{1, 1, 1}, 1},       {{0.5, 0.5, 1 + 1e-15}, 0},
      {{-1e-300, 0.5, 0.5}, 0}, {{0.5, 1.5, 0.5}, 0}, {{0.5, 0.5, -1e-16}, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Inside(cube.fence, c.p), c.inside) << c.p.m_x << " " << c.p.m_y << " " << c.p.m_z;
  // An empty fence contains nothing, and its arrays are not read.
  int inside = -1;
  long status = 2;
  const GPtFence empty = {0, nullptr, canon::kUnitZ, 1, 0};
  IsPtInPtFence(empty, nullptr, nullptr, GPosition{0, 0, 0}, &inside, &status);
  EXPECT_EQ(inside, 0);
  EXPECT_EQ(status, 0);
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// A fence whose count promises positions that its null array cannot hold: reported by every operation, nothing
// written, and the fallback answers.
TEST_F(PtFenceTest, FenceThatLostItsPositions) {
  GPtFence lost = {5, nullptr, canon::kUnitZ, 1, 0};
  const GPtFence before = lost;
  GPosition point = kSentinel;
  GUnitVector normal = kSentinelNormal;
  lost.FindPlanes(&point, &normal);
  EXPECT_TRUE(SameXyz(point, kSentinel));
  int inside = -1;
  long status = 2;
  IsPtInPtFence(lost, &point, &normal, GPosition{0, 0, 0}, &inside, &status);
  EXPECT_EQ(inside, 0);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(lost && canon::kUnitBox, 0);
  lost *= ScaleTransf(2);
  lost *= canon::kIdentity4x4;
  EXPECT_TRUE(SameFence(lost, before));
  EXPECT_TRUE(SameBox(PtFenceRange(lost), canon::kNullBox));
  EXPECT_THAT(sink::Messages(),
              ElementsAre("GPtFence: NULL pointer", "GPtFence: NULL pointer", "GPtFence: NULL pointer",
                          "GPtFence: NULL pointer", "GPtFence: NULL pointer", "GPtFence: NULL pointer"));
}

// The caller's positions change in place; the depths follow the scale factor, the direction the matrix alone.
TEST_F(PtFenceTest, MappingByATransformation) {
  OwnedFence cube = fences::UnitCube();
  GPtFence& fence = cube.fence;
  EXPECT_EQ(&(fence *= ScaleTransf(2)), &fence);
  EXPECT_TRUE(SamePositions(cube.points, {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}, {0, 0, 0}}));
  EXPECT_EQ(fence.m_front, 2);
  EXPECT_EQ(fence.m_back, 0);
  EXPECT_TRUE(SameXyz(fence.m_direction, canon::kUnitZ));
  EXPECT_EQ(fence.m_points, cube.points.data());
  GTransf turn = canon::kQuarterTurnZTransf;
  turn.m_translation = {1, 0, 0};
  turn.m_scaling = 0.5;
  OwnedFence along(kSquare, canon::kUnitX, 3, -1);
  along.fence *= turn;
  EXPECT_TRUE(SamePositions(along.points, {{1, 0, 0}, {1, 0.5, 0}, {0.5, 0.5, 0}, {0.5, 0, 0}, {1, 0, 0}}));
  EXPECT_TRUE(SameXyz(along.fence.m_direction, canon::kUnitY));
  EXPECT_EQ(along.fence.m_front, 1.5);
  EXPECT_EQ(along.fence.m_back, -0.5);
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// A 4x4 matrix that decomposes maps exactly as its transformation does, also with all sixteen elements scaled.
TEST_F(PtFenceTest, MappingByASimilarity4x4) {
  const GTransf t = RotateTransf(0.7, BuildUnitVector(1, -2, 2), GPosition{1, 2, 3}) * ScaleTransf(1.5);
  G4x4 m;
  m = t;
  for (double factor : {1.0, 2.0}) {
    G4x4 scaled = m;
    for (double& e : scaled.m_matrix) e *= factor;
    GTransf decomposed;
    ASSERT_EQ(ConvertG4x4ToGTransf(scaled, decomposed), 0);
    OwnedFence byMatrix = fences::UnitCube();
    OwnedFence byTransf = byMatrix;
    EXPECT_EQ(&(byMatrix.fence *= scaled), &byMatrix.fence);
    byTransf.fence *= decomposed;
    EXPECT_TRUE(SamePositions(byMatrix.points, byTransf.points)) << factor;
    EXPECT_TRUE(SameXyz(byMatrix.fence.m_direction, byTransf.fence.m_direction)) << factor;
    EXPECT_EQ(byMatrix.fence.m_front, byTransf.fence.m_front) << factor;
    EXPECT_EQ(byMatrix.fence.m_front, 1.5) << factor;
  }
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// A matrix that is not a similarity would map by the null transformation and collapse the caller's positions onto
// the origin; it is reported, and the fence and its positions stay exactly as they were.
TEST_F(PtFenceTest, MappingByA4x4ThatIsNoSimilarityChangesNothing) {
  G4x4 perspective = canon::kIdentity4x4;
  perspective.m_matrix[3] = -0.5;
  G4x4 stretch;
  long status;
  Scale4x4(1, 2, 1, stretch, &status);
  for (const G4x4& m : {stretch, perspective, canon::kZero4x4, canon::kDistinct4x4}) {
    sink::Clear();
    OwnedFence cube = fences::UnitCube();
    const GPtFence before = cube.fence;
    EXPECT_EQ(&(cube.fence *= m), &cube.fence);
    EXPECT_TRUE(SameFence(cube.fence, before));
    EXPECT_TRUE(SamePositions(cube.points, kSquare));
    EXPECT_THAT(sink::Messages(), ElementsAre("GPtFence: G4x4 is not a similarity transformation"));
  }
}

}  // namespace
