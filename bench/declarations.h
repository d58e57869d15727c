// How the benchmarks are declared: pairs of a kernel operation and its counterpart measured on the same inputs,
// absolute costs for the record, and scaling over threads. The report (report.h) reads them back by name.
#ifndef QUENRIL_BENCH_DECLARATIONS_H
#define QUENRIL_BENCH_DECLARATIONS_H

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>
#include <vector>

#include "bench_data.h"
#include "mapping_data.h"

namespace bench {

// Runs op(i) once per iteration, i cycling through the samples, and keeps each result alive.
template <class Op>
void Cycle(benchmark::State& state, Op op) {
  std::size_t i = 0;
  for (auto _ : state) {
    auto result = op(i);
    benchmark::DoNotOptimize(result);
    i = Next(i);
  }
}

// The name of the hit test run on 1, 2, 4, ... threads, each with its own data.
constexpr const char* kThreadsBenchmark = "threads/bore line && box";

struct PairInfo {
  std::string name;
  double target;  // the largest acceptable ratio kernel / counterpart; 0 when there is none
};

// The pairs in the order they were declared.
std::vector<PairInfo>& Pairs();

// Declares "pair/<name>/kernel" and "pair/<name>/counterpart"; each op takes (state, samples).
template <class KernelOp, class CounterpartOp>
bool DeclarePair(const std::string& name, double target, KernelOp kernel, CounterpartOp counterpart) {
  Pairs().push_back({name, target});
  benchmark::RegisterBenchmark(("pair/" + name + "/kernel").c_str(),
                               [kernel](benchmark::State& state) { kernel(state, TheSamples()); });
  benchmark::RegisterBenchmark(("pair/" + name + "/counterpart").c_str(),
                               [counterpart](benchmark::State& state) { counterpart(state, TheSamples()); });
  return true;
}

// Declares "cost/<name>": a kernel operation measured for the record.
template <class KernelOp>
bool DeclareCost(const std::string& name, KernelOp kernel) {
  benchmark::RegisterBenchmark(("cost/" + name).c_str(),
                               [kernel](benchmark::State& state) { kernel(state, TheSamples()); });
  return true;
}

// Batch calls over the boxes of a scene (TheScene()), beside a loop of single calls over the same boxes, both
// reported per box: "batch/<name>/batch" and "batch/<name>/loop", each op taking (state, scene).
struct BatchInfo {
  std::string name;
  double maxNanosecondsPerBox;  // 0 when there is none
  double minSpeedUp;            // over the loop; 0 when there is none
};

// The batches in the order they were declared.
std::vector<BatchInfo>& Batches();

template <class BatchOp, class LoopOp>
bool DeclareBatch(const std::string& name, double maxNanosecondsPerBox, double minSpeedUp, BatchOp batch, LoopOp loop) {
  Batches().push_back({name, maxNanosecondsPerBox, minSpeedUp});
  benchmark::RegisterBenchmark(("batch/" + name + "/batch").c_str(),
                               [batch](benchmark::State& state) { batch(state, TheScene()); });
  benchmark::RegisterBenchmark(("batch/" + name + "/loop").c_str(),
                               [loop](benchmark::State& state) { loop(state, TheScene()); });
  return true;
}

// Batch mappings over arrays of each size of kMappingSizes (mapping_data.h): "map/<name>/<n>/batch", ".../loop" (a
// loop of single calls over the same array) and, where Eigen maps such arrays, ".../eigen"; and beside them
// "copy/<bytes>/<n>", a plain copy of the same bytes, which bounds every mapping of arrays in memory. Each op takes
// (state, n) and maps or copies n elements per iteration.
struct MappingInfo {
  std::string name;
  std::size_t recordBytes;  // of one element, which is read once and written once
  bool hasEigen;
  double minSpeedUp;     // over the loop at 10^5 elements; 0 when there is none
  double maxEigenRatio;  // batch / Eigen at 10^5 elements; 0 when there is none
  double maxCopyRatio;   // batch / copy at 10^7 elements; 0 when there is none
};

// The mappings in the order they were declared.
std::vector<MappingInfo>& Mappings();

// Declares "copy/<bytes>/<n>" for every size, once for each record size.
void DeclareCopies(std::size_t recordBytes);

template <class BatchOp, class LoopOp, class EigenOp>
bool DeclareMapping(const MappingInfo& info, BatchOp batch, LoopOp loop, EigenOp eigen) {
  Mappings().push_back(info);
  DeclareCopies(info.recordBytes);
  for (std::size_t n : kMappingSizes) {
    const std::string prefix = "map/" + info.name + "/" + std::to_string(n);
    benchmark::RegisterBenchmark((prefix + "/batch").c_str(), [batch, n](benchmark::State& state) { batch(state, n); });
    benchmark::RegisterBenchmark((prefix + "/loop").c_str(), [loop, n](benchmark::State& state) { loop(state, n); });
    if (info.hasEigen)
      benchmark::RegisterBenchmark((prefix + "/eigen").c_str(),
                                   [eigen, n](benchmark::State& state) { eigen(state, n); });
  }
  return true;
}

}  // namespace bench

#endif
