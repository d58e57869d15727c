// The report's tables, built from the least time of each benchmark, printed and written as JSON.
#include "report.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "bench_data.h"
#include "declarations.h"
#include "tree_report.h"

namespace bench {

namespace {

// The prefixes of the declared benchmarks' names (declarations.h).
const std::string kPairPrefix = "pair/", kBatchPrefix = "batch/", kCostPrefix = "cost/", kMappingPrefix = "map/",
                  kCopyPrefix = "copy/";

// GetAdjustedCPUTime is the CPU time of one iteration in the run's own unit, so it is scaled here
// before runs of different units are compared. A run in microseconds with 2.5 gives 2500;
// nanoseconds take the default branch.
double Nanoseconds(const benchmark::BenchmarkReporter::Run& run) {
  const double perIteration = run.GetAdjustedCPUTime();
  switch (run.time_unit) {
    case benchmark::kSecond:
      return perIteration * 1e9;
    case benchmark::kMillisecond:
      return perIteration * 1e6;
    case benchmark::kMicrosecond:
      return perIteration * 1e3;
    default:
      return perIteration;
  }
}

// Escapes quotes and backslashes only, so a text must hold no line breaks or other control
// characters to give valid JSON.
std::string Quoted(const std::string& text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

// "met" or "MISSED" and the bounds a result is held to, such as "met, <= 1.25" or "MISSED, <= 3.00 ns, >= 5.0x".
std::string Verdict(bool met, const std::vector<std::string>& bounds) {
  std::string verdict = met ? "met" : "MISSED";
  for (const std::string& bound : bounds) verdict += ", " + bound;
  return verdict;
}

// The format must take exactly one double. snprintf ends the text within the 64 bytes, so a longer
// result is cut to 63 characters.
std::string Formatted(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

// 17 significant digits bring a double back exactly when the JSON is read, while the shown text is
// rounded by the format. The value must be finite, since JSON has no form for infinity or NaN.
Cell Number(double value, const char* format) {
  std::ostringstream json;
  json.precision(17);
  json << value;
  return {Formatted(format, value), json.str()};
}

// The quote that Quoted puts first also marks the cell as a text: PrintMarkdown tests for it.
Cell Text(const std::string& text) { return {text, Quoted(text)}; }

// A table without rows prints nothing at all, whereas WriteJson still writes its key with an empty
// list.
void Table::PrintMarkdown(std::ostream& out) const {
  if (rows.empty()) return;
  out << "\n|";
  for (const Column& c : columns) out << " " << c.heading << " |";
  // The first row alone decides how a column is aligned, so a column whose first cell is "-" is
  // aligned left even if numbers follow. Reading front() relies on the return for empty tables
  // above.
  out << "\n|";
  // Numbers are aligned right, texts left.
  for (const Cell& cell : rows.front()) out << (cell.json.front() == '"' ? "---|" : "---:|");
  out << "\n";
  for (const auto& row : rows) {
    out << "|";
    for (const Cell& cell : row) out << " " << cell.shown << " |";
    out << "\n";
  }
}

// Writes one member of an object, not a whole document: Finalize adds the braces and the commas
// between tables. Each row needs a cell for every column, as row[k] is not checked.
void Table::WriteJson(std::ostream& out) const {
  out << Quoted(key) << ": [";
  // Only a line break comes before the first row; later rows get a comma as well, so none trails
  // after the last.
  const char* separator = "\n";
  for (const auto& row : rows) {
    out << separator << "    {";
    for (std::size_t k = 0; k < columns.size(); ++k)
      out << (k == 0 ? "" : ", ") << Quoted(columns[k].field) << ": " << row[k].json;
    out << "}";
    separator = ",\n";
  }
  out << "\n  ]";
}

// The processor count and clock are kept for the JSON's head; 3.2e9 cycles per second become 3200
// MHz. The base class's answer is passed on because it decides whether the benchmarks run.
bool PairReporter::ReportContext(const Context& context) {
  std::ostringstream machine;
  machine << context.cpu_info.num_cpus << " x " << context.cpu_info.cycles_per_second / 1e6 << " MHz";
  machine_ = machine.str();
  return ConsoleReporter::ReportContext(context);
}

// Folds each run into the maps that the tables read, keeping the least time and the highest
// throughput, so it does not matter how repetitions are spread over calls. The console still gets
// every run, including those skipped here.
void PairReporter::ReportRuns(const std::vector<Run>& runs) {
  for (const Run& run : runs) {
    // A failed run has no usable time, and an aggregate such as a mean or a standard deviation
    // must not be taken for a repetition.
    if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
    const std::string name = run.run_name.function_name;
    // Runs of this benchmark differ by thread count, not by function name, so they are keyed by
    // that count and stay out of nanoseconds_.
    if (name == kThreadsBenchmark) {
      const auto items = run.counters.find("items_per_second");
      if (items == run.counters.end()) continue;
      // A new thread count starts at 0, so its first throughput is taken.
      double& best = itemsPerSecond_[static_cast<int>(run.threads)];
      best = std::max(best, static_cast<double>(items->second));
      continue;
    }
    const auto known = nanoseconds_.find(name);
    const double ns = Nanoseconds(run);
    // This must come before the minimum is updated, as it compares with the earlier best. With
    // times of 5, 4 and 6 ns the counters of the second run remain.
    if (name.rfind("tree/", 0) == 0 && (known == nanoseconds_.end() || ns < known->second))
      for (const auto& [counter, value] : run.counters) counters_[name][counter] = value;
    nanoseconds_[name] = known == nanoseconds_.end() ? ns : std::min(known->second, ns);
  }
  ConsoleReporter::ReportRuns(runs);
}

// A pair filtered out of the run, or a batch, is left out of its table.
Table PairReporter::PairTable() const {
  Table table{"pairs",
              {{"pair", "pair"},
               {"kernel (ns)", "kernel_ns"},
               {"counterpart (ns)", "counterpart_ns"},
               {"ratio", "ratio"},
               {"target", "target"}},
              {}};
  for (const PairInfo& pair : Pairs()) {
    const auto kernel = nanoseconds_.find(kPairPrefix + pair.name + "/kernel");
    const auto counterpart = nanoseconds_.find(kPairPrefix + pair.name + "/counterpart");
    if (kernel == nanoseconds_.end() || counterpart == nanoseconds_.end()) continue;
    // Below 1 the kernel is the faster: 3 ns against 4 ns gives 0.75, which meets a target of
    // 1.25. A target of 0 means that there is none.
    const double ratio = kernel->second / counterpart->second;
    const Cell target =
        pair.target == 0 ? Text("-") : Text(Verdict(ratio <= pair.target, {Formatted("<= %.2f", pair.target)}));
    table.rows.push_back({Text(pair.name), Number(kernel->second), Number(counterpart->second), Number(ratio), target});
  }
  return table;
}

Table PairReporter::BatchTable() const {
  Table table{"batches",
              {{"batch, " + std::to_string(kSceneBoxes) + " boxes, half hit", "batch"},
               {"per box (ns)", "ns_per_box"},
               {"loop of single calls, per box (ns)", "loop_ns_per_box"},
               {"speed-up", "speed_up"},
               {"target", "target"}},
              {}};
  for (const BatchInfo& batch : Batches()) {
    const auto kernel = nanoseconds_.find(kBatchPrefix + batch.name + "/batch");
    const auto loop = nanoseconds_.find(kBatchPrefix + batch.name + "/loop");
    if (kernel == nanoseconds_.end() || loop == nanoseconds_.end()) continue;
    // One iteration covers all the scene's boxes, in the batch as in the loop, so both times are
    // divided by their number.
    const double perBox = kernel->second / kSceneBoxes, loopPerBox = loop->second / kSceneBoxes;
    const double speedUp = loopPerBox / perBox;
    std::vector<std::string> bounds;
    if (batch.maxNanosecondsPerBox != 0) bounds.push_back(Formatted("<= %.2f ns", batch.maxNanosecondsPerBox));
    if (batch.minSpeedUp != 0) bounds.push_back(Formatted(">= %.1fx", batch.minSpeedUp));
    // A bound of 0 is switched off, and one verdict covers both bounds: 2.5 ns per box at a
    // speed-up of 4 misses the pair 3.00 ns and 5.0x.
    const bool met = (batch.maxNanosecondsPerBox == 0 || perBox <= batch.maxNanosecondsPerBox) &&
                     (batch.minSpeedUp == 0 || speedUp >= batch.minSpeedUp);
    table.rows.push_back({Text(batch.name), Number(perBox), Number(loopPerBox), Number(speedUp),
                          bounds.empty() ? Text("-") : Text(Verdict(met, bounds))});
  }
  return table;
}

// Per element: each size of each mapping, the loop of single calls, Eigen where it maps such arrays, and the copy of
// the same bytes. The goals apply at 10^5 elements (speed-up, ratio to Eigen) and at 10^7 (ratio to the copy).
Table PairReporter::MappingTable() const {
  Table table{"mappings",
              {{"batch mapping", "mapping"},
               {"elements", "elements"},
               {"bytes moved per element", "bytes_per_element"},
               {"batch (ns per element)", "batch_ns"},
               {"loop of single calls (ns)", "loop_ns"},
               {"speed-up", "speed_up"},
               {"Eigen (ns)", "eigen_ns"},
               {"batch / Eigen", "eigen_ratio"},
               {"copy of the bytes (ns)", "copy_ns"},
               {"batch / copy", "copy_ratio"},
               {"target", "target"}},
              {}};
  // 0 stands for a benchmark that did not run, so callers test for it before dividing. 200000 ns
  // over 100000 elements give 2 ns.
  const auto perElement = [this](const std::string& name, std::size_t n) {
    const auto found = nanoseconds_.find(name);
    return found == nanoseconds_.end() ? 0.0 : found->second / static_cast<double>(n);
  };
  for (const MappingInfo& mapping : Mappings()) {
    for (std::size_t n : kMappingSizes) {
      const std::string at = mapping.name + "/" + std::to_string(n);
      const double batch = perElement(kMappingPrefix + at + "/batch", n),
                   loop = perElement(kMappingPrefix + at + "/loop", n);
      if (batch == 0 || loop == 0) continue;  // filtered out of this run
      const double eigen = perElement(kMappingPrefix + at + "/eigen", n);
      // The copy is looked up by record size, not by mapping, so mappings with records of equal
      // size share one measurement.
      const double copy = perElement(kCopyPrefix + std::to_string(mapping.recordBytes) + "/" + std::to_string(n), n);
      // A ratio stays 0 when its partner is absent. The goals below therefore also ask for eigen >
      // 0 or copy > 0, or that 0 would count as met.
      const double speedUp = loop / batch, eigenRatio = eigen > 0 ? batch / eigen : 0,
                   copyRatio = copy > 0 ? batch / copy : 0;
      // Each goal with a verdict of its own: "MISSED, >= 4.0x; met, <= 1.00 of Eigen".
      std::string verdicts;
      const auto goal = [&verdicts](bool met, const std::string& bound) {
        verdicts += (verdicts.empty() ? "" : "; ") + Verdict(met, {bound});
      };
      if (n == kMappingSizes[1] && mapping.minSpeedUp != 0)
        goal(speedUp >= mapping.minSpeedUp, Formatted(">= %.1fx", mapping.minSpeedUp));
      if (n == kMappingSizes[1] && mapping.maxEigenRatio != 0 && eigen > 0)
        goal(eigenRatio <= mapping.maxEigenRatio, Formatted("<= %.2f of Eigen", mapping.maxEigenRatio));
      if (n == kMappingSizes[2] && mapping.maxCopyRatio != 0 && copy > 0)
        goal(copyRatio <= mapping.maxCopyRatio, Formatted("<= %.2f of the copy", mapping.maxCopyRatio));
      // The record's bytes count twice, once read and once written: a 24-byte record moves 48.
      table.rows.push_back({Text(mapping.name), Number(static_cast<double>(n), "%.0f"),
                            Number(2.0 * static_cast<double>(mapping.recordBytes), "%.0f"), Number(batch), Number(loop),
                            Number(speedUp), eigen > 0 ? Number(eigen) : Text("-"),
                            eigen > 0 ? Number(eigenRatio) : Text("-"), Number(copy), Number(copyRatio),
                            Text(verdicts.empty() ? "-" : verdicts)});
    }
  }
  return table;
}

// Costs are found by prefix in the time map, so the rows come in the order of their names, not of
// their declaration.
Table PairReporter::CostTable() const {
  Table table{"costs", {{"operation, for the record", "operation"}, {"kernel (ns)", "kernel_ns"}}, {}};
  for (const auto& [name, ns] : nanoseconds_)
    if (name.compare(0, kCostPrefix.size(), kCostPrefix) == 0)
      table.rows.push_back({Text(name.substr(kCostPrefix.size())), Number(ns)});
  return table;
}

Table PairReporter::ThreadTable() const {
  Table table{"threads",
              {{"threads", "threads"}, {"bore line && box (calls/s)", "calls_per_second"}, {"speed-up", "speed_up"}},
              {}};
  // Throughput on one thread is the base of the speed-up: 2e8 calls per second on one thread and
  // 6e8 on four give 3.00. Without a one-thread run the column shows 0.
  const double single = itemsPerSecond_.count(1) ? itemsPerSecond_.at(1) : 0.0;
  for (const auto& [threads, ips] : itemsPerSecond_)
    table.rows.push_back({Number(threads, "%.0f"), Number(ips, "%.3g"), Number(single > 0 ? ips / single : 0.0)});
  return table;
}

void PairReporter::Finalize() {
  ConsoleReporter::Finalize();
  // The order here is the order of the tables in both outputs.
  const Table tables[] = {PairTable(), BatchTable(), MappingTable(), TreeTable(nanoseconds_, counters_),
                          CostTable(), ThreadTable()};
  std::ostringstream markdown, json;
  json << "{\n  \"machine\": " << Quoted(machine_);
  // The comma can precede each table because the machine's member always comes first.
  for (const Table& table : tables) {
    table.PrintMarkdown(markdown);
    json << ",\n  ";
    table.WriteJson(json);
  }
  json << "\n}\n";
  GetOutputStream() << markdown.str() << std::flush;
  // An empty path means that no file is wanted. The temporary stream replaces an existing file and
  // closes at the end of the statement.
  if (!jsonPath_.empty()) std::ofstream(jsonPath_) << json.str();
}

}  // namespace bench
