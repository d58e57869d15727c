// The table's entries for the box tree.
// Over a scene of boxes (the arguments' own, then a grid with a null box here and there, whose size the fuzz target
// chooses), every query answers as HitBoxes of the same volume over the same boxes, or for a box as the intersection
// test, box for box; the pick is a box the line hits; the builder and the refit refuse what they must.
#include <climits>
#include <cstdint>

#include "operations/checks.h"
#include "operations/ordinary.h"
#include "operations/table.h"
#include "operations/volume_checks.h"
#include "support/canonical_values.h"

namespace operations {

using namespace ordinary;

namespace {

// The most grid boxes the fuzz target asks for: trees of a few levels.
constexpr unsigned long kMostGridBoxes = 300;

// The boxes of the arguments, then a grid of boxes half a unit wide about the origin with a null box every 23rd.
struct Scene {
  GBox* boxes;
  unsigned long count;
};

Scene ReadScene(Arguments& a) {
  const unsigned long read = a.Count(3, 40);
  const unsigned long grid = a.Count(60, kMostGridBoxes);
  const Scene scene = {a.Array<GBox>(read + grid), read + grid};
  for (unsigned long i = 0; i < read; ++i) scene.boxes[i] = a.Box();
  for (unsigned long i = 0; i < grid; ++i) {
    const double x = static_cast<double>(i % 17) - 8, y = static_cast<double>(i / 17) - 8;
    scene.boxes[read + i] = i % 23 == 0 ? kNullBox : BuildBox(x, y, -1, x + 0.5, y + 0.5, 1);
  }
  return scene;
}

std::vector<double> OrdinaryScene() { return Flat(kBox, kOtherBox, canon::kUnitBox); }

// The tree over the scene, in memory of exactly the bytes it needs, which are at most 64 a box and 256 more.
GBoxTree Build(Arguments& a, Results& o, const Scene& scene) {
  const unsigned long bytes = BoxTreeBytes(scene.count);
  o.Expect(bytes <= 64 * scene.count + 256, "a box tree needs more memory than it may");
  GBoxTree tree = {};
  long status = -1;
  BuildBoxTree(scene.boxes, scene.count, a.Array<unsigned char>(bytes), bytes, tree, &status);
  o.Expect(status == 0 && tree.m_count == scene.count && (scene.count == 0 || tree.m_boxes == scene.boxes),
           "a box tree was not built");
  return tree;
}

// The tree's answers to a query are the hits: the total is their number, and the indices of the first boxes hit, in
// increasing order, fill an array of exactly the capacity (the scene's count, and one that the fuzz target chooses);
// an array of indices that is missing is taken as none.
template <class Volume>
void ExpectAnswers(Arguments& a, Results& o, const GBoxTree& tree, const Volume& volume, const unsigned char* hits,
                   unsigned long n) {
  unsigned long expected = 0;
  for (unsigned long i = 0; i < n; ++i) expected += hits[i];
  for (unsigned long capacity : {n, a.Count(2, n)}) {
    unsigned long* indices = a.Array<unsigned long>(capacity);
    const unsigned long total = QueryBoxTree(tree, volume, indices, capacity);
    o.Add(static_cast<double>(total));
    bool same = total == expected;
    unsigned long written = 0;
    for (unsigned long i = 0; i < n && written < capacity; ++i)
      if (hits[i]) same = same && indices[written++] == i;
    o.Expect(same, "a tree query's answers are not those of the box tests");
  }
  o.Expect(QueryBoxTree(tree, volume, nullptr, 3) == expected, "a tree query without an array of indices");
}

// The hits of HitBoxes of the volume over the scene.
template <class Volume>
const unsigned char* BatchHits(Arguments& a, const Volume& volume, const Scene& scene) {
  unsigned char* hits = a.Array<unsigned char>(scene.count);
  HitBoxes(volume, scene.boxes, scene.count, hits);
  return hits;
}

std::vector<Operation> BoxTreeEntries() {
  return {
      // Refused builds leave the empty tree, which answers nothing; a refit to moved boxes answers as HitBoxes over
      // them, and a refit without boxes changes no tree but the empty one.
      {"BuildBoxTree and RefitBoxTree", Flat(OrdinaryScene(), kVector, BoreLine()),
       [](Arguments& a, Results& o) {
         const Scene scene = ReadScene(a);
         const GVector v = a.Vector();
         const GBoreLine line = a.BoreLine();
         o.Expect(BoxTreeBytes(0) == 0, "a tree of no boxes needs memory");
         const unsigned long bytes = BoxTreeBytes(scene.count);
         unsigned char* memory = a.Array<unsigned char>(bytes);
         const GBoxTree empty = {};
         const auto isEmpty = [](const GBoxTree& t) {
           return t.m_boxes == nullptr && t.m_memory == nullptr && t.m_count == 0 && t.m_nodeCount == 0;
         };
         long status = -1;
         if (scene.count > 0) {
           GBoxTree refused = {scene.boxes, memory, 1, 1};
           BuildBoxTree(scene.boxes, scene.count, memory, bytes - 1, refused, &status);
           o.Expect(status == 2 && isEmpty(refused), "a tree built into too little memory");
           refused = {scene.boxes, memory, 1, 1};
           BuildBoxTree(nullptr, scene.count, memory, bytes, refused, &status);
           o.Expect(status == 2 && isEmpty(refused), "a tree built from no boxes");
           refused = {scene.boxes, memory, 1, 1};
           BuildBoxTree(scene.boxes, scene.count, nullptr, bytes, refused, &status);
           o.Expect(status == 2 && isEmpty(refused), "a tree built into no memory");
         }
         GBoxTree none = {scene.boxes, memory, 1, 1};
         BuildBoxTree(nullptr, 0, nullptr, 0, none, &status);
         o.Expect(status == 0 && isEmpty(none), "the tree of no boxes is not the empty tree");
         unsigned long index = ULONG_MAX;
         o.Expect(QueryBoxTree(empty, line, nullptr, 0) == 0 && PickBoxTree(empty, line, &index, nullptr) == 0 &&
                      index == ULONG_MAX,
                  "the empty tree answers");

         GBoxTree tree = {};
         BuildBoxTree(scene.boxes, scene.count, memory, bytes, tree, &status);
         o.Expect(status == 0, "a box tree was not built");
         GBox* moved = a.Array<GBox>(scene.count);
         for (unsigned long i = 0; i < scene.count; ++i) {
           moved[i] = scene.boxes[i];
           moved[i] += v;
         }
         RefitBoxTree(tree, moved, &status);
         o.Expect(status == 0 && tree.m_boxes == moved, "a refit refused its boxes");
         // The empty tree only takes the pointer, a null one too.
         const GBoxTree refitted = tree;
         RefitBoxTree(tree, nullptr, &status);
         if (scene.count > 0)
           o.Expect(status == 2 && tree.m_boxes == refitted.m_boxes && tree.m_memory == refitted.m_memory &&
                        tree.m_count == refitted.m_count && tree.m_nodeCount == refitted.m_nodeCount,
                    "a refit without boxes changed the tree");
         RefitBoxTree(tree, moved, &status);
         ExpectAnswers(a, o, tree, line, BatchHits(a, line, {moved, scene.count}), scene.count);
       }},
      // The pick is a box the line hits, and there is one exactly where the query answers one.
      {"QueryBoxTree and PickBoxTree with a bore line",
       Flat(OrdinaryScene(), BoreLine()),
       [](Arguments& a, Results& o) {
         const Scene scene = ReadScene(a);
         const GBoreLine line = a.BoreLine();
         const GBoxTree tree = Build(a, o, scene);
         const unsigned char* hits = BatchHits(a, line, scene);
         ExpectAnswers(a, o, tree, line, hits, scene.count);
         unsigned long index = ULONG_MAX;
         double entry = -7;
         const int picked = PickBoxTree(tree, line, &index, &entry);
         o.Flag(picked);
         const bool anyHit = QueryBoxTree(tree, line, nullptr, 0) > 0;
         o.Expect(picked == (anyHit ? 1 : 0) && (picked ? index < scene.count && hits[index] == 1 : index == ULONG_MAX),
                  "the pick is not a box the line hits");
         o.Expect(PickBoxTree(tree, line, nullptr, nullptr) == picked, "a pick without its outputs answers otherwise");
       },
       // A line along an axis, whose slabs across the other axes are parallel, and an open line.
       {Flat(OrdinaryScene(), BuildBoreLine(kPoint, canon::kUnitX, 5, -3, 0.25)),
        Flat(OrdinaryScene(), BuildBoreLine(kPoint, Direction()))}},
      {"QueryBoxTree with a clip volume", Flat(OrdinaryScene(), kOtherBox),
       [](Arguments& a, Results& o) {
         const Scene scene = ReadScene(a);
         GBox around = a.Box();
         GClipVolume volume;
         ConvertGBoxToGClipVolume(&around, &volume);
         volume.m_numPlanes = static_cast<unsigned char>(a.Count(6, 255));
         const GBoxTree tree = Build(a, o, scene);
         ExpectAnswers(a, o, tree, volume, BatchHits(a, volume, scene), scene.count);
       }},
      {"QueryBoxTree with a point fence", Flat(OrdinaryScene(), Square(), canon::kUnitZ, 1.0, 0.0),
       [](Arguments& a, Results& o) {
         const Scene scene = ReadScene(a);
         const GPtFence fence = ReadFence(a);
         const GBoxTree tree = Build(a, o, scene);
         ExpectAnswers(a, o, tree, fence, BatchHits(a, fence, scene), scene.count);
       }},
      // The boxes whose intersection with the box is not null, touching ones among them, under every tolerance (above
      // about 2e30 the canonical null box is no longer null, and a failed intersection counts as met).
      {"QueryBoxTree with a box",
       Flat(OrdinaryScene(), kOtherBox),
       [](Arguments& a, Results& o) {
         const Scene scene = ReadScene(a);
         const GBox box = a.Box();
         const GBoxTree tree = Build(a, o, scene);
         unsigned char* hits = a.Array<unsigned char>(scene.count);
         for (unsigned long i = 0; i < scene.count; ++i) hits[i] = (box & scene.boxes[i]).IsNull() ? 0 : 1;
         ExpectAnswers(a, o, tree, box, hits, scene.count);
       },
       {Flat(OrdinaryScene(), canon::kNullBox), Flat(OrdinaryScene(), canon::kInfiniteBox)}},
  };
}

}  // namespace

std::vector<Operation> SceneOperations() { return BoxTreeEntries(); }

}  // namespace operations
