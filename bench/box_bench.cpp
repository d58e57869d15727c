// Boxes: the mapping by a transformation, and the clipping by a plane for the record.
#include "counterparts.h"
#include "declarations.h"

namespace bench {
namespace {

void MapBoxes(benchmark::State& state, const Samples& s) {
  Cycle(state, [&](std::size_t i) { return s.boxes[i] * s.transfs[i]; });
}

// Beside what an Eigen user calls, AlignedBox3d::transformed (centre and half sizes, not the corners' bits).
[[maybe_unused]] const bool kBoxMapping =
    DeclarePair("GBox * GTransf vs transformed()", 1.0, MapBoxes, [](benchmark::State& state, const Samples& s) {
      Cycle(state, [&](std::size_t i) { return counterpart::Transformed(s.eigenBoxes[i], s.eigenTransfs[i]); });
    });

// For the record: beside the eight corners mapped and bounded with Eigen.
[[maybe_unused]] const bool kBoxMappingByCorners =
    DeclarePair("GBox * GTransf vs eight corners", 0, MapBoxes, [](benchmark::State& state, const Samples& s) {
      Cycle(state, [&](std::size_t i) { return counterpart::TransformCorners(s.eigenBoxes[i], s.eigenTransfs[i]); });
    });

// A plane through the box's centre with the normal of the sample's unit vector: every clip cuts.
[[maybe_unused]] const bool kClip = DeclareCost("GBox::ClipWPlane", [](benchmark::State& state, const Samples& s) {
  Cycle(state, [&](std::size_t i) {
    GBox box = s.boxes[i];
    const GUnitVector& n = s.units[i];
    const double d = -(n.m_x * (box.m_low.m_x + box.m_high.m_x) + n.m_y * (box.m_low.m_y + box.m_high.m_y) +
                       n.m_z * (box.m_low.m_z + box.m_high.m_z)) /
                     2;
    box.ClipWPlane(n.m_x, n.m_y, n.m_z, d);
    return box;
  });
});

}  // namespace
}  // namespace bench
