// The demo's scan: every box against every selection, a chunk at a time, each way of testing timed.
#include "scan.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "progress.h"

namespace {

const unsigned long kChunk = 1 << 16;  // boxes made and tested at a time
// How many boxes the picture draws: all the hit boxes of a selection while they are fewer than twice kDrawnHits,
// otherwise a sample of about kDrawnHits to twice as many; the same for the boxes that nothing hits.
const size_t kDrawnHits = 4000;
const size_t kDrawnOthers = 2500;

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

const std::vector<TestWay>& TestWays() {
  static const std::vector<TestWay> ways = {{"one call per box (&&)", &Selection::EachHits},
                                            {"batches (HitBoxes)", &Selection::BatchHits}};
  return ways;
}

Tally::Tally() : seconds(TestWays().size(), 0.0), drawn(kDrawnHits) {}

ScanResult::ScanResult() : others(kDrawnOthers) {}

bool Scan(const Scene& scene, const std::vector<std::unique_ptr<Selection>>& selections, ScanResult& result) {
  const std::vector<TestWay>& ways = TestWays();
  result.tallies.assign(selections.size(), Tally());
  std::vector<GBox> boxes(std::min(kChunk, scene.boxes));
  std::vector<unsigned char> hits(boxes.size()), otherHits(boxes.size()), anyHit(boxes.size());
  Progress progress(scene.boxes);
  for (unsigned long first = 0; first < scene.boxes; first += kChunk) {
    const unsigned long count = std::min(kChunk, scene.boxes - first);
    for (unsigned long i = 0; i < count; ++i) boxes[i] = BoxAt(scene, first + i);
    std::fill(anyHit.begin(), anyHit.end(), 0);
    for (size_t s = 0; s < selections.size(); ++s) {
      Selection& selection = *selections[s];
      Tally& tally = result.tallies[s];
      for (size_t w = 0; w < ways.size(); ++w) {
        unsigned char* answers = w == 0 ? hits.data() : otherHits.data();
        const auto start = std::chrono::steady_clock::now();
        const unsigned long hit = (selection.*ways[w].test)(boxes.data(), count, answers);
        tally.seconds[w] += SecondsSince(start);
        if (w == 0) {
          tally.hits += hit;
        } else if (std::memcmp(hits.data(), otherHits.data(), count) != 0) {
          std::fprintf(stderr, "pick: the %s test and the %s test of the %s disagree\n", ways[0].heading,
                       ways[w].heading, selection.Title());
          return false;
        }
      }
      for (unsigned long i = 0; i < count; ++i) {
        if (!hits[i]) continue;
        anyHit[i] = 1;
        tally.drawn.Offer(first + i);
        selection.Notice(first + i, boxes[i]);
      }
    }
    for (unsigned long i = 0; i < count; ++i)
      if (!anyHit[i]) result.others.Offer(first + i);
    progress.Update(first + count);
  }
  return true;
}
