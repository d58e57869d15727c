// Batch box tests over the boxes of a scene, beside loops of single calls over the same boxes.
#include <cstring>
#include <vector>

#include "registry.h"

namespace bench {
namespace {

// Runs op(hits) once per iteration and proves, after the last one, that the answers are the single tests'.
template <class Op>
void OverScene(benchmark::State& state, const Scene& scene, const std::vector<unsigned char>& expected, Op op) {
  std::vector<unsigned char> hits(scene.boxes.size());
  for (auto _ : state) {
    auto count = op(hits.data());
    benchmark::DoNotOptimize(count);
    benchmark::ClobberMemory();
  }
  if (std::memcmp(hits.data(), expected.data(), hits.size()) != 0) state.SkipWithError("answers differ");
}

[[maybe_unused]] const bool kBoreLineBatch = DeclareBatch(
    "HitBoxes(GBoreLine)", 3.0, 5.0,
    [](benchmark::State& state, const Scene& scene) {
      OverScene(state, scene, scene.lineHits, [&](unsigned char* hits) {
        return HitBoxes(scene.line, scene.boxes.data(), static_cast<unsigned long>(scene.boxes.size()), hits);
      });
    },
    [](benchmark::State& state, const Scene& scene) {
      OverScene(state, scene, scene.lineHits, [&](unsigned char* hits) {
        unsigned long count = 0;
        for (std::size_t i = 0; i < scene.boxes.size(); ++i) {
          hits[i] = static_cast<unsigned char>(scene.line && scene.boxes[i]);
          count += hits[i];
        }
        return count;
      });
    });

}  // namespace
}  // namespace bench
