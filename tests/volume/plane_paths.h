// The plane paths of the batch box tests held to a volume's single test: boxes whose deciding corner lies within a
// few units in the last place of the tolerance's bound, and every path (box by box, two and four boxes at a time,
// and the dispatch) over them, answer for answer.
#ifndef QUENRIL_TESTS_VOLUME_PLANE_PATHS_H
#define QUENRIL_TESTS_VOLUME_PLANE_PATHS_H

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "Quenril.h"
#include "support/box_assertions.h"
#include "support/random_geometry.h"
#include "volume/batch.h"

namespace plane_paths {

// A box whose corner furthest along the unit normal u lies tol behind the plane through foot with that normal,
// within a few units in the last place either way, at a random place of the plane near foot; the box reaches away
// from the plane, so that this corner alone decides.
inline GBox BoxAtThePlane(std::mt19937_64& engine, const GUnitVector& u, const GPosition& foot, double tol) {
  const GVector along = random_geometry::Vector(engine, 1);
  const double off = along.m_x * u.m_x + along.m_y * u.m_y + along.m_z * u.m_z;
  const double corner[3] = {foot.m_x + along.m_x - (off + tol) * u.m_x, foot.m_y + along.m_y - (off + tol) * u.m_y,
                            foot.m_z + along.m_z - (off + tol) * u.m_z};
  const double normal[3] = {u.m_x, u.m_y, u.m_z};
  GBox box;
  for (int k = 0; k < 3; ++k) {
    const double c = random_geometry::Ulps(corner[k], static_cast<int>(engine() % 9) - 4);
    const double size = random_geometry::Uniform(engine, 0, 3);
    (&box.m_low.m_x)[k] = normal[k] > 0 ? c - size : c;
    (&box.m_high.m_x)[k] = normal[k] > 0 ? c : c + size;
  }
  return box;
}

// Boxes at the planes, ordinary boxes about the origin, and special ones.
inline std::vector<GBox> Boxes(std::mt19937_64& engine, const std::vector<GUnitVector>& normals,
                               const std::vector<GPosition>& feet, int count) {
  std::vector<GBox> boxes;
  const double tol = GetDistanceTolerance();
  for (int i = 0; i < count; ++i) {
    const auto kind = engine() % 10;
    if (kind < 6 && !normals.empty()) {
      const std::size_t k = engine() % normals.size();
      boxes.push_back(BoxAtThePlane(engine, normals[k], feet[k], tol));
    } else if (kind < 9) {
      const GPosition c = random_geometry::Position(engine, 8);
      boxes.push_back(BuildBox(c, GPosition{c.m_x + 2, c.m_y + 1, c.m_z + 3}));
    } else {
      boxes.push_back(random_geometry::SpecialBox(engine, random_geometry::Position(engine, 5)));
    }
  }
  return boxes;
}

typedef std::function<unsigned long(const GBox*, unsigned long, unsigned char*)> Path;

// Every path against the single test's answers.
inline ::testing::AssertionResult EveryPathAgrees(const std::vector<std::pair<std::string, Path>>& paths,
                                                  const std::function<int(const GBox&)>& single,
                                                  const std::vector<GBox>& boxes) {
  std::vector<unsigned char> expected;
  unsigned long expectedCount = 0;
  for (const GBox& box : boxes) {
    expected.push_back(static_cast<unsigned char>(single(box)));
    expectedCount += expected.back();
  }
  for (const auto& [name, path] : paths) {
    std::vector<unsigned char> hits(boxes.size(), 7);
    const unsigned long count = path(boxes.data(), static_cast<unsigned long>(boxes.size()), hits.data());
    for (std::size_t i = 0; i < boxes.size(); ++i)
      if (hits[i] != expected[i])
        return ::testing::AssertionFailure() << name << ": box " << i << " " << boxes[i] << " gives " << int(hits[i]);
    if (count != expectedCount) return ::testing::AssertionFailure() << name << ": count " << count;
  }
  return ::testing::AssertionSuccess();
}

// The exported call, and each path on its own with the planes prepared as the batch prepares them.
inline std::vector<std::pair<std::string, Path>> Paths(Path exported,
                                                       const std::vector<quenril::PreparedPlane>& planes) {
  const double tol = GetDistanceTolerance();
  const auto on = [planes, tol](auto path) {
    return [planes, tol, path](const GBox* b, unsigned long n, unsigned char* h) {
      return path(planes.data(), planes.size(), tol, b, n, h);
    };
  };
  std::vector<std::pair<std::string, Path>> paths = {{"HitBoxes", exported},
                                                     {"box by box", on(quenril::PlaneHitsExactly)},
                                                     {"two lanes", on(quenril::PlaneHitsByTwo)}};
#if QUENRIL_HAS_AVX2_PATH
  if (quenril::CpuHasAvx2()) paths.push_back({"four lanes", on(quenril::PlaneHitsByFour)});
#endif
  return paths;
}
}  // namespace plane_paths

#endif
