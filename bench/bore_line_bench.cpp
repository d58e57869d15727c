// Bore lines: the hit test against a box (beside a textbook slab test, and over threads), the bounding box for the
// record.
#include "counterparts.h"
#include "declarations.h"

namespace bench {
namespace {

[[maybe_unused]] const bool kHitTest = DeclarePair(
    "GBoreLine && GBox", 1.25,
    [](benchmark::State& state, const Samples& s) {
      Cycle(state, [&](std::size_t i) { return s.lines[i] && s.boxes[i]; });
    },
    [](benchmark::State& state, const Samples& s) {
      Cycle(state, [&](std::size_t i) {
        const EigenBoreLine& l = s.eigenLines[i];
        return counterpart::SlabTest(l.point, l.direction, l.front, l.back, l.radius, s.eigenBoxes[i]);
      });
    });

[[maybe_unused]] const bool kRange = DeclareCost("BoreLineRange", [](benchmark::State& state, const Samples& s) {
  Cycle(state, [&](std::size_t i) { return BoreLineRange(s.lines[i]); });
});

// Each thread cycles through a block of its own; the pure function must scale with the threads.
void HitTestOnThreads(benchmark::State& state) {
  const HitTestBlocks& blocks = TheHitTestBlocks();
  const GBox* boxes = blocks.boxes.data() + static_cast<std::size_t>(state.thread_index()) * kSamples;
  const GBoreLine* lines = blocks.lines.data() + static_cast<std::size_t>(state.thread_index()) * kSamples;
  Cycle(state, [&](std::size_t i) { return lines[i] && boxes[i]; });
  state.SetItemsProcessed(state.iterations());
}

[[maybe_unused]] const bool kThreads = [] {
  TheHitTestBlocks();  // made before any thread starts
  benchmark::RegisterBenchmark(kThreadsBenchmark, HitTestOnThreads)->ThreadRange(1, MaxThreads())->UseRealTime();
  return true;
}();

}  // namespace
}  // namespace bench
