// The pick demo: a scene of many boxes, the ways the application selects in it, how many boxes each selection hits
// and how long the kernel takes per box, and a picture of it all (pick.svg).
//
//   pick [--boxes N] [--output FILE]
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Quenril.h"
#include "picture.h"
#include "progress.h"
#include "sample.h"
#include "scene.h"
#include "selections.h"

namespace {

const char kUsage[] =
    "usage: pick [--boxes N] [--output FILE]\n"
    "  --boxes N      the number of boxes in the scene, from 1 to 1000000000 (default 1000000); the box tree\n"
    "                 is built over scenes of up to 20000000 boxes\n"
    "  --output FILE  where the picture goes (default pick.svg)\n"
    "  --help         this text\n";
const unsigned long kMaxBoxes = 1000000000;
// How often each query of the box tree, and HitBoxes over all the boxes beside it, is timed; the least time counts.
const int kTimedRuns = 5;
// The largest scene that the box tree is built over: its boxes and the tree take about 85 bytes a box.
const unsigned long kMaxTreeBoxes = 20000000;
const unsigned long kChunk = 1 << 16;  // boxes made and tested at a time
// How many boxes the picture draws: all the hit boxes of a selection while they are fewer than twice kDrawnHits,
// otherwise a sample of about kDrawnHits to twice as many; the same for the boxes that nothing hits.
const size_t kDrawnHits = 4000;
const size_t kDrawnOthers = 2500;

struct Options {
  unsigned long boxes = 1000000;
  std::string output = "pick.svg";
};

// A one-line error and the usage; the exit status for invalid arguments.
int Refuse(const std::string& error) {
  std::fprintf(stderr, "pick: %s\n%s", error.c_str(), kUsage);
  return 2;
}

// Fills options from the arguments; returns -1 to go on, otherwise the exit status.
int ParseArguments(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    std::string argument = argv[i], value;
    const size_t equals = argument.find('=');
    const bool inlineValue = argument.compare(0, 2, "--") == 0 && equals != std::string::npos;
    if (inlineValue) value = argument.substr(equals + 1), argument.erase(equals);
    if (argument == "--help" || argument == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (argument != "--boxes" && argument != "--output") return Refuse("unknown argument '" + argument + "'");
    if (!inlineValue) {
      if (i + 1 == argc) return Refuse(argument + " needs a value");
      value = argv[++i];
    }
    if (argument == "--output") {
      if (value.empty()) return Refuse("--output needs a file name");
      options.output = value;
      continue;
    }
    char* end = nullptr;
    errno = 0;
    const unsigned long long boxes = std::strtoull(value.c_str(), &end, 10);
    if (value.empty() || value[0] < '0' || value[0] > '9' || *end != '\0' || errno != 0 || boxes < 1 ||
        boxes > kMaxBoxes)
      return Refuse("--boxes takes a whole number from 1 to " + std::to_string(kMaxBoxes) + ", not '" + value + "'");
    options.boxes = static_cast<unsigned long>(boxes);
  }
  return -1;
}

// What one selection found, and how long its tests took.
struct Tally {
  unsigned long hits = 0;
  double seconds = 0;       // one call per box
  double batchSeconds = 0;  // the batch test
  Sample drawn{kDrawnHits};
  double treeSeconds = 0;      // one query of the box tree
  double allBatchSeconds = 0;  // the batch test over all the boxes in one call, beside it
};

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The least time of a few runs of op: a query repeated as the cursor moves finds the tree and the boxes it reads in
// the cache.
template <class Op>
double BestOf(Op op) {
  double best = 0;
  for (int run = 0; run < kTimedRuns; ++run) {
    const auto start = std::chrono::steady_clock::now();
    op();
    const double seconds = SecondsSince(start);
    best = run == 0 ? seconds : std::min(best, seconds);
  }
  return best;
}

// The box tree over the whole scene: its build, and each selection's query beside HitBoxes over all the boxes, which
// must give the same boxes; then the pick. False, after a message, where they disagree.
struct TreeRun {
  double buildSeconds = 0, pickSeconds = 0;
  unsigned long bytes = 0;
  bool picked = false;
  Picked pick = {};
};

bool RunTree(const Scene& scene, const std::vector<std::unique_ptr<Selection>>& selections, std::vector<Tally>& tallies,
             TreeRun& run) {
  std::vector<GBox> boxes(scene.boxes);
  for (unsigned long i = 0; i < scene.boxes; ++i) boxes[i] = BoxAt(scene, i);
  run.bytes = BoxTreeBytes(scene.boxes);
  std::vector<unsigned char> memory(run.bytes);
  GBoxTree tree;
  long status = 0;
  const auto start = std::chrono::steady_clock::now();
  BuildBoxTree(boxes.data(), scene.boxes, memory.data(), run.bytes, tree, &status);
  run.buildSeconds = SecondsSince(start);
  if (status != 0) {
    std::fprintf(stderr, "pick: the box tree was not built (status %ld)\n", status);
    return false;
  }
  std::vector<unsigned char> hits(scene.boxes);
  for (size_t s = 0; s < selections.size(); ++s) {
    const Selection& selection = *selections[s];
    std::vector<unsigned long> found(tallies[s].hits);
    unsigned long total = 0;
    tallies[s].allBatchSeconds = BestOf([&] { selection.BatchHits(boxes.data(), scene.boxes, hits.data()); });
    tallies[s].treeSeconds =
        BestOf([&] { total = selection.TreeHits(tree, found.data(), static_cast<unsigned long>(found.size())); });
    // The tree gives the batch's boxes, in increasing order.
    bool same = total == found.size();
    for (unsigned long i = 0, next = 0; same && i < scene.boxes; ++i)
      if (hits[i]) same = found[next++] == i;
    if (!same) {
      std::fprintf(stderr, "pick: the box tree and the batch test of the %s disagree\n", selection.Title());
      return false;
    }
  }
  run.pickSeconds = BestOf([&] { run.picked = PickNearest(tree, scene, run.pick); });
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  const int parsed = ParseArguments(argc, argv, options);
  if (parsed >= 0) return parsed;

  const Scene scene = MakeScene(options.boxes);
  const auto selections = MakeSelections(scene);
  std::printf("%lu boxes on a floor of %g x %g, one in each cell of a grid of %lu x %lu (cells of %.4g)\n\n",
              scene.boxes, scene.floor, scene.floor, scene.cells, scene.cells, scene.cell);

  std::vector<Tally> tallies(selections.size());
  Sample others(kDrawnOthers);
  std::vector<GBox> boxes(std::min(kChunk, scene.boxes));
  std::vector<unsigned char> hits(boxes.size()), batchHits(boxes.size()), anyHit(boxes.size());
  Progress progress(scene.boxes);
  for (unsigned long first = 0; first < scene.boxes; first += kChunk) {
    const unsigned long count = std::min(kChunk, scene.boxes - first);
    for (unsigned long i = 0; i < count; ++i) boxes[i] = BoxAt(scene, first + i);
    std::fill(anyHit.begin(), anyHit.end(), 0);
    for (size_t s = 0; s < selections.size(); ++s) {
      Selection& selection = *selections[s];
      Tally& tally = tallies[s];
      auto start = std::chrono::steady_clock::now();
      tally.hits += selection.EachHits(boxes.data(), count, hits.data());
      tally.seconds += SecondsSince(start);
      start = std::chrono::steady_clock::now();
      selection.BatchHits(boxes.data(), count, batchHits.data());
      tally.batchSeconds += SecondsSince(start);
      // The batch gives the single test's answers, box for box.
      if (std::memcmp(hits.data(), batchHits.data(), count) != 0) {
        std::fprintf(stderr, "pick: the batch test and the single test of the %s disagree\n", selection.Title());
        return 1;
      }
      for (unsigned long i = 0; i < count; ++i) {
        if (!hits[i]) continue;
        anyHit[i] = 1;
        tally.drawn.Offer(first + i);
        selection.Notice(first + i, boxes[i]);
      }
    }
    for (unsigned long i = 0; i < count; ++i)
      if (!anyHit[i]) others.Offer(first + i);
    progress.Update(first + count);
  }

  TreeRun tree;
  const bool withTree = scene.boxes <= kMaxTreeBoxes;
  if (withTree) {
    if (!RunTree(scene, selections, tallies, tree)) return 1;
    std::printf("box tree: built over the %lu boxes in %.1f ms (%.0f ns per box), %.1f bytes per box\n\n", scene.boxes,
                tree.buildSeconds * 1e3, tree.buildSeconds * 1e9 / static_cast<double>(scene.boxes),
                static_cast<double>(tree.bytes) / static_cast<double>(scene.boxes));
  } else {
    std::printf("box tree: not built, the scene has more than %lu boxes\n\n", kMaxTreeBoxes);
  }

  std::vector<HitLayer> layers;
  for (size_t s = 0; s < selections.size(); ++s) {
    const Selection& selection = *selections[s];
    const Tally& tally = tallies[s];
    const double perBox = 1e9 / static_cast<double>(scene.boxes);
    std::printf("%s: %lu of %lu boxes hit\n", selection.Title(), tally.hits, scene.boxes);
    std::printf("  box test: %.1f ns per box one call at a time (&&), %.1f ns in batches (HitBoxes)\n",
                tally.seconds * perBox, tally.batchSeconds * perBox);
    if (withTree)
      std::printf(
          "  box tree: %.1f us a query, HitBoxes over all the boxes %.1f us (least of %d runs each): %.0f times "
          "faster, the same boxes\n",
          tally.treeSeconds * 1e6, tally.allBatchSeconds * 1e6, kTimedRuns,
          tally.allBatchSeconds / std::max(tally.treeSeconds, 1e-9));
    if (std::strcmp(selection.Id(), kPickRayId) == 0 && tree.picked)
      std::printf("  picked: box %lu, the first the ray enters, %.1f along it, in %.2f us by the box tree\n",
                  tree.pick.index, tree.pick.entry, tree.pickSeconds * 1e6);
    selection.Report(stdout);
    selection.Print(stdout);
    std::printf("\n");
    layers.push_back(HitLayer{&selection, tally.hits, &tally.drawn});
  }
  std::printf("hit by none: %lu boxes\n", others.Offered());

  FILE* picture = std::fopen(options.output.c_str(), "wb");
  if (picture == nullptr) {
    std::fprintf(stderr, "pick: cannot write %s: %s\n", options.output.c_str(), std::strerror(errno));
    return 1;
  }
  const bool written = WritePicture(picture, scene, selections, layers, others, tree.picked ? &tree.pick : nullptr);
  if (std::fclose(picture) != 0 || !written) {
    std::fprintf(stderr, "pick: cannot write %s\n", options.output.c_str());
    return 1;
  }
  std::printf("written: %s\n", options.output.c_str());
  return 0;
}
