// The box tree over the demo's scene at several sizes: its build, refit and queries beside HitBoxes over the same
// boxes, and beside Embree's scene over the same boxes as user geometry. Benchmarks named "tree/<row>/<boxes>"; the
// report (tree_report.cpp) lays them out with the goals.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "embree_counterpart.h"
#include "scene.h"
#include "tree_report.h"

namespace bench {
namespace {

// The selections of the demo's scene: its pick ray, and a turned section box and a drawn octagon that each select
// about 1 % of the floor's boxes.
struct Selections {
  GBoreLine ray;
  GClipVolume section;
  // The storage behind fence.m_points: it must live as long as the fence and must not be resized
  // once attached.
  std::vector<GPosition> octagon;
  GPtFence fence;
};

// Every length is a multiple of the scene's floor or cell, so the volumes keep their place and
// their share of the floor as the number of boxes grows.
Selections MakeSelections(const ::Scene& scene) {
  Selections s;
  const double f = scene.floor, c = scene.cell;
  const GPosition camera = {-0.03 * f, 0.12 * f, 1.3 * c}, target = {1.0 * f, 0.58 * f, 0.15 * c};
  const GVector towards = {target.m_x - camera.m_x, target.m_y - camera.m_y, target.m_z - camera.m_z};
  const double length = std::sqrt(towards.m_x * towards.m_x + towards.m_y * towards.m_y + towards.m_z * towards.m_z);
  s.ray = BuildBoreLine(camera, BuildUnitVector(camera, target), length, 0.0, 0.04 * c);
  // A tenth of the floor along each side, so 0.1 f * 0.1 f = 0.01 f^2, the wanted 1 %.
  GBox box = BuildBox(0.45 * f, 0.45 * f, -c, 0.55 * f, 0.55 * f, 4 * c);
  GClipVolume upright;
  ConvertGBoxToGClipVolume(&box, &upright);
  // Turning about the vertical through the box's own centre keeps the footprint's area but takes
  // its sides off the axes.
  s.section =
      upright * RotateTransf(35 * 3.141592653589793 / 180, BuildUnitVector(0, 0, 1), GPosition{0.5 * f, 0.5 * f, 0});
  // A regular octagon of area 0.01 f^2: 2 sqrt(2) R^2 = 0.01 f^2.
  const double radius = std::sqrt(0.01 / (2 * std::sqrt(2.0))) * f, top = 3 * c;
  std::vector<GPosition> drawn;
  // Nine points for eight corners: k % 8 makes the last one repeat the first exactly, with no
  // rounding difference, so the outline closes.
  for (int k = 0; k <= 8; ++k) {
    const double a = 2 * 3.141592653589793 * (k % 8) / 8 + 0.3;
    drawn.push_back({0.3 * f + radius * std::cos(a), 0.7 * f + radius * std::sin(a), top});
  }
  // The fence's points need their room before the build, one for each drawn point.
  s.octagon.resize(drawn.size());
  s.fence.m_points = s.octagon.data();
  long status = 0;
  BuildPtFence(drawn.size(), drawn.data(), BuildUnitVector(0, 0, -1), top + c, 0.0, s.fence, &status);
  return s;
}

// A scene of `count` boxes, its tree, its selections and what HitBoxes answers for each, made on first use.
struct TreeScene {
  std::vector<GBox> boxes;
  // Handed to BuildBoxTree for the tree, and kept beside it for as long as the tree is queried.
  std::vector<unsigned char> memory;
  GBoxTree tree;
  Selections selections;
  // Ascending indices, as BatchIndices collects them. TreeQuery compares whole vectors, so the
  // order counts as well as the members.
  std::vector<unsigned long> rayHits, sectionHits, fenceHits;
};

// HitBoxes sets one flag per box, and the scan turns the flags into indices: 0, 1, 0, 1 gives 1
// and 3.
template <class Volume>
std::vector<unsigned long> BatchIndices(const Volume& volume, const std::vector<GBox>& boxes) {
  std::vector<unsigned char> hits(boxes.size());
  HitBoxes(volume, boxes.data(), static_cast<unsigned long>(boxes.size()), hits.data());
  std::vector<unsigned long> indices;
  for (std::size_t i = 0; i < boxes.size(); ++i)
    if (hits[i]) indices.push_back(static_cast<unsigned long>(i));
  return indices;
}

// A scene is built at the first request for its size and kept until the program ends. The
// references handed out stay valid when other sizes are added, since each scene has an allocation
// of its own. There is no lock, so calls must not overlap.
const TreeScene& TheTreeScene(unsigned long count) {
  static std::map<unsigned long, std::unique_ptr<TreeScene>> scenes;
  auto& scene = scenes[count];
  if (scene) return *scene;
  scene = std::make_unique<TreeScene>();
  const ::Scene demo = MakeScene(count);
  scene->boxes.resize(count);
  for (unsigned long i = 0; i < count; ++i) scene->boxes[i] = BoxAt(demo, i);
  scene->memory.resize(BoxTreeBytes(count));
  long status = 0;
  BuildBoxTree(scene->boxes.data(), count, scene->memory.data(), static_cast<unsigned long>(scene->memory.size()),
               scene->tree, &status);
  scene->selections = MakeSelections(demo);
  // The selections were returned by value and then assigned, so the pointer is set again to the
  // buffer of the vector in its final place.
  scene->selections.fence.m_points = scene->selections.octagon.data();
  // The reference answers are worked out here, once, outside any timing loop.
  scene->rayHits = BatchIndices(scene->selections.ray, scene->boxes);
  scene->sectionHits = BatchIndices(scene->selections.section, scene->boxes);
  scene->fenceHits = BatchIndices(scene->selections.fence, scene->boxes);
  return *scene;
}

// Embree's scene over the boxes, on one thread or on every thread, built once for the queries.
EmbreeScene& TheEmbreeScene(unsigned long count) {
  static std::map<unsigned long, std::unique_ptr<EmbreeScene>> scenes;
  auto& scene = scenes[count];
  if (!scene) {
    const TreeScene& s = TheTreeScene(count);
    scene = std::make_unique<EmbreeScene>(1);
    // The boxes are widened by the tolerance or the ray's radius, whichever is larger, because the
    // line has a thickness that a plain ray lacks.
    scene->Build(s.boxes.data(), count, std::max(GetRelativeTolerance(), s.selections.ray.m_radius));
  }
  return *scene;
}

// These counters reach the report through PairReporter, which keeps them for names that start with
// "tree/". Passing 0 bytes leaves bytes_per_box out; 6400000 bytes over 100000 boxes give 64.
void Report(benchmark::State& state, unsigned long count, double hits, double bytes) {
  state.counters["boxes"] = static_cast<double>(count);
  state.counters["hits"] = hits;
  if (bytes > 0) state.counters["bytes_per_box"] = bytes / static_cast<double>(count);
}

// Times the query alone; the comparison with the expected indices follows the loop.
template <class Volume>
void TreeQuery(benchmark::State& state, unsigned long count, const Volume& volume,
               const std::vector<unsigned long>& expected) {
  const TreeScene& s = TheTreeScene(count);
  // One slot more than expected leaves room for a surplus hit to show, and gives the query a real
  // buffer even when nothing should be hit.
  std::vector<unsigned long> indices(expected.size() + 1);
  unsigned long total = 0;
  for (auto _ : state) {
    total = QueryBoxTree(s.tree, volume, indices.data(), static_cast<unsigned long>(indices.size()));
    // Without these two the compiler could drop queries whose results are not read inside the
    // loop.
    benchmark::DoNotOptimize(total);
    benchmark::ClobberMemory();
  }
  // A total other than the expected one changes the vector's size, so the comparison fails on that
  // alone.
  indices.resize(total);
  if (indices != expected) state.SkipWithError("the tree and HitBoxes disagree");
  Report(state, count, static_cast<double>(total), 0);
}

// Only the number of hits is checked, since the expected answer came from HitBoxes itself.
template <class Volume>
void BatchQuery(benchmark::State& state, unsigned long count, const Volume& volume, std::size_t expected) {
  const TreeScene& s = TheTreeScene(count);
  std::vector<unsigned char> hits(count);
  unsigned long total = 0;
  for (auto _ : state) {
    total = HitBoxes(volume, s.boxes.data(), count, hits.data());
    benchmark::DoNotOptimize(total);
    benchmark::ClobberMemory();
  }
  if (total != expected) state.SkipWithError("HitBoxes changed its answer");
  Report(state, count, static_cast<double>(total), 0);
}

// Embree's scene build over the boxes, widened by the pick ray's radius, on a device of `threads` threads.
void EmbreeBuild(benchmark::State& state, unsigned long count, int threads) {
  const TreeScene& s = TheTreeScene(count);
  // Made before the loop, so that setting up the device is not timed.
  EmbreeScene embree(threads);
  for (auto _ : state) embree.Build(s.boxes.data(), count, s.selections.ray.m_radius);
  Report(state, count, 0, static_cast<double>(embree.Bytes()));
}

template <class Run>
void Declare(const std::string& row, unsigned long count, Run run) {
  // The lambda holds copies of run and count, because the benchmark runs after Declare has
  // returned.
  benchmark::RegisterBenchmark(TreeBenchmarkName(row, count).c_str(), [run, count](benchmark::State& state) {
    run(state, count);
  })->Unit(benchmark::kMicrosecond);
}

// A volume's query of the tree and HitBoxes beside it, each checked against HitBoxes' answer.
template <class Volume>
void DeclareQueries(const char* treeRow, const char* batchRow, unsigned long count, Volume Selections::*volume,
                    std::vector<unsigned long> TreeScene::*expected) {
  // Pointers to members are captured instead of the volume and its answer, so registering builds
  // no scene. A size that is filtered out of the run costs neither time nor memory.
  Declare(treeRow, count, [volume, expected](benchmark::State& state, unsigned long n) {
    const TreeScene& s = TheTreeScene(n);
    TreeQuery(state, n, s.selections.*volume, s.*expected);
  });
  Declare(batchRow, count, [volume, expected](benchmark::State& state, unsigned long n) {
    const TreeScene& s = TheTreeScene(n);
    BatchQuery(state, n, s.selections.*volume, (s.*expected).size());
  });
}

// The sizes of the scene: 10^5, 10^6 and 10^7 boxes, or those that QUENRIL_BENCH_TREE_BOXES lists (commas between).
std::vector<unsigned long> Sizes() {
  const char* listed = std::getenv("QUENRIL_BENCH_TREE_BOXES");
  if (listed == nullptr || *listed == '\0') return {100000, 1000000, 10000000};
  std::vector<unsigned long> sizes;
  // strtoul stops at the first character that is not part of the number, and a comma there is
  // stepped over. Anything else ends the list: "1000,5000x" gives 1000 and 5000.
  for (const char* p = listed; *p != '\0';) {
    char* end = nullptr;
    sizes.push_back(std::strtoul(p, &end, 10));
    p = *end == ',' ? end + 1 : end;
    if (end == p && *p != '\0') break;
  }
  return sizes;
}

// The initializer registers the benchmarks during static initialization; the value itself only
// gives it something to initialize.
const bool kDeclared = [] {
  for (unsigned long count : Sizes()) {
    Declare(kTreeBuild, count, [](benchmark::State& state, unsigned long n) {
      const TreeScene& s = TheTreeScene(n);
      // The build gets memory and a tree of its own, as the shared scene serves the other
      // benchmarks.
      std::vector<unsigned char> memory(BoxTreeBytes(n));
      GBoxTree tree;
      long status = 0;
      for (auto _ : state) {
        BuildBoxTree(s.boxes.data(), n, memory.data(), static_cast<unsigned long>(memory.size()), tree, &status);
        benchmark::ClobberMemory();
      }
      // The same boxes must give as many nodes as the shared tree has.
      if (status != 0 || tree.m_nodeCount != s.tree.m_nodeCount) state.SkipWithError("the build failed");
      Report(state, n, 0, static_cast<double>(BoxTreeBytes(n)));
    });
    Declare(kEmbreeBuildOneThread, count, [](benchmark::State& state, unsigned long n) { EmbreeBuild(state, n, 1); });
    Declare(kEmbreeBuildEveryThread, count, [](benchmark::State& state, unsigned long n) { EmbreeBuild(state, n, 0); });
    Declare(kTreeRefit, count, [](benchmark::State& state, unsigned long n) {
      const TreeScene& s = TheTreeScene(n);
      // The shared tree is const, so a copy of its record is refitted. The boxes are those it was
      // built from, so each round has the same input.
      GBoxTree tree = s.tree;
      long status = 0;
      for (auto _ : state) {
        RefitBoxTree(tree, s.boxes.data(), &status);
        benchmark::ClobberMemory();
      }
      Report(state, n, 0, 0);
    });
    DeclareQueries(kTreeLine, kBatchLine, count, &Selections::ray, &TreeScene::rayHits);
    Declare(kTreePick, count, [](benchmark::State& state, unsigned long n) {
      const TreeScene& s = TheTreeScene(n);
      unsigned long index = 0;
      double entry = 0;
      int picked = 0;
      for (auto _ : state) {
        picked = PickBoxTree(s.tree, s.selections.ray, &index, &entry);
        benchmark::DoNotOptimize(picked);
      }
      // A pick returns one box at most, so it must be 1 exactly when HitBoxes found any. Which box
      // it chose is not compared.
      if (picked != (s.rayHits.empty() ? 0 : 1)) state.SkipWithError("the pick and HitBoxes disagree");
      Report(state, n, picked, 0);
    });
    Declare(kEmbreeLine, count, [](benchmark::State& state, unsigned long n) {
      const TreeScene& s = TheTreeScene(n);
      const EmbreeScene& embree = TheEmbreeScene(n);
      std::vector<unsigned> hits;
      // Reserved ahead of the loop to keep the vector's growth out of the timing. Embree's count
      // is reported, not compared with rayHits.
      hits.reserve(s.rayHits.size() * 2 + 16);
      std::size_t total = 0;
      for (auto _ : state) {
        total = embree.AllHits(s.selections.ray, hits);
        benchmark::DoNotOptimize(total);
      }
      Report(state, n, static_cast<double>(total), 0);
    });
    DeclareQueries(kTreeClip, kBatchClip, count, &Selections::section, &TreeScene::sectionHits);
    DeclareQueries(kTreeFence, kBatchFence, count, &Selections::fence, &TreeScene::fenceHits);
  }
  return true;
}();

}  // namespace
}  // namespace bench
