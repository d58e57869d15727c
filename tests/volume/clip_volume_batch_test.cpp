// HitBoxes for the clip volume against its single test, box by box, on every plane path, over random volumes (planes
// off unit length, without a normal, with a NaN, a count above 6) and boxes at their planes; and the plane without a
// normal, reported once by the batch where the single test reports it per box.
#include <limits>
#include <random>
#include <vector>

#include "support/box_assertions.h"
#include "support/canonical_values.h"
#include "support/kernel_test.h"
#include "support/random_geometry.h"
#include "volume/batch.h"
#include "volume/clip_volume_ops.h"
#include "volume/clip_volume_values.h"
#include "volume/plane_paths.h"

using ::testing::ElementsAre;

namespace {

using plane_paths::Boxes;
using plane_paths::EveryPathAgrees;
using plane_paths::Paths;

const double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr const char* kNullNormal = "GUnitVector: tried to create a NULL unit vector";

class ClipVolumeBatchTest : public KernelTest {};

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

TEST_F(ClipVolumeBatchTest, ClipVolumeAnswersAsTheSingleTest) {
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
TEST_F(ClipVolumeBatchTest, ClipVolumeReportsAPlaneWithoutANormalOnce) {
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

}  // namespace
