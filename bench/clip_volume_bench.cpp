// Clip volumes and right prisms: containment and meeting of boxes by six planes beside a textbook plane-versus-box
// test, the clip volume's range and the prism's range for the record.
#include <Eigen/Geometry>
#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "counterparts.h"
#include "declarations.h"

namespace bench {
namespace {

using EigenPlanes = std::array<Eigen::Hyperplane<double, 3>, 6>;

// Sample i's volume is a box of half-widths 1 to 5 turned about its centre, which lies within 3 of the centre of
// boxes[i]: the boxes are contained, met and missed in a mix, and the tests leave at different planes. The planes
// are as BuildClipVolume leaves them.
struct VolumeSamples {
  std::vector<GClipVolume> volumes;
  std::vector<EigenPlanes> eigenVolumes;
  std::vector<GPosition> square, circle;  // closed polygons of 5 and 500 local positions at z = 0
  std::vector<GRtPrism> smallPrisms, largePrisms;
};

const VolumeSamples& TheVolumeSamples() {
  static const VolumeSamples made = [] {
    const Samples& s = TheSamples();
    VolumeSamples v;
    std::mt19937_64 random(1201);
    std::uniform_real_distribution<double> offset(-3, 3), half(1, 5), angle(-3.14, 3.14), unit(-1, 1);
    for (std::size_t i = 0; i < kSamples; ++i) {
      const GBox& target = s.boxes[i];
      const GPosition centre = {(target.m_low.m_x + target.m_high.m_x) / 2 + offset(random),
                                (target.m_low.m_y + target.m_high.m_y) / 2 + offset(random),
                                (target.m_low.m_z + target.m_high.m_z) / 2 + offset(random)};
      const double hx = half(random), hy = half(random), hz = half(random);
      GBox box = BuildBox(centre.m_x - hx, centre.m_y - hy, centre.m_z - hz, centre.m_x + hx, centre.m_y + hy,
                          centre.m_z + hz);
      GClipVolume volume;
      ConvertGBoxToGClipVolume(&box, &volume);
      volume *= RotateTransf(angle(random), BuildUnitVector(unit(random), unit(random), 1), centre);
      volume = BuildClipVolume(6, &volume.m_planes[0][0]);
      v.volumes.push_back(volume);
      EigenPlanes planes;
      for (int k = 0; k < 6; ++k) {
        const double* p = volume.m_planes[k];
        planes[k] = Eigen::Hyperplane<double, 3>(Eigen::Vector3d(p[0], p[1], p[2]), p[3]);
      }
      v.eigenVolumes.push_back(planes);
    }
    v.square = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}};
    for (int k = 0; k < 499; ++k) v.circle.push_back({std::cos(k * 0.0126), std::sin(k * 0.0126), 0});
    v.circle.push_back(v.circle.front());
    for (std::size_t i = 0; i < kSamples; ++i) {
      v.smallPrisms.push_back({s.transfs[i], v.square.data(), 5, 2.0});
      v.largePrisms.push_back({s.transfs[i], v.circle.data(), 500, 2.0});
    }
    return v;
  }();
  return made;
}

constexpr double kTolerance = 1e-06;

[[maybe_unused]] const bool kContains = DeclarePair(
    "GClipVolume >> GBox", 1.25,
    [](benchmark::State& state, const Samples& s) {
      const VolumeSamples& v = TheVolumeSamples();
      Cycle(state, [&](std::size_t i) { return v.volumes[i] >> s.boxes[i]; });
    },
    [](benchmark::State& state, const Samples& s) {
      const VolumeSamples& v = TheVolumeSamples();
      Cycle(state, [&](std::size_t i) {
        return counterpart::PlanesContainBox(v.eigenVolumes[i].data(), 6, s.eigenBoxes[i], kTolerance);
      });
    });

[[maybe_unused]] const bool kMeets = DeclarePair(
    "GClipVolume && GBox", 1.25,
    [](benchmark::State& state, const Samples& s) {
      const VolumeSamples& v = TheVolumeSamples();
      Cycle(state, [&](std::size_t i) { return v.volumes[i] && s.boxes[i]; });
    },
    [](benchmark::State& state, const Samples& s) {
      const VolumeSamples& v = TheVolumeSamples();
      Cycle(state, [&](std::size_t i) {
        return counterpart::PlanesMeetBox(v.eigenVolumes[i].data(), 6, s.eigenBoxes[i], kTolerance);
      });
    });

[[maybe_unused]] const bool kClipRange = DeclareCost("ClipVolumeRange", [](benchmark::State& state, const Samples&) {
  const VolumeSamples& v = TheVolumeSamples();
  Cycle(state, [&](std::size_t i) { return ClipVolumeRange(v.volumes[i]); });
});

[[maybe_unused]] const bool kSmallPrism =
    DeclareCost("RtPrismRange, 5 positions", [](benchmark::State& state, const Samples&) {
      const VolumeSamples& v = TheVolumeSamples();
      Cycle(state, [&](std::size_t i) { return RtPrismRange(v.smallPrisms[i]); });
    });

[[maybe_unused]] const bool kLargePrism =
    DeclareCost("RtPrismRange, 500 positions", [](benchmark::State& state, const Samples&) {
      const VolumeSamples& v = TheVolumeSamples();
      Cycle(state, [&](std::size_t i) { return RtPrismRange(v.largePrisms[i]); });
    });

}  // namespace
}  // namespace bench
