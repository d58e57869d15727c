// The demo's box tree: built over the scene, each selection's query timed beside HitBoxes over all the boxes.
#include "tree_run.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

// The least time of kTimedRuns runs of op.
template <class Op>
double LeastSeconds(Op op) {
  double least = 0;
  for (int run = 0; run < kTimedRuns; ++run) {
    const auto start = std::chrono::steady_clock::now();
    op();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The first run replaces the initial 0, which std::min would otherwise keep whatever the runs
    // took.
    least = run == 0 ? seconds : std::min(least, seconds);
  }
  return least;
}

}  // namespace

bool RunTree(const Scene& scene, const std::vector<std::unique_ptr<Selection>>& selections, TreeResult& result) {
  // Too large a scene counts as success: nothing is allocated and result.built stays false, so a
  // caller tells a skipped tree by built, not by the return value.
  if (scene.boxes > kMaxTreeBoxes) return true;
  std::vector<GBox> boxes(scene.boxes);
  for (unsigned long i = 0; i < scene.boxes; ++i) boxes[i] = BoxAt(scene, i);
  result.bytes = BoxTreeBytes(scene.boxes);
  std::vector<unsigned char> memory(result.bytes);
  GBoxTree tree;
  long status = 0;
  const auto start = std::chrono::steady_clock::now();
  BuildBoxTree(boxes.data(), scene.boxes, memory.data(), result.bytes, tree, &status);
  result.buildSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (status != 0) {
    std::fprintf(stderr, "pick: the box tree was not built (status %ld)\n", status);
    return false;
  }
  result.built = true;
  std::vector<unsigned char> hits(scene.boxes);
  for (const auto& selection : selections) {
    unsigned long batchTotal = 0, total = 0;
    result.batchSeconds.push_back(
        LeastSeconds([&] { batchTotal = selection->BatchHits(boxes.data(), scene.boxes, hits.data()); }));
    // The batch test's total sets the query's capacity, so found has no room for surplus indices;
    // a tree that hits more shows it in total.
    std::vector<unsigned long> found(batchTotal);
    result.querySeconds.push_back(LeastSeconds(
        [&] { total = selection->TreeHits(tree, found.data(), static_cast<unsigned long>(found.size())); }));
    // The tree gives the batch test's boxes, in increasing order.
    bool same = total == batchTotal;
    // Both lists run in index order: flags 0, 1, 1, 0, 1 ask for found to be 1, 2, 4. Unequal
    // totals skip the loop, since found may then be only partly filled.
    for (unsigned long i = 0, next = 0; same && i < scene.boxes; ++i)
      if (hits[i]) same = found[next++] == i;
    if (!same) {
      std::fprintf(stderr, "pick: the box tree and the batch test of the %s disagree\n", selection->Title());
      return false;
    }
    // Reached only once this selection's two answers agree; a later selection's failure leaves the
    // earlier picks made.
    selection->Pick(tree);
  }
  return true;
}
