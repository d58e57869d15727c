// The box tree's table in the report: one line per figure, one column per scene size, the goals at 10^6 boxes.
#include "tree_report.h"

#include <set>
#include <vector>

namespace bench {

// Turns measured times and counters into the box tree's report table. The name built here is the
// key of both maps, so the figure helpers look results up by it, and TreeTable reads the scene
// sizes back out of it. Each entry of kLines pairs a figure with a number format and an optional
// goal. TreeTable evaluates every entry at each size found, then once more at kGoalBoxes for the
// verdict. A negative figure means "no measurement" all the way through.
std::string TreeBenchmarkName(const std::string& row, unsigned long boxes) {
  return "tree/" + row + "/" + std::to_string(boxes);
}

namespace {

// The goals are judged at this size.
constexpr unsigned long kGoalBoxes = 1000000;

// One line of the table: a figure per scene size, from the measured times.
struct Line {
  std::string what;
  // The figure at a size, or a negative number where a benchmark of it was not run.
  double (*figure)(const Times&, const Counters&, unsigned long);
  // Passed to Number together with the figure. It affects the printed cell only: the goal is
  // judged on the unrounded value, so 150.04 ns per box prints as 150.0 and still misses "<= 150".
  const char* format;
  // The goal, judged on the figure at kGoalBoxes: "met" or "MISSED" with its text; null where there is none.
  bool (*met)(double);
  // Only the wording of the goal. The threshold itself sits in the met lambda, so the two must be
  // changed together. It may be null only where met is null, because TreeTable appends it to a
  // string whenever met is set.
  const char* goal;
};

double Time(const Times& ns, const char* row, unsigned long boxes) {
  const auto found = ns.find(TreeBenchmarkName(row, boxes));
  return found == ns.end() ? -1 : found->second;
}
// Divides a whole iteration's time by the scene size: 150,000,000 ns at 1,000,000 boxes gives 150
// ns per box.
double PerBox(const Times& ns, const char* row, unsigned long boxes) {
  const double t = Time(ns, row, boxes);
  return t < 0 ? -1 : t / static_cast<double>(boxes);
}
double Micro(const Times& ns, const char* row, unsigned long boxes) {
  const double t = Time(ns, row, boxes);
  return t < 0 ? -1 : t / 1e3;
}
// The row named first is the numerator, so a speed-up passes the slower batch row first: 5,000,000
// ns over 10,000 ns gives 500.
double Ratio(const Times& ns, const char* over, const char* under, unsigned long boxes) {
  const double a = Time(ns, over, boxes), b = Time(ns, under, boxes);
  // A zero denominator counts as not measured, which avoids a division by zero; a zero numerator
  // is a valid ratio of 0.
  return a < 0 || b <= 0 ? -1 : a / b;
}
// Gives -1 both when the benchmark is absent and when it ran without this counter. A counter of 0
// remains a real figure.
double Counter(const Counters& counters, const char* row, unsigned long boxes, const char* name) {
  const auto found = counters.find(TreeBenchmarkName(row, boxes));
  if (found == counters.end()) return -1;
  const auto value = found->second.find(name);
  return value == found->second.end() ? -1 : value->second;
}

// The order here is the order of the table's rows. The lambdas capture nothing, which lets them
// convert to the plain function pointers in Line.
const Line kLines[] = {
    {"build, ns per box", [](const Times& t, const Counters&, unsigned long n) { return PerBox(t, kTreeBuild, n); },
     "%.1f", [](double v) { return v <= 150; }, "<= 150"},
    {"Embree build, 1 thread, ns per box",
     [](const Times& t, const Counters&, unsigned long n) { return PerBox(t, kEmbreeBuildOneThread, n); }, "%.1f",
     nullptr, nullptr},
    {"build / Embree build on 1 thread",
     [](const Times& t, const Counters&, unsigned long n) { return Ratio(t, kTreeBuild, kEmbreeBuildOneThread, n); },
     "%.2f", [](double v) { return v <= 1; }, "<= 1"},
    {"Embree build, every thread, ns per box",
     [](const Times& t, const Counters&, unsigned long n) { return PerBox(t, kEmbreeBuildEveryThread, n); }, "%.1f",
     nullptr, nullptr},
    {"refit, ns per box", [](const Times& t, const Counters&, unsigned long n) { return PerBox(t, kTreeRefit, n); },
     "%.1f", [](double v) { return v <= 15; }, "<= 15"},
    {"memory, bytes per box",
     [](const Times&, const Counters& c, unsigned long n) { return Counter(c, kTreeBuild, n, "bytes_per_box"); },
     "%.1f", [](double v) { return v <= 64; }, "<= 64"},
    {"Embree memory, bytes per box",
     [](const Times&, const Counters& c, unsigned long n) {
       // Embree's memory is taken from the one-thread build's counters; the build on every thread
       // supplies only a time.
       return Counter(c, kEmbreeBuildOneThread, n, "bytes_per_box");
     },
     "%.1f", nullptr, nullptr},
    {"bore line: boxes hit",
     [](const Times&, const Counters& c, unsigned long n) { return Counter(c, kTreeLine, n, "hits"); }, "%.0f", nullptr,
     nullptr},
    {"bore line query, us", [](const Times& t, const Counters&, unsigned long n) { return Micro(t, kTreeLine, n); },
     "%.2f", nullptr, nullptr},
    {"HitBoxes(GBoreLine), us",
     [](const Times& t, const Counters&, unsigned long n) { return Micro(t, kBatchLine, n); }, "%.1f", nullptr,
     nullptr},
    {"bore line: speed-up over HitBoxes",
     [](const Times& t, const Counters&, unsigned long n) { return Ratio(t, kBatchLine, kTreeLine, n); }, "%.0f",
     [](double v) { return v >= 500; }, ">= 500"},
    {"pick, us", [](const Times& t, const Counters&, unsigned long n) { return Micro(t, kTreePick, n); }, "%.2f",
     nullptr, nullptr},
    {"pick: speed-up over HitBoxes",
     [](const Times& t, const Counters&, unsigned long n) { return Ratio(t, kBatchLine, kTreePick, n); }, "%.0f",
     [](double v) { return v >= 2000; }, ">= 2000"},
    {"pick / bore line query",
     [](const Times& t, const Counters&, unsigned long n) { return Ratio(t, kTreePick, kTreeLine, n); }, "%.2f",
     nullptr, nullptr},
    {"Embree all-hits ray, us",
     [](const Times& t, const Counters&, unsigned long n) { return Micro(t, kEmbreeLine, n); }, "%.2f", nullptr,
     nullptr},
    {"bore line query / Embree all-hits ray",
     [](const Times& t, const Counters&, unsigned long n) { return Ratio(t, kTreeLine, kEmbreeLine, n); }, "%.2f",
     [](double v) { return v <= 1; }, "<= 1"},
    {"clip volume: boxes hit",
     [](const Times&, const Counters& c, unsigned long n) { return Counter(c, kTreeClip, n, "hits"); }, "%.0f", nullptr,
     nullptr},
    {"clip volume query, us", [](const Times& t, const Counters&, unsigned long n) { return Micro(t, kTreeClip, n); },
     "%.1f", nullptr, nullptr},
    {"HitBoxes(GClipVolume), us",
     [](const Times& t, const Counters&, unsigned long n) { return Micro(t, kBatchClip, n); }, "%.1f", nullptr,
     nullptr},
    {"clip volume: speed-up over HitBoxes",
     [](const Times& t, const Counters&, unsigned long n) { return Ratio(t, kBatchClip, kTreeClip, n); }, "%.1f",
     [](double v) { return v >= 30; }, ">= 30"},
    {"fence: boxes hit",
     [](const Times&, const Counters& c, unsigned long n) { return Counter(c, kTreeFence, n, "hits"); }, "%.0f",
     nullptr, nullptr},
    {"fence query, us", [](const Times& t, const Counters&, unsigned long n) { return Micro(t, kTreeFence, n); },
     "%.1f", nullptr, nullptr},
    {"HitBoxes(GPtFence), us",
     [](const Times& t, const Counters&, unsigned long n) { return Micro(t, kBatchFence, n); }, "%.1f", nullptr,
     nullptr},
    {"fence: speed-up over HitBoxes",
     [](const Times& t, const Counters&, unsigned long n) { return Ratio(t, kBatchFence, kTreeFence, n); }, "%.1f",
     [](double v) { return v >= 30; }, ">= 30"},
};

}  // namespace

Table TreeTable(const Times& ns, const Counters& counters) {
  std::set<unsigned long> sizes;
  // Sizes come from the times alone, so a size present only in the counters gets no column. The
  // text after the last slash must start with a number, or std::stoul throws. The set merges
  // repeats and sorts numerically, putting 10000 before 1000000.
  for (const auto& entry : ns)
    if (entry.first.rfind("tree/", 0) == 0) sizes.insert(std::stoul(entry.first.substr(entry.first.rfind('/') + 1)));
  Table table{"tree", {{"box tree, the demo's scene", "row"}}, {}};
  // With no tree benchmark measured, the table goes back with its label column and no rows.
  if (sizes.empty()) return table;
  for (unsigned long n : sizes) table.columns.push_back({std::to_string(n) + " boxes", std::to_string(n)});
  table.columns.push_back({"goal, at " + std::to_string(kGoalBoxes) + " boxes", "goal"});
  for (const Line& line : kLines) {
    std::vector<Cell> row = {Text(line.what)};
    for (unsigned long n : sizes) {
      const double v = line.figure(ns, counters, n);
      // Zero is printed as a number; only negative figures become a dash.
      row.push_back(v < 0 ? Text("-") : Number(v, line.format));
    }
    std::string goal = "-";
    if (line.met != nullptr) {
      // Looked up afresh rather than taken from the row, since kGoalBoxes need not be among the
      // measured sizes; the cell then reads, for example, "not measured, <= 15".
      const double v = line.figure(ns, counters, kGoalBoxes);
      goal = v < 0 ? std::string("not measured, ") + line.goal
                   : std::string(line.met(v) ? "met, " : "MISSED, ") + line.goal;
    }
    row.push_back(Text(goal));
    table.rows.push_back(row);
  }
  return table;
}

}  // namespace bench
