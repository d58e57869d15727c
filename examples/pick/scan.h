// The scan of the scene: every box is made from its index and tested against every selection, a chunk at a time, in
// each way of testing, each way timed on its own. The ways must agree box for box. The scan keeps what the report
// and the picture need: how many boxes each selection hits, the time per box of each way, and the samples of boxes
// to draw.
#ifndef QUENRIL_PICK_SCAN_H
#define QUENRIL_PICK_SCAN_H

#include <memory>
#include <vector>

#include "sample.h"
#include "scene.h"
#include "selections.h"

// A way to test a chunk of boxes against a selection: its column heading in the report, and the test.
struct TestWay {
  const char* heading;
  unsigned long (Selection::*test)(const GBox* boxes, unsigned long count, unsigned char* hits) const;
};

// The ways, in the order of the report's columns: one call of the kernel per box, then the kernel's batch test.
const std::vector<TestWay>& TestWays();

// What one selection hit, and how long each way took over the whole scene.
struct Tally {
  unsigned long hits = 0;
  std::vector<double> seconds;  // per way, in the order of TestWays()
  Sample drawn;

  Tally();
};

struct ScanResult {
  std::vector<Tally> tallies;  // per selection
  Sample others;               // the boxes that no selection hits

  ScanResult();
};

// Scans the scene, showing a progress bar on a terminal while it takes long and clearing it before it returns.
// Returns false, after a one-line message on the standard error stream, if two ways disagree on a box.
bool Scan(const Scene& scene, const std::vector<std::unique_ptr<Selection>>& selections, ScanResult& result);

#endif
