// 4x4 homogeneous matrices: the product and the inverse.
#include "counterparts.h"
#include "declarations.h"

namespace bench {
namespace {

// Times the kernel's 4x4 product and inverse against Eigen's, matrices and eigenMatrices being
// read at the same index. The kernel's inverse is declared twice, once against a pivoted LU with a
// target and once against the closed form without one, so its time appears under two names.
[[maybe_unused]] const bool kProduct = DeclarePair(
    "G4x4 * G4x4", 1.5,
    [](benchmark::State& state, const Samples& s) {
      // The neighbouring sample is the second factor, so a product takes two different elements of
      // the array.
      Cycle(state, [&](std::size_t i) { return s.matrices[i] * s.matrices[Next(i)]; });
    },
    [](benchmark::State& state, const Samples& s) {
      Cycle(state, [&](std::size_t i) { return counterpart::Multiply(s.eigenMatrices[i], s.eigenMatrices[Next(i)]); });
    });

// A target of 1.0 asks that the kernel take no longer than the pivoted LU.
[[maybe_unused]] const bool kInverse = DeclarePair(
    "G4x4::Inverse vs fullPivLu().inverse()", 1.0,
    [](benchmark::State& state, const Samples& s) {
      Cycle(state, [&](std::size_t i) { return s.matrices[i].Inverse(); });
    },
    [](benchmark::State& state, const Samples& s) {
      Cycle(state, [&](std::size_t i) { return counterpart::InverseFullPivLu(s.eigenMatrices[i]); });
    });

// For the record: Eigen's closed-form 4x4 inverse, a different class of algorithm.
[[maybe_unused]] const bool kInverseClosedForm = DeclarePair(
    "G4x4::Inverse vs Matrix4d::inverse()", 0.0,
    [](benchmark::State& state, const Samples& s) {
      Cycle(state, [&](std::size_t i) { return s.matrices[i].Inverse(); });
    },
    [](benchmark::State& state, const Samples& s) {
      Cycle(state, [&](std::size_t i) { return counterpart::Inverse(s.eigenMatrices[i]); });
    });

}  // namespace
}  // namespace bench
