// What the selection volumes' entries share.
// A fence read from the arguments, and the checks: the batch box test against the single one, a fence's range against
// its ends, and the mappings by 4x4 matrices that only a similarity may make.
#ifndef QUENRIL_TESTS_OPERATIONS_VOLUME_CHECKS_H
#define QUENRIL_TESTS_OPERATIONS_VOLUME_CHECKS_H

#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "Quenril.h"
#include "operations/arguments.h"
#include "operations/checks.h"
#include "operations/results.h"

namespace operations {

// The polygon of the entries' fences: the unit square, five positions; the fuzz target gives up to 299, above the
// local scratch of the box test (7 planes), of the box tree's query (63 positions) and of the ranges (100 positions).
constexpr unsigned long kFencePositions = 5;
constexpr unsigned long kMostFencePositions = 299;

// A fence over a polygon of the arguments, in an array of exactly its count, with a direction and depths.
inline GPtFence ReadFence(Arguments& a) {
  const uint32_t n = static_cast<uint32_t>(a.Count(kFencePositions, kMostFencePositions));
  GPosition* points = a.Polygon(n);
  const GUnitVector d = a.Unit();
  const double front = a.D(), back = a.D();
  return {n, points, d, front, back};
}

// The batch box test over boxes in arrays of exactly their number (the fixed boxes first, then as many as the fuzz
// target asks for) gives the single test's answer for each, and their number; an array of boxes or of hits that is
// missing is refused, and nothing is found.
template <class Volume>
void ExpectBatchAgrees(Arguments& a, Results& o, const Volume& volume, std::initializer_list<GBox> fixed) {
  const unsigned long n = a.Count(fixed.size(), 23);
  GBox* boxes = a.Array<GBox>(n);
  unsigned char* hits = a.Array<unsigned char>(n);
  const GBox* next = fixed.begin();
  for (unsigned long i = 0; i < n; ++i) {
    boxes[i] = next != fixed.end() ? *next++ : a.Box();
    hits[i] = 7;
  }
  const unsigned long found = HitBoxes(volume, boxes, n, hits);
  unsigned long expected = 0;
  bool agrees = true;
  for (unsigned long i = 0; i < n; ++i) {
    const int single = volume && boxes[i];
    expected += static_cast<unsigned long>(single);
    agrees = agrees && hits[i] == single;
  }
  o.Expect(agrees && found == expected, "the batch box test differs from the single test");
  o.Expect(HitBoxes(volume, nullptr, n, hits) == 0 && HitBoxes(volume, boxes, n, nullptr) == 0,
           "a batch without an array found a box");
}

// The range holds each front and back point P + depth d of the fence, computed as the range computes it. A NaN among
// them spoils the bounding box as BuildBox's comparisons do, and nothing is judged then.
inline void ExpectRangeHoldsEnds(Results& o, const GPtFence& fence, const GBox& range) {
  bool anyNaN = false;
  for (uint32_t i = 0; i < fence.m_numPoints; ++i)
    for (double depth : {fence.m_front, fence.m_back}) {
      const GPosition& p = fence.m_points[i];
      const GUnitVector& d = fence.m_direction;
      anyNaN = anyNaN || HasNaN(GPosition{p.m_x + depth * d.m_x, p.m_y + depth * d.m_y, p.m_z + depth * d.m_z});
    }
  if (anyNaN) return;
  for (uint32_t i = 0; i < fence.m_numPoints; ++i)
    for (double depth : {fence.m_front, fence.m_back}) {
      const GPosition& p = fence.m_points[i];
      const GUnitVector& d = fence.m_direction;
      o.Expect(Contains(range, {p.m_x + depth * d.m_x, p.m_y + depth * d.m_y, p.m_z + depth * d.m_z}),
               "a fence's range misses one of its ends");
    }
}

// Maps value by m and tells whether it, and the n positions of its array, stayed as they were.
template <class T, class Same>
bool MapKeeps(Arguments& a, T& value, const GPosition* points, std::size_t n, const G4x4& m, Same same) {
  GPosition* before = a.Array<GPosition>(n);
  for (std::size_t i = 0; i < n; ++i) before[i] = points[i];
  const T unmapped = value;
  value *= m;
  return same(value, unmapped) && SamePositions(points, before, n);
}

// A matrix that is no similarity changed nothing. (It converts the matrix: call it after the calls under test.)
inline void ExpectOnlySimilaritiesMap(Results& o, const G4x4& m, bool unchanged, const char* what) {
  GTransf similarity;
  if (ConvertG4x4ToGTransf(m, similarity) != 0) o.Expect(unchanged, what);
}

}  // namespace operations

#endif
