// Point fences, bore cones and bore lines under 4x4 matrices, for the record: the fence's box test over fences of
// growing size (its plane arrays leave the call's frame above 7 planes, at 7 positions), the bore cone's range, and
// the homogeneous mapping of a bore line on its affine and its general path.
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "declarations.h"

namespace bench {
namespace {

// A regular polygon of positions - 1 corners and radius 200 about the z axis, swept from -200 to 200: every sample
// box lies inside, so the box test runs through all its planes and answers 1.
struct Fence {
  std::vector<GPosition> points;
  GPtFence fence;
};

// Made before the benchmarks run; a map's elements stay where they are, and so do their arrays.
const Fence& FenceOf(int positions) {
  static std::map<int, Fence> made;
  const auto [at, isNew] = made.try_emplace(positions);
  Fence& fence = at->second;
  if (isNew) {
    const int corners = positions - 1;
    for (int i = 0; i < corners; ++i) {
      const double a = 2 * 3.141592653589793 * i / corners;
      fence.points.push_back({200 * std::cos(a), 200 * std::sin(a), 0});
    }
    fence.points.push_back(fence.points.front());
    fence.fence = {static_cast<uint32_t>(positions), fence.points.data(), {0, 0, 1}, 200, -200};
  }
  return fence;
}

std::string FenceRowName(int positions) {
  char name[64];
  std::snprintf(name, sizeof name, "GPtFence && GBox, %3d positions", positions);
  return name;
}

[[maybe_unused]] const bool kFenceBoxTests = [] {
  for (int positions : {5, 7, 8, 50, 500}) {
    FenceOf(positions);
    DeclareCost(FenceRowName(positions), [positions](benchmark::State& state, const Samples& s) {
      const GPtFence& fence = FenceOf(positions).fence;
      Cycle(state, [&](std::size_t i) { return fence && s.boxes[i]; });
    });
  }
  return true;
}();

// The samples' lines (back 0, front 200) seen from 10 behind their point.
const std::vector<GBoreCone>& Cones(const Samples& s) {
  static const std::vector<GBoreCone> cones = [&s] {
    std::vector<GBoreCone> made;
    for (const GBoreLine& line : s.lines) made.push_back({line, line.Evaluate(-10)});
    return made;
  }();
  return cones;
}

[[maybe_unused]] const bool kConeRange = DeclareCost("BoreConeRange", [](benchmark::State& state, const Samples& s) {
  const std::vector<GBoreCone>& cones = Cones(s);
  Cycle(state, [&](std::size_t i) { return BoreConeRange(cones[i]); });
});

// The samples' transformations as 4x4 matrices: affine, the column reading's fast path.
const std::vector<G4x4>& AffineMatrices(const Samples& s) {
  static const std::vector<G4x4> matrices = [&s] {
    std::vector<G4x4> made(s.transfs.size());
    for (std::size_t i = 0; i < made.size(); ++i) made[i] = s.transfs[i];
    return made;
  }();
  return matrices;
}

[[maybe_unused]] const bool kAffineLine =
    DeclareCost("G4x4 * GBoreLine, affine", [](benchmark::State& state, const Samples& s) {
      const std::vector<G4x4>& matrices = AffineMatrices(s);
      Cycle(state, [&](std::size_t i) { return matrices[i] * s.lines[i]; });
    });

// The samples' general matrices have projective terms: point by point.
[[maybe_unused]] const bool kGeneralLine =
    DeclareCost("G4x4 * GBoreLine, general", [](benchmark::State& state, const Samples& s) {
      Cycle(state, [&](std::size_t i) { return s.matrices[i] * s.lines[i]; });
    });

}  // namespace
}  // namespace bench
