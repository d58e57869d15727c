// The allocation suite: no operation of the kernel allocates.
// Every entry of the table of operations is called, with ordinary and with failing arguments, while every heap
// allocation of the process is counted; scratch storage and the registry switches take the heap only where they may.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <string>
#include <vector>
#if !defined(_WIN32)
#  include <unistd.h>

#  include <fstream>
#  include <string>
#endif

#include "Quenril.h"
#include "alloc/allocation_counter.h"
#include "operations/argument_lists.h"
#include "operations/storage.h"
#include "operations/table.h"
#include "support/canonical_values.h"
#include "support/recording_sink.h"
#include "volume/scratch.h"

namespace {

// Every call keeps its result alive through this, so that the compiler cannot drop it.
volatile double g_sink;
void Keep(double value) { g_sink = value; }

const GUnitVector kZ = {0, 0, 1};
const GPosition kP = {1, 2, 3};
// The ordinary rigid motion of these tests: 0.5 radians about a slanted axis that does not pass
// through the origin, so it both turns and shifts. It is computed during static initialization,
// before a test can count anything.
const GTransf kTurn = RotateTransf(0.5, BuildUnitVector(1, 2, 3), GPosition{1, 0, 0});

// A closed polygon of `corners` positions on the unit circle about the z axis, the first repeated after them:
// corners + 1 positions in out.
void Polygon(int corners, GPosition* out) {
  // With 5 corners the angles are 0, 72, 144, 216 and 288 degrees; i stops before the full turn.
  for (int i = 0; i < corners; ++i) {
    const double a = 2 * canon::kPi * i / corners;
    out[i] = {std::cos(a), std::sin(a), 0};
  }
  // Copied and not computed: the sine of 2 pi in doubles is not exactly 0, so a computed closing
  // position would differ slightly from the first one.
  out[corners] = out[0];
}

// A fence along z from depth -1 to 1 over `positions` positions of a polygon, built into array.
GPtFence PolygonFence(unsigned long positions, GPosition* array) {
  // The count of positions includes the repeated first one, so 6 positions make a polygon with 5
  // corners. Polygon then writes exactly that many entries, and array must have room for them.
  Polygon(static_cast<int>(positions) - 1, array);
  // The fence gets the caller's array as its m_points before the build, because the kernel's
  // shapes hold a pointer to storage that the caller provides. The array therefore has to outlive
  // the fence that is returned.
  GPtFence fence = {0, array, {}, 0, 0};
  long status;
  // The polygon lies in the plane z = 0 with kZ as its normal, so the depths 1 and -1 put the two
  // ends at z = 1 and z = -1. The same array serves as the source and as the fence's own storage.
  BuildPtFence(positions, array, kZ, 1, -1, fence, &status);
  return fence;
}

// The largest fences that keep their scratch in the call: 7 planes in the box test, 200 points in the ranges, 64
// planes in the box tree's query.
constexpr unsigned long kLocalBoxTestPositions = 6;
constexpr unsigned long kLocalRangePositions = 100;
constexpr unsigned long kTreeLocalFencePositions = 63;

// Storage for the table's arguments, all of it taken before the calls are counted and handed out in order.
class Arena {
 public:
  explicit Arena(std::size_t bytes) : storage_(bytes / sizeof(std::max_align_t)) {}

  void* Take(std::size_t bytes) {
    const std::size_t units = bytes == 0 ? 1 : (bytes + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t);
    if (used_ + units > storage_.size()) {
      std::fprintf(stderr, "the arena of the allocation suite is too small\n");
      std::abort();
    }
    void* block = &storage_[used_];
    used_ += units;
    return block;
  }
  void Reset() { used_ = 0; }

 private:
  std::vector<std::max_align_t> storage_;
  std::size_t used_ = 0;
};

// A list of numbers, with blocks of the arena and the prepared streams.
class PreparedArguments : public operations::FlatArguments {
 public:
  PreparedArguments(const std::vector<double>& values, Arena& arena, operations::StreamPool& streams)
      : FlatArguments(values), arena_(arena), streams_(streams) {}

  std::FILE* Stream() override { return streams_.Take(); }

 protected:
  void* Block(std::size_t bytes) override { return arena_.Take(bytes); }

 private:
  Arena& arena_;
  operations::StreamPool& streams_;
};

// Keeps every result alive and counts the failed checks, naming the first, without allocating.
class CountingResults : public operations::Results {
 public:
  void Expect(bool holds, const char* what) override {
    if (holds) return;
    if (failures_++ == 0) first_ = what;
  }
  long Failures() const { return failures_; }
  const char* First() const { return first_; }

 protected:
  void Doubles(const double* values, std::size_t n) override {
    double sum = 0;
    for (std::size_t i = 0; i < n; ++i) sum += values[i];
    Keep(sum);
  }

 private:
  long failures_ = 0;
  const char* first_ = "";
};

// The counter itself: it sees an allocation where there is one. (The pointers go through a volatile, so that the
// compiler cannot pair an allocation with its release and drop both.)
void* volatile g_pointer;

TEST(AllocationTest, CounterSeesAllocations) {
  {
    AllocationCounter counter;
    g_pointer = new int(1);
    delete static_cast<int*>(g_pointer);
    EXPECT_EQ(counter.Allocations(), 1);
    EXPECT_EQ(counter.Releases(), 1);
  }
  // Elsewhere the count would stay at 0 and the check would fail for no reason.
  if (CountsMalloc()) {
    AllocationCounter counter;
    g_pointer = std::malloc(16);
    std::free(g_pointer);
    EXPECT_EQ(counter.Allocations(), 1);
  }
}

TEST(AllocationTest, CounterFailsTheAllocationItIsToldTo) {
  void* first;
  void* second;
  bool threw = false;
  long allocations;
  {
    AllocationCounter counter;
    // The number counts from the making of the counter, so the first new below succeeds and the
    // second is refused.
    counter.FailAllocation(2);
    first = new (std::nothrow) int(1);
    second = new (std::nothrow) int(2);
    // A refused allocation is counted as well, so this is 2 and not 1.
    allocations = counter.Allocations();
    // Number 3 is the next one, as two have been counted already; the numbering does not start
    // again with this call.
    counter.FailAllocation(3);
    try {
      // The throw comes before the assignment, so g_pointer keeps its old value and there is
      // nothing to release.
      g_pointer = new int(3);
    } catch (const std::bad_alloc&) {
      threw = true;
    }
  }
  EXPECT_NE(first, nullptr);
  EXPECT_EQ(second, nullptr);
  EXPECT_TRUE(threw);
  EXPECT_EQ(allocations, 2);
  // Only the first block exists. It is released here, after the counter has gone.
  delete static_cast<int*>(first);
}

// Scratch storage stays in the call's frame up to its limit and takes one block from the heap above it; a refused
// block gives null, not an exception.
TEST(AllocationTest, ScratchTakesTheHeapOnlyAboveItsLimit) {
  using Positions = quenril::Scratch<GPosition, 4>;
  {
    AllocationCounter counter;
    {
      // Four positions are exactly the limit in the template argument; index 3 below is the last
      // of them.
      Positions local(4);
      local.data()[3] = kP;
      Keep(local.data()[3].m_z);
    }
    EXPECT_EQ(counter.Allocations(), 0);
    {
      Positions heap(5);
      // An ASSERT and not an EXPECT, because the next line writes through the pointer.
      ASSERT_NE(heap.data(), nullptr);
      heap.data()[4] = kP;
      Keep(heap.data()[4].m_z);
    }
    EXPECT_EQ(counter.Allocations(), 1);
    // The block for heap was allocation 1, so the next request is number 2.
    counter.FailAllocation(2);
    Positions refused(5);
    EXPECT_EQ(refused.data(), nullptr);
  }
  // A count whose size in bytes does not fit is refused without asking the heap.
  AllocationCounter counter;
  // Half of SIZE_MAX times any element size above 2 bytes is more than size_t can hold. A wrapped
  // product could look like a small request that succeeds, with far too little room behind it.
  const quenril::Scratch<GPosition, 1> huge(SIZE_MAX / 2);
  EXPECT_EQ(huge.data(), nullptr);
  EXPECT_EQ(counter.Allocations(), 0);
}

// The fence's box test takes its two plane arrays from the heap only above 7 planes, the fence and frustum ranges
// their points only above 100 positions, and every block taken is released before the call returns.
TEST(AllocationTest, FenceScratchTakesTheHeapOnlyAboveItsLimits) {
  GPosition polygon[kLocalRangePositions + 1];
  // A cube around the origin whose corners lie 0.71 from the z axis. The sides of a regular
  // pentagon in the unit circle come no closer than 0.81, so the cube lies inside the fence and
  // the test has to find a hit.
  const GBox box = BuildBox(-0.5, -0.5, -0.5, 0.5, 0.5, 0.5);
  // The call returns a double so that a hit and a coordinate of a range fit the same table. The
  // blocks are the number expected for both the allocations and the releases.
  struct Case {
    const char* what;
    unsigned long positions;
    std::function<double(const GPtFence&)> call;
    long blocks;
  };
  // The cases come in pairs, the last size that stays in the frame and the first that does not, so
  // a limit moved by one in either direction shows up.
  const Case cases[] = {
      {"box test, 7 planes", kLocalBoxTestPositions, [&box](const GPtFence& f) { return f && box; }, 0},
      {"box test, 8 planes", kLocalBoxTestPositions + 1, [&box](const GPtFence& f) { return f && box; }, 2},
      {"fence range, 100 positions", kLocalRangePositions, [](const GPtFence& f) { return PtFenceRange(f).m_high.m_x; },
       0},
      {"fence range, 101 positions", kLocalRangePositions + 1,
       [](const GPtFence& f) { return PtFenceRange(f).m_high.m_x; }, 1},
      {"frustum range, 100 positions", kLocalRangePositions,
       [](const GPtFence& f) {
         // The eye lies 5 below the polygon's plane. The ray through the corner (1, 0, 0) reaches
         // x = 6 / 5 = 1.2 at z = 1, which is why the result may exceed 1.
         return PtFrustumRange(GPtFrustum{f, {0, 0, -5}}).m_high.m_x;
       },
       0},
      {"frustum range, 101 positions", kLocalRangePositions + 1,
       [](const GPtFence& f) {
         return PtFrustumRange(GPtFrustum{f, {0, 0, -5}}).m_high.m_x;
       },
       1},
  };
  for (const Case& c : cases) {
    // Built before the counter exists and into the same array for each case; the fence of the case
    // before is gone by then.
    const GPtFence fence = PolygonFence(c.positions, polygon);
    long allocations, releases;
    double result;
    {
      AllocationCounter counter;
      result = c.call(fence);
      // The counts are copied out and compared after the counter is gone, since a failing check
      // builds its message on the heap.
      allocations = counter.Allocations();
      releases = counter.Releases();
    }
    EXPECT_EQ(allocations, c.blocks) << c.what;
    EXPECT_EQ(releases, c.blocks) << c.what;
    EXPECT_GT(result, 0) << c.what;  // a hit, and a range reaching out to x = 1 or beyond
  }
}

// A refused plane array: reported, answered 0, and the first array released when the second is refused. A refused
// range scratch: the all-zero box, without a message.
TEST(AllocationTest, FenceScratchWhenTheHeapRefuses) {
  GPosition polygon[kLocalRangePositions + 1];
  const GBox box = BuildBox(-0.5, -0.5, -0.5, 0.5, 0.5, 0.5);
  // One round for each of the two plane arrays.
  for (long refused : {1, 2}) {
    const GPtFence fence = PolygonFence(kLocalBoxTestPositions + 1, polygon);
    // Drops earlier messages, so that the comparison below sees those of this call alone.
    sink::Clear();
    long allocations, releases;
    int meets;
    {
      AllocationCounter counter;
      counter.FailAllocation(refused);
      meets = fence && box;
      allocations = counter.Allocations();
      releases = counter.Releases();
    }
    EXPECT_EQ(meets, 0) << refused;
    EXPECT_EQ(allocations, refused) << refused;  // the second array is not asked for once the first is refused
    // With the first refused there is nothing to give back; with the second refused it is the
    // first array that must be released.
    EXPECT_EQ(releases, refused - 1) << refused;
    EXPECT_EQ(sink::Messages(), std::vector<std::string>{"PtFence&&: no memory"}) << refused;
  }
  const GPtFence fence = PolygonFence(kLocalRangePositions + 1, polygon);
  sink::Clear();
  GBox ranges[2];
  long allocations;
  {
    AllocationCounter counter;
    counter.FailAllocation(1);
    ranges[0] = PtFenceRange(fence);
    // The refused request of the fence range was number 1, and the same counter goes on counting,
    // so the frustum's request is number 2.
    counter.FailAllocation(2);
    ranges[1] = PtFrustumRange(GPtFrustum{fence, {0, 0, -5}});
    allocations = counter.Allocations();
  }
  // One request by each range, and no second try after a refusal.
  EXPECT_EQ(allocations, 2);
  for (const GBox& range : ranges) {
    EXPECT_EQ(range.m_low.m_x, 0);
    EXPECT_EQ(range.m_low.m_y, 0);
    EXPECT_EQ(range.m_low.m_z, 0);
    EXPECT_EQ(range.m_high.m_x, 0);
    EXPECT_EQ(range.m_high.m_y, 0);
    EXPECT_EQ(range.m_high.m_z, 0);
  }
  EXPECT_EQ(sink::Count(), 0u);
}

// The fence's batch box test takes three plane arrays from the heap only above 7 planes, once for the whole batch,
// and releases them; a refused one is reported once, every box gets 0, and the arrays already taken are released.
TEST(AllocationTest, FenceBatchTakesTheHeapOnlyAboveSevenPlanes) {
  GPosition polygon[kLocalRangePositions + 1];
  GBox boxes[5];
  // Boxes 1 and 3 sit in the middle of the fence. Boxes 0, 2 and 4 lie between 5 and 6 on each
  // axis, well outside the unit circle, so 2 hits are expected.
  for (int i = 0; i < 5; ++i) boxes[i] = i % 2 ? BuildBox(-0.5, -0.5, -0.5, 0.5, 0.5, 0.5) : BuildBox(5, 5, 5, 6, 6, 6);
  for (unsigned long positions : {kLocalBoxTestPositions, kLocalBoxTestPositions + 1}) {
    const GPtFence fence = PolygonFence(positions, polygon);
    const long blocks = positions > kLocalBoxTestPositions ? 3 : 0;
    unsigned char hits[5];
    unsigned long count;
    long allocations, releases;
    {
      AllocationCounter counter;
      count = HitBoxes(fence, boxes, 5, hits);
      allocations = counter.Allocations();
      releases = counter.Releases();
    }
    EXPECT_EQ(count, 2u) << positions;
    EXPECT_EQ(allocations, blocks) << positions;
    EXPECT_EQ(releases, blocks) << positions;
    // Without a request to the heap there is nothing to refuse.
    if (blocks == 0) continue;
    for (long refused : {1, 2, 3}) {
      sink::Clear();
      // A hit is written as 0 or 1, so a 7 left over would show an entry that the refused call did
      // not write.
      unsigned char refusedHits[5] = {7, 7, 7, 7, 7};
      {
        AllocationCounter counter;
        counter.FailAllocation(refused);
        count = HitBoxes(fence, boxes, 5, refusedHits);
        allocations = counter.Allocations();
        releases = counter.Releases();
      }
      EXPECT_EQ(count, 0u) << refused;
      for (unsigned char hit : refusedHits) EXPECT_EQ(hit, 0) << refused;
      EXPECT_EQ(allocations, refused) << refused;
      // The arrays taken before the refused one are given back: none, one or two of them.
      EXPECT_EQ(releases, refused - 1) << refused;
      EXPECT_EQ(sink::Messages(), std::vector<std::string>{"PtFence&&: no memory"}) << refused;
    }
  }
}

// The box tree's query with a point fence keeps its planes in the call's frame up to 63 positions and takes them from
// the heap above that, releasing every block before it returns; either way it answers as HitBoxes.
TEST(AllocationTest, TreeFenceQueryTakesTheHeapOnlyAboveSixtyThreePositions) {
  constexpr unsigned long kBoxes = 300;
  std::vector<GBox> boxes(kBoxes);
  for (unsigned long i = 0; i < kBoxes; ++i) {
    const double x = static_cast<double>(i % 17) - 8, y = static_cast<double>(i / 17) - 8;
    boxes[i] = i % 23 == 0 ? canon::kNullBox : BuildBox(x, y, -1, x + 0.5, y + 0.5, 1);
  }
  std::vector<unsigned char> memory(BoxTreeBytes(kBoxes));
  GBoxTree tree;
  long status;
  BuildBoxTree(boxes.data(), kBoxes, memory.data(), memory.size(), tree, &status);
  ASSERT_EQ(status, 0);
  GPosition polygon[kTreeLocalFencePositions + 1];
  std::vector<unsigned long> indices(kBoxes);
  std::vector<unsigned char> hits(kBoxes);
  for (unsigned long positions : {kTreeLocalFencePositions, kTreeLocalFencePositions + 1}) {
    const GPtFence fence = PolygonFence(positions, polygon);
    unsigned long total;
    long allocations, releases;
    {
      AllocationCounter counter;
      total = QueryBoxTree(tree, fence, indices.data(), kBoxes);
      allocations = counter.Allocations();
      releases = counter.Releases();
    }
    if (positions <= kTreeLocalFencePositions)
      EXPECT_EQ(allocations, 0) << positions;
    else
      EXPECT_GT(allocations, 0) << positions;
    EXPECT_EQ(releases, allocations) << positions;
    EXPECT_EQ(total, HitBoxes(fence, boxes.data(), kBoxes, hits.data())) << positions;
    EXPECT_GT(total, 0u) << positions;
  }
}

// A prism's range keeps its mapped positions in the call's frame up to 100 polygon positions and takes one heap
// block above that (the sanitizer build's leak check sees one that is not released); a refused block gives the
// all-zero box, without a message.
TEST(AllocationTest, PrismRangeTakesTheHeapOnlyAboveOneHundredPositions) {
  // All positions are equal, so a count of 100 and one of 101 describe the same shape and their
  // ranges can be compared. Its extent comes from the height of 1.5 alone.
  std::vector<GPosition> positions(101, kP);
  GRtPrism prism = {kTurn, positions.data(), 100, 1.5};
  long allocations;
  GBox local, heap;
  {
    AllocationCounter counter;
    local = RtPrismRange(prism);
    allocations = counter.Allocations();
  }
  EXPECT_EQ(allocations, 0);
  // The vector holds 101 positions, so the larger count still stays within it.
  prism.m_numPoints = 101;
  {
    AllocationCounter counter;
    heap = RtPrismRange(prism);
    allocations = counter.Allocations();
  }
  EXPECT_EQ(allocations, 1);
  EXPECT_EQ(heap.m_low.m_x, local.m_low.m_x);
  EXPECT_EQ(heap.m_high.m_z, local.m_high.m_z);
  EXPECT_LT(local.m_low.m_z, local.m_high.m_z);
  sink::Clear();
  GBox refused;
  {
    AllocationCounter counter;
    counter.FailAllocation(1);
    refused = RtPrismRange(prism);
  }
  // Six doubles, the low and the high position of a box. The comparison goes byte by byte, so a
  // -0.0 would not pass as zero.
  const double zero[6] = {};
  EXPECT_EQ(std::memcmp(&refused, zero, sizeof zero), 0);
  EXPECT_EQ(sink::Count(), 0u);
}

// Every entry of the table of operations on each of the sweep's argument lists: its ordinary arguments, and the
// failing ones that the special values and its degenerate arguments make. No call allocates, and every check of the
// entry holds.
TEST(AllocationTest, NoOperationAllocates) {
  Arena arena(1 << 20);
  operations::StreamPool streams;
  ASSERT_TRUE(streams.Prepare(8));
  std::vector<std::string> failures;
  for (const operations::Operation& op : operations::AllOperations())
    operations::ForEachArgumentList(op, [&](const std::vector<double>& values, const std::string& where) {
      arena.Reset();
      streams.Reset();
      sink::Clear();
      PreparedArguments in(values, arena, streams);
      CountingResults out;
      long allocations;
      {
        AllocationCounter counter;
        op.run(in, out);
        allocations = counter.Allocations();
      }
      const std::string context = std::string(op.name) + ", " + where + ": ";
      if (allocations != 0) failures.push_back(context + std::to_string(allocations) + " allocations");
      if (out.Failures() != 0)
        failures.push_back(context + std::to_string(out.Failures()) + " failed checks, the first: " + out.First());
    });
  std::string report;
  for (std::size_t i = 0; i < failures.size() && i < 12; ++i) report += "  " + failures[i] + "\n";
  EXPECT_TRUE(failures.empty()) << failures.size() << " failures:\n" << report;
}

// The registry switches allocate only while they read the store, on a switch's first question: outside Windows the
// file store's key state and the file's bytes, each released before the question returns. An answer from a cache
// allocates nothing.
TEST(AllocationTest, RegistrySwitchesAllocateOnlyOnTheirFirstQuestion) {
#if !defined(_WIN32)
  std::string store = testing::TempDir() + "quenril-alloc-XXXXXX";
  // The call replaces the six X at the end in place, which is why it gets the string's own
  // characters.
  const int fd = mkstemp(&store[0]);
  ASSERT_GE(fd, 0);
  // Only the unique name is needed; the stream below opens the file by that name.
  close(fd);
  // The temporary stream ends with this statement, which writes out and closes the file before the
  // first question reads it.
  std::ofstream(store) << "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Veltraco\\Plexa\\Core\\Debug]\n"
                          "\"MathValidateLevel\"=dword:00000003\n";
  // Set before the first question, since that is when the store is read.
  setenv("QUENRIL_REGISTRY_FILE", store.c_str(), 1);
#endif
  const auto askAll = [] {
    Keep(CheckRegistryValidateCoreMath() + CheckRegistryBoundarySelfXO() + CheckRegistryForGeom3dBoundary() +
         CheckRegistryValidateAllGTSrfBnd() + CheckRegistryForMathValidateLevel());
  };
  constexpr long kAllocationsPerRead = 2;  // the key state and the file's bytes
  long allocations;
  {
    AllocationCounter counter;
    askAll();
    allocations = counter.Allocations();
  }
  // At most 5 switches with 2 allocations each, 10 in all. It is an upper bound, because a switch
  // that was already asked in this process answers from its cache.
  EXPECT_LE(allocations, 5 * kAllocationsPerRead);
  {
    AllocationCounter counter;
    askAll();
    // Resetting and setting a level between two rounds of questions must not cost an allocation
    // either.
    ResetRegistryValidationMathFlag();
    SetMathValidateLevel(4);
    askAll();
    allocations = counter.Allocations();
  }
  EXPECT_EQ(allocations, 0);
#if !defined(_WIN32)
  // The named switch takes the key state and the file's bytes to open the key, then the file's bytes again and the
  // new text to write the default; the same name is then answered from the cache. (On Windows it would write the
  // machine's registry, which other tests own.)
  char entry[] = "Entry";
  {
    AllocationCounter counter;
    Keep(CheckDebugRegEntryCoreMath(entry, 1));
    allocations = counter.Allocations();
  }
  EXPECT_LE(allocations, 4);
  {
    AllocationCounter counter;
    // The default passed is now 2, but the answer stays 1, the value stored by the first question.
    EXPECT_EQ(CheckDebugRegEntryCoreMath(entry, 2), 1);
    allocations = counter.Allocations();
  }
  EXPECT_EQ(allocations, 0);
  // Without memory for the key, the store cannot be opened: the answer is 0, as without the right to open it.
  char other[] = "Other";
  {
    AllocationCounter counter;
    counter.FailAllocation(1);
    // A name not asked before, so no cached answer can serve. The result is 0 and not the default
    // of 7 passed in.
    EXPECT_EQ(CheckDebugRegEntryCoreMath(other, 7), 0);
  }
  std::remove(store.c_str());
#endif
}

}  // namespace
