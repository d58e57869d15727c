// The pair table: per pair the kernel's time, the counterpart's, their ratio and its target; the absolute costs;
// the speed-up over threads. Printed after Google Benchmark's own output, and written as JSON.
#ifndef QUENRIL_BENCH_REPORT_H
#define QUENRIL_BENCH_REPORT_H

#include <benchmark/benchmark.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace bench {

class PairReporter : public benchmark::ConsoleReporter {
 public:
  explicit PairReporter(std::string jsonPath) : jsonPath_(std::move(jsonPath)) {}

  bool ReportContext(const Context& context) override;
  void ReportRuns(const std::vector<Run>& runs) override;
  void Finalize() override;

 private:
  void MappingTable(std::ostringstream& table, std::ostringstream& json) const;

  std::string jsonPath_;
  std::string machine_;
  // Per benchmark name, the least CPU time per iteration over its repetitions, in nanoseconds.
  std::map<std::string, double> nanoseconds_;
  // Per thread count of the scaling benchmark, the best throughput over its repetitions, in items per second.
  std::map<int, double> itemsPerSecond_;
};

}  // namespace bench

#endif
