// Positions and unit vectors: the point mapping, the normalisation, and the floor of a call into the library.
#include "counterparts.h"
#include "declarations.h"

namespace bench {
namespace {

// The floor: an exported function that only gives back its argument (a unit vector's fields as a vector).
[[maybe_unused]] const bool kFloor = DeclarePair(
    "call floor (returns its argument)", 0.0,
    [](benchmark::State& state, const Samples& s) {
      Cycle(state, [&](std::size_t i) { return static_cast<GVector>(s.units[i]); });
    },
    [](benchmark::State& state, const Samples& s) {
      Cycle(state, [&](std::size_t i) { return counterpart::Identity(s.eigenUnits[i]); });
    });

[[maybe_unused]] const bool kPointMapping = DeclarePair(
    "GPosition *= GTransf", 1.25,
    [](benchmark::State& state, const Samples& s) {
      Cycle(state, [&](std::size_t i) {
        GPosition p = s.positions[i];
        return p *= s.transfs[i];
      });
    },
    [](benchmark::State& state, const Samples& s) {
      Cycle(state, [&](std::size_t i) { return counterpart::MapPoint(s.eigenTransfs[i], s.eigenPositions[i]); });
    });

[[maybe_unused]] const bool kNormaliseUnit = DeclarePair(
    "BuildUnitVector, unit input", 1.25,
    [](benchmark::State& state, const Samples& s) {
      Cycle(state, [&](std::size_t i) { return BuildUnitVector(s.units[i].m_x, s.units[i].m_y, s.units[i].m_z); });
    },
    [](benchmark::State& state, const Samples& s) {
      Cycle(state, [&](std::size_t i) { return counterpart::Normalized(s.eigenUnits[i]); });
    });

[[maybe_unused]] const bool kNormalise = DeclarePair(
    "BuildUnitVector, non-unit input", 1.0,
    [](benchmark::State& state, const Samples& s) {
      Cycle(state,
            [&](std::size_t i) { return BuildUnitVector(s.vectors[i].m_x, s.vectors[i].m_y, s.vectors[i].m_z); });
    },
    [](benchmark::State& state, const Samples& s) {
      Cycle(state, [&](std::size_t i) { return counterpart::Normalized(s.eigenVectors[i]); });
    });

}  // namespace
}  // namespace bench
