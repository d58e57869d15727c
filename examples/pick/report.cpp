// The demo's text report: the scene, the table of hits and times per box, the findings and the text forms.
#include "report.h"

#include <algorithm>
#include <string>

#include "counts.h"

namespace {

// A table of text: the first column aligned left, the others right, each as wide as its widest cell.
class Table {
 public:
  // The headings become row 0, so they are measured and aligned like the data rows.
  explicit Table(std::vector<std::string> headings) : rows_{std::move(headings)} {}

  void Add(std::vector<std::string> row) { rows_.push_back(std::move(row)); }

  // Works in two passes, because no line can be padded until the widest cell of each column is
  // known. Widths count bytes, not characters.
  void Write(FILE* out) const {
    std::vector<size_t> widths;
    for (const auto& row : rows_)
      for (size_t c = 0; c < row.size(); ++c) {
        // Rows may differ in length, so a column gets its width entry when the first row reaches
        // it.
        if (c == widths.size()) widths.push_back(0);
        widths[c] = std::max(widths[c], row[c].size());
      }
    for (const auto& row : rows_) {
      std::string line;
      for (size_t c = 0; c < row.size(); ++c) {
        // The subtraction cannot wrap below zero, since the first pass saw this same cell.
        const std::string pad(widths[c] - row[c].size(), ' ');
        line += c == 0 ? row[c] + pad : "   " + pad + row[c];
      }
      std::fprintf(out, "%s\n", line.c_str());
    }
  }

 private:
  std::vector<std::vector<std::string>> rows_;
};

// Takes the total time over all the boxes: 0.02 s for 1,000,000 boxes gives "20.0 ns".
std::string Nanoseconds(double seconds, unsigned long boxes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f ns", seconds * 1e9 / static_cast<double>(boxes));
  return text;
}

std::string Microseconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f us", seconds * 1e6);
  return text;
}

}  // namespace

void ReportScene(FILE* out, const Scene& scene) {
  std::fprintf(out, "%s on a floor of %g x %g, one in each cell of a grid of %lu x %lu (cells of %.4g)\n\n",
               Boxes(scene.boxes).c_str(), scene.floor, scene.floor, scene.cells, scene.cells, scene.cell);
}

void ReportTree(FILE* out, const Scene& scene, const std::vector<std::unique_ptr<Selection>>& selections,
                const TreeResult& result) {
  // Without a tree there are no timings to print, so the table is left out too.
  if (!result.built) {
    std::fprintf(out, "box tree: not built, the scene has more than %s\n\n", Boxes(kMaxTreeBoxes).c_str());
    return;
  }
  const double boxes = static_cast<double>(scene.boxes);
  std::fprintf(out, "box tree over the %s: built in %.1f ms (%.0f ns a box), %.1f bytes a box\n",
               Boxes(scene.boxes).c_str(), result.buildSeconds * 1e3, result.buildSeconds * 1e9 / boxes,
               static_cast<double>(result.bytes) / boxes);
  Table table({"selection", "query of the tree", "HitBoxes over all the boxes", "times faster"});
  // The index s is shared, so both time vectors need an entry for each selection, in the same
  // order.
  for (size_t s = 0; s < selections.size(); ++s) {
    char faster[32];
    // The floor of one nanosecond keeps the divisor above zero when a query is too quick for the
    // clock. A batch of 0.002 s against a query of 0.000004 s gives 500.
    std::snprintf(faster, sizeof faster, "%.0f", result.batchSeconds[s] / std::max(result.querySeconds[s], 1e-9));
    table.Add(
        {selections[s]->Title(), Microseconds(result.querySeconds[s]), Microseconds(result.batchSeconds[s]), faster});
  }
  table.Write(out);
  std::fprintf(out, "(the least time of %d runs each; the tree and HitBoxes give the same boxes)\n\n", kTimedRuns);
}

void ReportScan(FILE* out, const Scene& scene, const std::vector<std::unique_ptr<Selection>>& selections,
                const ScanResult& result, const TreeResult& tree) {
  const std::vector<TestWay>& ways = TestWays();
  std::vector<std::string> headings = {"selection", "boxes hit"};
  for (const TestWay& way : ways) headings.push_back(way.heading);
  Table table(headings);
  for (size_t s = 0; s < selections.size(); ++s) {
    const Tally& tally = result.tallies[s];
    std::vector<std::string> row = {selections[s]->Title(), Count(tally.hits)};
    // The times are in the order of TestWays(), as the headings are, so each lands under its own
    // way.
    for (double seconds : tally.seconds) row.push_back(Nanoseconds(seconds, scene.boxes));
    table.Add(row);
  }
  // Offered() counts every box passed to the sample, not just those kept for drawing. The row
  // stops after two cells, as no time belongs to it. A box hit by two selections counts in both
  // their rows, so the column can add up to more than the scene.
  table.Add({"hit by none", Count(result.others.Offered())});
  table.Write(out);
  std::fprintf(out, "(the time of the kernel's box test per box of the scene)\n\n");
  ReportTree(out, scene, selections, tree);

  // These must be the objects the scan ran on, as it handed them their hit boxes through Notice.
  for (const auto& selection : selections) selection->Report(out);
  std::fprintf(out, "\nThe selection volumes in the kernel's text form:\n");
  for (const auto& selection : selections) {
    std::fprintf(out, "\n%s:\n", selection->Title());
    selection->Print(out);
  }
}
