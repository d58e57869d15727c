// Scenes and volumes for the box tree's tests: fixed-seed random scenes of several kinds, a tree over a scene in memory
// the test owns, and the answers that the tree must give, from HitBoxes and the box intersection.
#ifndef QUENRIL_TESTS_SCENE_TREE_SCENES_H
#define QUENRIL_TESTS_SCENE_TREE_SCENES_H

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "Quenril.h"
#include "support/box_assertions.h"
#include "support/random_geometry.h"

namespace tree_scenes {

using random_geometry::Uniform;

// A box of the given half sizes about c.
inline GBox Around(const GPosition& c, double hx, double hy, double hz) {
  return {{c.m_x - hx, c.m_y - hy, c.m_z - hz}, {c.m_x + hx, c.m_y + hy, c.m_z + hz}};
}

enum class Kind { kUniform, kClustered, kLongThin, kIdentical, kSpecialMixed };
constexpr Kind kKinds[] = {Kind::kUniform, Kind::kClustered, Kind::kLongThin, Kind::kIdentical, Kind::kSpecialMixed};

// count boxes in the cube [-30, 30]^3: spread evenly; in a few tight clusters; long and thin along an axis; a few
// boxes repeated many times (point boxes and flat boxes among them); or spread evenly with one box in six special
// (null, inverted by less than the tolerance, NaN, infinite, point, 1e200 wide: SpecialBox).
inline std::vector<GBox> Scene(std::mt19937_64& engine, Kind kind, int count) {
  std::vector<GBox> boxes;
  std::vector<GPosition> centres;
  for (int i = 0; i < 4; ++i) centres.push_back(random_geometry::Position(engine, 25));
  std::vector<GBox> repeated;
  for (int i = 0; i < 5; ++i) {
    const GPosition c = random_geometry::Position(engine, 25);
    repeated.push_back(i == 0 ? GBox{c, c} : i == 1 ? Around(c, 2, 2, 0) : Around(c, 1, 2, 3));
  }
  for (int i = 0; i < count; ++i) {
    switch (kind) {
      case Kind::kUniform:
        boxes.push_back(Around(random_geometry::Position(engine, 30), Uniform(engine, 0, 2), Uniform(engine, 0, 2),
                               Uniform(engine, 0, 2)));
        break;
      case Kind::kClustered: {
        const GPosition& c = centres[engine() % centres.size()];
        const GPosition p = {c.m_x + Uniform(engine, -1, 1), c.m_y + Uniform(engine, -1, 1),
                             c.m_z + Uniform(engine, -1, 1)};
        boxes.push_back(Around(p, Uniform(engine, 0, 0.3), Uniform(engine, 0, 0.3), Uniform(engine, 0, 0.3)));
        break;
      }
      case Kind::kLongThin: {
        double h[3] = {Uniform(engine, 0, 0.05), Uniform(engine, 0, 0.05), Uniform(engine, 0, 0.05)};
        h[engine() % 3] = Uniform(engine, 10, 40);
        boxes.push_back(Around(random_geometry::Position(engine, 30), h[0], h[1], h[2]));
        break;
      }
      case Kind::kIdentical:
        boxes.push_back(repeated[engine() % repeated.size()]);
        break;
      case Kind::kSpecialMixed:
        if (engine() % 6 == 0)
          boxes.push_back(random_geometry::SpecialBox(engine, random_geometry::Position(engine, 30)));
        else
          boxes.push_back(Around(random_geometry::Position(engine, 30), Uniform(engine, 0, 2), Uniform(engine, 0, 2),
                                 Uniform(engine, 0, 2)));
        break;
    }
  }
  return boxes;
}

// A tree over boxes in memory of its own, built at an offset of `offset` bytes into that memory.
struct OwnedTree {
  std::vector<unsigned char> memory;
  GBoxTree tree = {};

  explicit OwnedTree(const std::vector<GBox>& boxes, unsigned long offset = 0) {
    const unsigned long count = static_cast<unsigned long>(boxes.size());
    const unsigned long bytes = BoxTreeBytes(count);
    memory.resize(bytes + offset + 1);
    long status = -1;
    BuildBoxTree(boxes.data(), count, memory.data() + offset, bytes, tree, &status);
    EXPECT_EQ(status, 0);
  }
  OwnedTree(const OwnedTree&) = delete;
  OwnedTree& operator=(const OwnedTree&) = delete;
};

// The indices i, in increasing order, for which hit(boxes[i]) is 1.
template <class Hit>
std::vector<unsigned long> IndicesWhere(const std::vector<GBox>& boxes, Hit hit) {
  std::vector<unsigned long> indices;
  for (std::size_t i = 0; i < boxes.size(); ++i)
    if (hit(boxes[i])) indices.push_back(static_cast<unsigned long>(i));
  return indices;
}

// What HitBoxes gives for the volume, as the indices of the boxes hit.
template <class Volume>
std::vector<unsigned long> BatchAnswer(const Volume& volume, const std::vector<GBox>& boxes) {
  std::vector<unsigned char> hits(boxes.size());
  HitBoxes(volume, boxes.data(), static_cast<unsigned long>(boxes.size()), hits.data());
  std::vector<unsigned long> indices;
  for (std::size_t i = 0; i < boxes.size(); ++i)
    if (hits[i]) indices.push_back(static_cast<unsigned long>(i));
  return indices;
}

inline std::vector<unsigned long> BatchAnswer(const GBox& box, const std::vector<GBox>& boxes) {
  return IndicesWhere(boxes, [&box](const GBox& other) { return !(box & other).IsNull(); });
}

// The tree's answer, with an array of exactly the right size (asked for first with capacity 0).
template <class Volume>
std::vector<unsigned long> TreeAnswer(const GBoxTree& tree, const Volume& volume) {
  const unsigned long total = QueryBoxTree(tree, volume, nullptr, 0);
  std::vector<unsigned long> indices(total);
  EXPECT_EQ(QueryBoxTree(tree, volume, indices.data(), total), total);
  return indices;
}

// The tree answers as HitBoxes does, box for box; the first difference otherwise.
template <class Volume>
::testing::AssertionResult AnswersAsBatch(const GBoxTree& tree, const Volume& volume, const std::vector<GBox>& boxes) {
  const std::vector<unsigned long> expected = BatchAnswer(volume, boxes), found = TreeAnswer(tree, volume);
  if (found == expected) return ::testing::AssertionSuccess();
  std::vector<unsigned long> missing, extra;
  std::set_difference(expected.begin(), expected.end(), found.begin(), found.end(), std::back_inserter(missing));
  std::set_difference(found.begin(), found.end(), expected.begin(), expected.end(), std::back_inserter(extra));
  auto failure = ::testing::AssertionFailure() << found.size() << " hits, " << expected.size() << " expected";
  if (!missing.empty()) failure << "; box " << missing[0] << " missing: " << boxes[missing[0]];
  if (!extra.empty()) failure << "; box " << extra[0] << " extra: " << boxes[extra[0]];
  return failure;
}

}  // namespace tree_scenes

#endif
