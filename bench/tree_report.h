// The box tree's rows of the report: the names of its benchmarks, and its table over the scene sizes with the goals.
#ifndef QUENRIL_BENCH_TREE_REPORT_H
#define QUENRIL_BENCH_TREE_REPORT_H

#include <map>
#include <string>

#include "report.h"

namespace bench {

// The rows, each measured at every scene size as "tree/<row>/<boxes>".
constexpr const char* kTreeBuild = "build";
constexpr const char* kEmbreeBuildOneThread = "Embree build, 1 thread";
constexpr const char* kEmbreeBuildEveryThread = "Embree build, every thread";
constexpr const char* kTreeRefit = "refit";
constexpr const char* kTreeLine = "bore line query";
constexpr const char* kBatchLine = "HitBoxes(GBoreLine)";
constexpr const char* kTreePick = "pick";
constexpr const char* kEmbreeLine = "Embree all-hits ray";
constexpr const char* kTreeClip = "clip volume query";
constexpr const char* kBatchClip = "HitBoxes(GClipVolume)";
constexpr const char* kTreeFence = "fence query";
constexpr const char* kBatchFence = "HitBoxes(GPtFence)";

std::string TreeBenchmarkName(const std::string& row, unsigned long boxes);

// Per benchmark name, its least time per iteration (ns) and its counters (bytes_per_box, hits).
typedef std::map<std::string, double> Times;
typedef std::map<std::string, std::map<std::string, double>> Counters;

// The table of the rows measured: a figure per scene size, and the goal judged at 10^6 boxes.
Table TreeTable(const Times& ns, const Counters& counters);

}  // namespace bench

#endif
