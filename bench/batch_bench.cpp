// Batch box tests over the boxes of a scene, beside loops of single calls over the same boxes.
#include <cstring>
#include <string>
#include <vector>

#include "declarations.h"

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

// The single test's loop over the boxes, for any volume.
template <class Volume>
unsigned long SingleTests(const Volume& volume, const Scene& scene, unsigned char* hits) {
  unsigned long count = 0;
  for (std::size_t i = 0; i < scene.boxes.size(); ++i) {
    hits[i] = static_cast<unsigned char>(volume && scene.boxes[i]);
    count += hits[i];
  }
  return count;
}

[[maybe_unused]] const bool kBoreLineBatch = DeclareBatch(
    "HitBoxes(GBoreLine)", 3.0, 5.0,
    [](benchmark::State& state, const Scene& scene) {
      OverScene(state, scene, scene.lineHits, [&](unsigned char* hits) {
        return HitBoxes(scene.line, scene.boxes.data(), static_cast<unsigned long>(scene.boxes.size()), hits);
      });
    },
    [](benchmark::State& state, const Scene& scene) {
      OverScene(state, scene, scene.lineHits,
                [&](unsigned char* hits) { return SingleTests(scene.line, scene, hits); });
    });

template <class Volume>
bool DeclareVolumeBatch(const std::string& name, double minSpeedUp, const Volume Scene::*volume,
                        const std::vector<unsigned char> Scene::*expected) {
  return DeclareBatch(
      name, 0, minSpeedUp,
      [volume, expected](benchmark::State& state, const Scene& scene) {
        OverScene(state, scene, scene.*expected, [&](unsigned char* hits) {
          return HitBoxes(scene.*volume, scene.boxes.data(), static_cast<unsigned long>(scene.boxes.size()), hits);
        });
      },
      [volume, expected](benchmark::State& state, const Scene& scene) {
        OverScene(state, scene, scene.*expected,
                  [&](unsigned char* hits) { return SingleTests(scene.*volume, scene, hits); });
      });
}

[[maybe_unused]] const bool kClipVolumeBatch =
    DeclareVolumeBatch("HitBoxes(GClipVolume)", 3.0, &Scene::volume, &Scene::volumeHits);
[[maybe_unused]] const bool kFenceBatch =
    DeclareVolumeBatch("HitBoxes(GPtFence)", 3.0, &Scene::fence, &Scene::fenceHits);

}  // namespace
}  // namespace bench
