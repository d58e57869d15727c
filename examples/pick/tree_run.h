// The box tree over the whole scene: built once, then each selection's query of it timed beside the batch test over
// all the boxes, the two checked box for box, and the tree handed to the selections that pick with it.
#ifndef QUENRIL_PICK_TREE_RUN_H
#define QUENRIL_PICK_TREE_RUN_H

#include <memory>
#include <vector>

#include "scene.h"
#include "selections.h"

// The largest scene the tree is built over: its boxes and the tree take about 85 bytes a box.
constexpr unsigned long kMaxTreeBoxes = 20000000;
// Each query, and the batch test beside it, runs this often; the least time counts, as for a query repeated while the
// cursor moves.
constexpr int kTimedRuns = 5;

struct TreeResult {
  bool built = false;  // false for a scene of more than kMaxTreeBoxes boxes
  double buildSeconds = 0;
  unsigned long bytes = 0;           // what the tree's memory takes
  std::vector<double> querySeconds;  // per selection, one query of the tree
  std::vector<double> batchSeconds;  // per selection, the batch test over all the boxes in one call
};

// Builds the tree (for scenes of up to kMaxTreeBoxes boxes), times and checks the queries and lets each selection
// pick. Returns false, after a one-line message on the standard error stream, if the tree and the batch test disagree.
bool RunTree(const Scene& scene, const std::vector<std::unique_ptr<Selection>>& selections, TreeResult& result);

#endif
