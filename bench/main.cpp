// The benchmark suite: Google Benchmark's own output, then the pair table (report.h).
//   quenril_bench [--pairs_json=FILE] [Google Benchmark flags]
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "report.h"

int main(int argc, char** argv) {
  std::string jsonPath;
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    constexpr const char* kJsonFlag = "--pairs_json=";
    if (std::strncmp(argv[i], kJsonFlag, std::strlen(kJsonFlag)) == 0) {
      jsonPath = argv[i] + std::strlen(kJsonFlag);
    } else {
      args.push_back(argv[i]);
    }
  }
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  bench::PairReporter reporter(jsonPath);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
