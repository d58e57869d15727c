// HitBoxes for the clip volume and the point fence against their single tests, box by box, on every path (box by box,
// two and four boxes at a time, and the dispatch), over boxes whose deciding corner lies within a few units in the
// last place of the tolerance's bound; and what the batch reports, once, where the single test reports per box.
#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "support/box_assertions.h"
#include "support/canonical_values.h"
#include "support/fences.h"
#include "support/kernel_test.h"
#include "support/random_geometry.h"
#include "volume/batch.h"
#include "volume/clip_volume_ops.h"
#include "volume/clip_volume_values.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr const char* kNullNormal = "GUnitVector: tried to create a NULL unit vector";

class PlaneBatchTest : public KernelTest {};

// A box whose corner furthest along the unit normal u lies tol behind the plane through foot with that normal,
// within a few units in the last place either way, at a random place of the plane near foot; the box reaches away
// from the plane, so that this corner alone decides.
GBox BoxAtThePlane(std::mt19937_64& engine, const GUnitVector& u, const GPosition& foot, double tol) {
  const GVector along = random_geometry::Vector(engine, 1);
  const double off = along.m_x * u.m_x + along.m_y * u.m_y + along.m_z * u.m_z;
  const double corner[3] = {foot.m_x + along.m_x - (off + tol) * u.m_x, foot.m_y + along.m_y - (off + tol) * u.m_y,
                            foot.m_z + along.m_z - (off + tol) * u.m_z};
  const double normal[3] = {u.m_x, u.m_y, u.m_z};
  GBox box;
  for (int k = 0; k < 3; ++k) {
    const double c = random_geometry::Ulps(corner[k], static_cast<int>(engine() % 9) - 4);
    const double size = random_geometry::Uniform(engine, 0, 3);
    (&box.m_low.m_x)[k] = normal[k] > 0 ? c - size : c;
    (&box.m_high.m_x)[k] = normal[k] > 0 ? c : c + size;
  }
  return box;
}

// Boxes at the planes, ordinary boxes about the origin, and special ones.
std::vector<GBox> Boxes(std::mt19937_64& engine, const std::vector<GUnitVector>& normals,
                        const std::vector<GPosition>& feet, int count) {
  std::vector<GBox> boxes;
  const double tol = GetDistanceTolerance();
  for (int i = 0; i < count; ++i) {
    const auto kind = engine() % 10;
    if (kind < 6 && !normals.empty()) {
      const std::size_t k = engine() % normals.size();
      boxes.push_back(BoxAtThePlane(engine, normals[k], feet[k], tol));
    } else if (kind < 9) {
      const GPosition c = random_geometry::Position(engine, 8);
      boxes.push_back(BuildBox(c, GPosition{c.m_x + 2, c.m_y + 1, c.m_z + 3}));
    } else {
      boxes.push_back(random_geometry::SpecialBox(engine, random_geometry::Position(engine, 5)));
    }
  }
  return boxes;
}

typedef std::function<unsigned long(const GBox*, unsigned long, unsigned char*)> Path;

// Every path against the single test's answers.
::testing::AssertionResult EveryPathAgrees(const std::vector<std::pair<std::string, Path>>& paths,
                                           const std::function<int(const GBox&)>& single,
                                           const std::vector<GBox>& boxes) {
  std::vector<unsigned char> expected;
  unsigned long expectedCount = 0;
  for (const GBox& box : boxes) {
    expected.push_back(static_cast<unsigned char>(single(box)));
    expectedCount += expected.back();
  }
  for (const auto& [name, path] : paths) {
    std::vector<unsigned char> hits(boxes.size(), 7);
    const unsigned long count = path(boxes.data(), static_cast<unsigned long>(boxes.size()), hits.data());
    for (std::size_t i = 0; i < boxes.size(); ++i)
      if (hits[i] != expected[i])
        return ::testing::AssertionFailure() << name << ": box " << i << " " << boxes[i] << " gives " << int(hits[i]);
    if (count != expectedCount) return ::testing::AssertionFailure() << name << ": count " << count;
  }
  return ::testing::AssertionSuccess();
}

// The exported call, and each path on its own with the planes prepared as the batch prepares them.
std::vector<std::pair<std::string, Path>> Paths(Path exported, const std::vector<quenril::PreparedPlane>& planes) {
  const double tol = GetDistanceTolerance();
  const auto on = [planes, tol](auto path) {
    return [planes, tol, path](const GBox* b, unsigned long n, unsigned char* h) {
      return path(planes.data(), planes.size(), tol, b, n, h);
    };
  };
  std::vector<std::pair<std::string, Path>> paths = {{"HitBoxes", exported},
                                                     {"box by box", on(quenril::PlaneHitsExactly)},
                                                     {"two lanes", on(quenril::PlaneHitsByTwo)}};
#if QUENRIL_HAS_AVX2_PATH
  if (quenril::CpuHasAvx2()) paths.push_back({"four lanes", on(quenril::PlaneHitsByFour)});
#endif
  return paths;
}

// A random volume of 0 to 6 planes about a ball, sometimes with a plane scaled off unit length (normalised by the
// tests), without a normal, with a NaN, or with a count above 6 written into the field.
GClipVolume RandomVolume(std::mt19937_64& engine) {
  GClipVolume volume =
      clip_values::AroundBall(engine, static_cast<unsigned>(engine() % 7), random_geometry::Position(engine, 3),
                              random_geometry::Uniform(engine, 1, 6));
  if (volume.m_numPlanes == 0) return volume;
  double* plane = volume.m_planes[engine() % volume.m_numPlanes];
  switch (engine() % 8) {
    case 0:
      for (int i = 0; i < 4; ++i) plane[i] *= 3;
      break;
    case 1:
      plane[0] = plane[1] = plane[2] = 0;
      break;
    case 2:
      plane[engine() % 4] = kNaN;
      break;
    case 3:
      if (volume.m_numPlanes == 6) volume.m_numPlanes = 9;
      break;
    default:
      break;
  }
  return volume;
}

TEST_F(PlaneBatchTest, ClipVolumeAnswersAsTheSingleTest) {
  std::mt19937_64 engine(6301);
  int hits = 0, boxes = 0;
  for (int scene = 0; scene < 400; ++scene) {
    const GClipVolume volume = RandomVolume(engine);
    quenril::UnitPlane unit[6];
    const unsigned n = quenril::NormalizedPlanes(volume, unit);
    std::vector<quenril::PreparedPlane> planes;
    std::vector<GUnitVector> normals;
    std::vector<GPosition> feet;
    for (unsigned k = 0; k < n; ++k) {
      planes.push_back(quenril::PreparePlane(unit[k].c));
      const double* c = unit[k].c;
      normals.push_back({c[0], c[1], c[2]});
      feet.push_back({-c[3] * c[0], -c[3] * c[1], -c[3] * c[2]});
    }
    const std::vector<GBox> sceneBoxes = Boxes(engine, normals, feet, 101 + scene % 4);
    const auto exported = [&volume](const GBox* b, unsigned long count, unsigned char* h) {
      return HitBoxes(volume, b, count, h);
    };
    ASSERT_TRUE(EveryPathAgrees(
        Paths(exported, planes), [&volume](const GBox& box) { return volume && box; }, sceneBoxes))
        << scene << ": " << volume;
    for (const GBox& box : sceneBoxes) hits += volume && box;
    boxes += static_cast<int>(sceneBoxes.size());
  }
  EXPECT_GT(hits, boxes / 5);
  EXPECT_LT(hits, boxes * 4 / 5);
}

// The single test takes a plane without a normal, with its message, for each box that reaches it; the batch once.
// Ahead of it, a plane that the third box fails.
TEST_F(PlaneBatchTest, ClipVolumeReportsAPlaneWithoutANormalOnce) {
  const double coefficients[8] = {1, 0, 0, 0, 0, 0, 0, 1};
  const GClipVolume volume = BuildClipVolume(2, coefficients);
  sink::Clear();
  const GBox boxes[3] = {canon::kUnitBox, BuildBox(2, 2, 2, 3, 3, 3), BuildBox(-3, 0, 0, -2, 1, 1)};
  unsigned char hits[3];
  EXPECT_EQ(HitBoxes(volume, boxes, 3, hits), 2u);
  EXPECT_THAT(hits, ElementsAre(1, 1, 0));
  EXPECT_THAT(sink::Messages(), ElementsAre(kNullNormal));
  sink::Clear();
  for (const GBox& box : boxes) EXPECT_EQ(volume && box, box.m_low.m_x >= 0 ? 1 : 0);
  EXPECT_THAT(sink::Messages(), ElementsAre(kNullNormal, kNullNormal));
}

TEST_F(PlaneBatchTest, FenceAnswersAsTheSingleTest) {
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
TEST_F(PlaneBatchTest, FenceWithoutPlanes) {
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

TEST_F(PlaneBatchTest, MissingArrays) {
  const GClipVolume volume = clip_values::BoxVolume(canon::kUnitBox);
  const fences::OwnedFence cube = fences::UnitCube();
  unsigned char hits[1] = {7};
  EXPECT_EQ(HitBoxes(volume, nullptr, 0, nullptr) + HitBoxes(cube.fence, nullptr, 0, nullptr), 0u);
  EXPECT_THAT(sink::Messages(), IsEmpty());
  EXPECT_EQ(HitBoxes(volume, nullptr, 1, hits) + HitBoxes(cube.fence, &canon::kUnitBox, 1, nullptr), 0u);
  EXPECT_EQ(hits[0], 7);
  EXPECT_THAT(sink::Messages(),
              ElementsAre("HitBoxes: no array of boxes or of hits", "HitBoxes: no array of boxes or of hits"));
}

}  // namespace
