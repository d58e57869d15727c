#include "report.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "bench_data.h"
#include "registry.h"

namespace bench {

namespace {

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

std::string Escaped(const std::string& text) {
  std::string escaped;
  for (char c : text) {
    if (c == '"' || c == '\\') escaped += '\\';
    escaped += c;
  }
  return escaped;
}

}  // namespace

bool PairReporter::ReportContext(const Context& context) {
  std::ostringstream machine;
  machine << context.cpu_info.num_cpus << " x " << context.cpu_info.cycles_per_second / 1e6 << " MHz";
  machine_ = machine.str();
  return ConsoleReporter::ReportContext(context);
}

void PairReporter::ReportRuns(const std::vector<Run>& runs) {
  for (const Run& run : runs) {
    if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
    const std::string name = run.run_name.function_name;
    if (name == kThreadsBenchmark) {
      const auto items = run.counters.find("items_per_second");
      if (items == run.counters.end()) continue;
      double& best = itemsPerSecond_[static_cast<int>(run.threads)];
      best = std::max(best, static_cast<double>(items->second));
      continue;
    }
    const auto known = nanoseconds_.find(name);
    const double ns = Nanoseconds(run);
    nanoseconds_[name] = known == nanoseconds_.end() ? ns : std::min(known->second, ns);
  }
  ConsoleReporter::ReportRuns(runs);
}

// The batch mappings, per element: each size of each mapping with the loop of single calls, Eigen where it maps such
// arrays, and the copy of the same bytes; a goal applies at 10^5 elements (speed-up, ratio to Eigen) or at 10^7 (ratio
// to the copy).
void PairReporter::MappingTable(std::ostringstream& table, std::ostringstream& json) const {
  const auto perElement = [this](const std::string& name, std::size_t n) {
    const auto found = nanoseconds_.find(name);
    return found == nanoseconds_.end() ? 0.0 : found->second / static_cast<double>(n);
  };
  if (!Mappings().empty())
    table << "\n| batch mapping | elements | bytes moved per element | batch (ns per element) | loop of single calls "
          << "(ns) | speed-up | Eigen (ns) | batch / Eigen | copy of the bytes (ns) | batch / copy | target |\n"
          << "|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---|\n";
  const char* separator = "\n";
  for (const MappingInfo& mapping : Mappings()) {
    for (std::size_t n : kMappingSizes) {
      const std::string prefix = "map/" + mapping.name + "/" + std::to_string(n);
      const double batch = perElement(prefix + "/batch", n), loop = perElement(prefix + "/loop", n);
      if (batch == 0 || loop == 0) continue;  // filtered out of this run
      const double eigen = perElement(prefix + "/eigen", n);
      const double copy = perElement("copy/" + std::to_string(mapping.recordBytes) + "/" + std::to_string(n), n);
      const double speedUp = loop / batch, eigenRatio = eigen > 0 ? batch / eigen : 0, copyRatio = copy > 0 ? batch / copy : 0;
      std::string target = "-";
      char text[64];
      const auto goal = [&](bool met, const char* what) {
        target = (target == "-" ? std::string(met ? "met" : "MISSED") : target + (met ? "; met" : "; MISSED")) + what;
      };
      if (n == kMappingSizes[1] && mapping.minSpeedUp != 0) {
        std::snprintf(text, sizeof text, ", >= %.1fx", mapping.minSpeedUp);
        goal(speedUp >= mapping.minSpeedUp, text);
      }
      if (n == kMappingSizes[1] && mapping.maxEigenRatio != 0 && eigen > 0) {
        std::snprintf(text, sizeof text, ", <= %.2f of Eigen", mapping.maxEigenRatio);
        goal(eigenRatio <= mapping.maxEigenRatio, text);
      }
      if (n == kMappingSizes[2] && mapping.maxCopyRatio != 0 && copy > 0) {
        std::snprintf(text, sizeof text, ", <= %.2f of the copy", mapping.maxCopyRatio);
        goal(copyRatio <= mapping.maxCopyRatio, text);
      }
      char eigenText[32] = "-", eigenRatioText[32] = "-";
      if (eigen > 0) {
        std::snprintf(eigenText, sizeof eigenText, "%.2f", eigen);
        std::snprintf(eigenRatioText, sizeof eigenRatioText, "%.2f", eigenRatio);
      }
      char row[512];
      std::snprintf(row, sizeof row, "| %s | %zu | %zu | %.2f | %.2f | %.2f | %s | %s | %.2f | %.2f | %s |\n",
                    mapping.name.c_str(), n, 2 * mapping.recordBytes, batch, loop, speedUp, eigenText, eigenRatioText,
                    copy, copyRatio, target.c_str());
      table << row;
      json << separator << "    {\"mapping\": \"" << Escaped(mapping.name) << "\", \"elements\": " << n
           << ", \"bytes_per_element\": " << 2 * mapping.recordBytes << ", \"batch_ns\": " << batch
           << ", \"loop_ns\": " << loop << ", \"eigen_ns\": " << eigen << ", \"copy_ns\": " << copy << "}";
      separator = ",\n";
    }
  }
}

void PairReporter::Finalize() {
  ConsoleReporter::Finalize();
  std::ostringstream table, json;
  table << "\n| pair | kernel (ns) | counterpart (ns) | ratio | target |\n|---|---:|---:|---:|---|\n";
  json << "{\n  \"machine\": \"" << Escaped(machine_) << "\",\n  \"pairs\": [";
  const char* separator = "\n";
  for (const PairInfo& pair : Pairs()) {
    const auto kernel = nanoseconds_.find("pair/" + pair.name + "/kernel");
    const auto counterpart = nanoseconds_.find("pair/" + pair.name + "/counterpart");
    if (kernel == nanoseconds_.end() || counterpart == nanoseconds_.end()) continue;  // filtered out of this run
    const double ratio = kernel->second / counterpart->second;
    char target[64] = "-";
    if (pair.target != 0)
      std::snprintf(target, sizeof target, "%s %.2f", ratio <= pair.target ? "met, <=" : "MISSED, <=", pair.target);
    char row[256];
    std::snprintf(row, sizeof row, "| %s | %.2f | %.2f | %.2f | %s |\n", pair.name.c_str(), kernel->second,
                  counterpart->second, ratio, target);
    table << row;
    json << separator << "    {\"pair\": \"" << Escaped(pair.name) << "\", \"kernel_ns\": " << kernel->second
         << ", \"counterpart_ns\": " << counterpart->second << ", \"ratio\": " << ratio
         << ", \"target\": " << pair.target << "}";
    separator = ",\n";
  }
  json << "\n  ],\n  \"batches\": [";
  if (!Batches().empty())
    table << "\n| batch, " << kSceneBoxes << " boxes, half hit | per box (ns) | loop of single calls, per box (ns) "
          << "| speed-up | target |\n|---|---:|---:|---:|---|\n";
  separator = "\n";
  for (const BatchInfo& batch : Batches()) {
    const auto kernel = nanoseconds_.find("batch/" + batch.name + "/batch");
    const auto loop = nanoseconds_.find("batch/" + batch.name + "/loop");
    if (kernel == nanoseconds_.end() || loop == nanoseconds_.end()) continue;  // filtered out of this run
    const double perBox = kernel->second / kSceneBoxes, loopPerBox = loop->second / kSceneBoxes;
    const double speedUp = loopPerBox / perBox;
    std::string target = "-";
    if (batch.maxNanosecondsPerBox != 0 || batch.minSpeedUp != 0) {
      const bool met = (batch.maxNanosecondsPerBox == 0 || perBox <= batch.maxNanosecondsPerBox) &&
                       (batch.minSpeedUp == 0 || speedUp >= batch.minSpeedUp);
      char text[96];
      std::snprintf(text, sizeof text, "%s", met ? "met" : "MISSED");
      target = text;
      if (batch.maxNanosecondsPerBox != 0) {
        std::snprintf(text, sizeof text, ", <= %.2f ns", batch.maxNanosecondsPerBox);
        target += text;
      }
      if (batch.minSpeedUp != 0) {
        std::snprintf(text, sizeof text, ", >= %.1fx", batch.minSpeedUp);
        target += text;
      }
    }
    char row[256];
    std::snprintf(row, sizeof row, "| %s | %.2f | %.2f | %.2f | %s |\n", batch.name.c_str(), perBox, loopPerBox,
                  speedUp, target.c_str());
    table << row;
    json << separator << "    {\"batch\": \"" << Escaped(batch.name) << "\", \"ns_per_box\": " << perBox
         << ", \"loop_ns_per_box\": " << loopPerBox << ", \"speed_up\": " << speedUp
         << ", \"max_ns_per_box\": " << batch.maxNanosecondsPerBox << ", \"min_speed_up\": " << batch.minSpeedUp << "}";
    separator = ",\n";
  }
  json << "\n  ],\n  \"mappings\": [";
  MappingTable(table, json);
  json << "\n  ],\n  \"costs\": [";
  table << "\n| operation, for the record | kernel (ns) |\n|---|---:|\n";
  separator = "\n";
  for (const auto& [name, ns] : nanoseconds_) {
    if (name.rfind("cost/", 0) != 0) continue;
    char row[256];
    std::snprintf(row, sizeof row, "| %s | %.2f |\n", name.c_str() + 5, ns);
    table << row;
    json << separator << "    {\"operation\": \"" << Escaped(name.substr(5)) << "\", \"kernel_ns\": " << ns << "}";
    separator = ",\n";
  }
  json << "\n  ],\n  \"threads\": [";
  if (!itemsPerSecond_.empty()) table << "\n| threads | bore line && box (calls/s) | speed-up |\n|---:|---:|---:|\n";
  separator = "\n";
  const double single = itemsPerSecond_.count(1) ? itemsPerSecond_.at(1) : 0.0;
  for (const auto& [threads, ips] : itemsPerSecond_) {
    const double speedUp = single > 0 ? ips / single : 0.0;
    char row[128];
    std::snprintf(row, sizeof row, "| %d | %.3g | %.2f |\n", threads, ips, speedUp);
    table << row;
    json << separator << "    {\"threads\": " << threads << ", \"calls_per_second\": " << ips
         << ", \"speed_up\": " << speedUp << "}";
    separator = ",\n";
  }
  json << "\n  ]\n}\n";
  GetOutputStream() << table.str() << std::flush;
  if (!jsonPath_.empty()) std::ofstream(jsonPath_) << json.str();
}

}  // namespace bench
