// The report after Google Benchmark's own output: per pair the kernel's time, the counterpart's, their ratio and its
// target; the batches per box; the batch mappings per element; the absolute costs; the speed-up over threads. Each is a
// table of named columns, printed as Markdown and written as JSON from the same cells.
#ifndef QUENRIL_BENCH_REPORT_H
#define QUENRIL_BENCH_REPORT_H

#include <benchmark/benchmark.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace bench {

// One cell of a table: as the Markdown table shows it, and as JSON holds it (a number at full precision, or a text).
struct Cell {
  std::string shown;
  std::string json;
};
Cell Number(double value, const char* format = "%.2f");
Cell Text(const std::string& text);

// A column: its Markdown heading and its JSON field name.
struct Column {
  std::string heading;
  std::string field;
};

// A table of rows under named columns; its JSON form is a list of objects, one per row, under the table's key.
struct Table {
  std::string key;
  std::vector<Column> columns;
  std::vector<std::vector<Cell>> rows;

  void PrintMarkdown(std::ostream& out) const;
  void WriteJson(std::ostream& out) const;
};

class PairReporter : public benchmark::ConsoleReporter {
 public:
  explicit PairReporter(std::string jsonPath) : jsonPath_(std::move(jsonPath)) {}

  bool ReportContext(const Context& context) override;
  void ReportRuns(const std::vector<Run>& runs) override;
  void Finalize() override;

 private:
  Table PairTable() const;
  Table BatchTable() const;
  Table MappingTable() const;
  Table CostTable() const;
  Table ThreadTable() const;

  std::string jsonPath_;
  std::string machine_;
  // Per benchmark name, the least CPU time per iteration over its repetitions, in nanoseconds.
  std::map<std::string, double> nanoseconds_;
  // Per benchmark name of the box tree's rows, the counters of its fastest repetition.
  std::map<std::string, std::map<std::string, double>> counters_;
  // Per thread count of the scaling benchmark, the best throughput over its repetitions, in items per second.
  std::map<int, double> itemsPerSecond_;
};

}  // namespace bench

#endif
