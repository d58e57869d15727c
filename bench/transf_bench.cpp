// 3D transformations: composition, and the rotation angles for the record.
#include "counterparts.h"
#include "declarations.h"

namespace bench {
namespace {

[[maybe_unused]] const bool kComposition = DeclarePair(
    "GTransf * GTransf", 1.25,
    [](benchmark::State& state, const Samples& s) {
      Cycle(state, [&](std::size_t i) { return s.transfs[i] * s.transfs[Next(i)]; });
    },
    [](benchmark::State& state, const Samples& s) {
      // Eigen's a * b applies b first: b * a is "a, then b".
      Cycle(state, [&](std::size_t i) { return counterpart::Compose(s.eigenTransfs[Next(i)], s.eigenTransfs[i]); });
    });

// The same products without the rotation flag's angle test, which only runs when both operands rotate: what the
// arithmetic alone costs.
[[maybe_unused]] const bool kCompositionUnflagged = DeclarePair(
    "GTransf * GTransf, no rotation flags", 1.25,
    [](benchmark::State& state, const Samples& s) {
      Cycle(state, [&](std::size_t i) { return s.unflagged[i] * s.unflagged[Next(i)]; });
    },
    [](benchmark::State& state, const Samples& s) {
      Cycle(state, [&](std::size_t i) { return counterpart::Compose(s.eigenTransfs[Next(i)], s.eigenTransfs[i]); });
    });

[[maybe_unused]] const bool kRotationAngles =
    DeclareCost("GetRotAngles", [](benchmark::State& state, const Samples& s) {
      Cycle(state, [&](std::size_t i) {
        double angles[3];
        GPosition translation;
        GetRotAngles(s.transfs[i], &angles[0], &angles[1], &angles[2], translation);
        return angles[0] + angles[1] + angles[2];
      });
    });

}  // namespace
}  // namespace bench
