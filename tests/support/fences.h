// Point fences over arrays that the test owns: the unit-square fence, the same square with its edges cut into equal
// pieces (the same geometry with more positions), and random convex fences for property checks.
#ifndef QUENRIL_TESTS_SUPPORT_FENCES_H
#define QUENRIL_TESTS_SUPPORT_FENCES_H

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "Quenril.h"
#include "support/canonical_values.h"
#include "support/random_geometry.h"

namespace fences {

// The unit square's positions, as a fence's array holds them.
inline const std::vector<GPosition> kSquare(canon::kUnitSquare, canon::kUnitSquare + canon::kUnitSquareCount);
// Written into a destination before a call that must leave it untouched.
constexpr GPosition kSentinel = {-7, -7, -7};

// A fence and the array that holds its positions. Copying one copies the positions too, so that each copy maps
// its own.
struct OwnedFence {
  std::vector<GPosition> points;
  GPtFence fence;

  OwnedFence(const std::vector<GPosition>& positions, GUnitVector direction, double front, double back)
      : points(positions), fence{static_cast<uint32_t>(positions.size()), nullptr, direction, front, back} {
    fence.m_points = points.data();
  }
  OwnedFence(const OwnedFence& other) : points(other.points), fence(other.fence) { fence.m_points = points.data(); }
  OwnedFence& operator=(const OwnedFence&) = delete;
};

// The unit square at z = 0, swept along +z from depth 0 to depth 1.
inline OwnedFence UnitCube() {
  return {std::vector<GPosition>(canon::kUnitSquare, canon::kUnitSquare + canon::kUnitSquareCount), canon::kUnitZ, 1,
          0};
}

// The unit square with each edge cut into `pieces` equal parts (a power of two keeps every position exact): the
// same fence as UnitCube with 4 * pieces + 1 positions.
inline OwnedFence SubdividedUnitCube(int pieces) {
  const GPosition corners[5] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}};
  std::vector<GPosition> points;
  for (int side = 0; side < 4; ++side)
    for (int k = 0; k < pieces; ++k) {
      const double t = static_cast<double>(k) / pieces;
      points.push_back(Interpolate(t, corners[side], corners[side + 1]));
    }
  points.push_back(corners[0]);
  return {points, canon::kUnitZ, 1, 0};
}

// A closed convex polygon of `corners` distinct positions on a circle of radius in [1, 5] about a random centre, in
// the plane through it perpendicular to a random direction, listed in either sense about it; depths within [-3, 3].
inline OwnedFence RandomConvexFence(std::mt19937_64& engine, int corners) {
  const GUnitVector d = random_geometry::Direction(engine);
  const GUnitVector u = GetPerpVector(d);
  const GVector w = {d.m_y * u.m_z - d.m_z * u.m_y, d.m_z * u.m_x - d.m_x * u.m_z, d.m_x * u.m_y - d.m_y * u.m_x};
  const GPosition centre = random_geometry::Position(engine, 10);
  const double radius = random_geometry::Uniform(engine, 1, 5);
  std::vector<double> angles;
  for (int i = 0; i < corners; ++i) angles.push_back(random_geometry::Uniform(engine, 0, 2 * canon::kPi));
  std::sort(angles.begin(), angles.end());
  if (engine() % 2) std::reverse(angles.begin(), angles.end());
  std::vector<GPosition> points;
  for (double a : angles) {
    const double c = radius * std::cos(a), s = radius * std::sin(a);
    points.push_back(
        {centre.m_x + c * u.m_x + s * w.m_x, centre.m_y + c * u.m_y + s * w.m_y, centre.m_z + c * u.m_z + s * w.m_z});
  }
  points.push_back(points.front());
  const double a = random_geometry::Uniform(engine, -3, 3), b = random_geometry::Uniform(engine, -3, 3);
  return {points, d, std::max(a, b), std::min(a, b)};
}

// A frustum over the array of its own fence.
struct OwnedFrustum {
  OwnedFence fence;
  GPtFrustum frustum;

  OwnedFrustum(const OwnedFence& f, GPosition eye) : fence(f), frustum{fence.fence, eye} {}
};

// The same bits, field by field (the same array, not only equal positions).
inline ::testing::AssertionResult SameFence(const GPtFence& a, const GPtFence& b) {
  const bool fields = a.m_numPoints == b.m_numPoints && a.m_points == b.m_points &&
                      std::memcmp(&a.m_direction, &b.m_direction, sizeof a.m_direction) == 0 &&
                      std::memcmp(&a.m_front, &b.m_front, sizeof a.m_front) == 0 &&
                      std::memcmp(&a.m_back, &b.m_back, sizeof a.m_back) == 0;
  if (!fields) return ::testing::AssertionFailure() << "the fences' fields differ";
  return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult SamePositions(const std::vector<GPosition>& a, const std::vector<GPosition>& b) {
  if (a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(GPosition)) == 0)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the positions differ";
}

}  // namespace fences

#endif
