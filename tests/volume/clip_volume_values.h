// Clip volumes for the tests: a box's volume, random convex volumes, and plane-by-plane comparison.
#ifndef QUENRIL_TESTS_VOLUME_CLIP_VOLUME_VALUES_H
#define QUENRIL_TESTS_VOLUME_CLIP_VOLUME_VALUES_H

#include <gtest/gtest.h>

#include <iomanip>
#include <ostream>
#include <random>

#include "Quenril.h"
#include "support/kernel_test.h"
#include "support/random_geometry.h"

inline std::ostream& operator<<(std::ostream& out, const GClipVolume& v) {
  out << std::setprecision(17) << unsigned(v.m_numPlanes) << " planes:";
  for (const auto& p : v.m_planes) out << " (" << p[0] << ", " << p[1] << ", " << p[2] << ", " << p[3] << ")";
  return out;
}

namespace clip_values {

inline GClipVolume BoxVolume(GBox box) {
  GClipVolume volume;
  EXPECT_EQ(ConvertGBoxToGClipVolume(&box, &volume), 0);
  return volume;
}

// IsPtInClipVolume's answer; its status must be 0.
inline int Inside(const GClipVolume& volume, const GPosition& p) {
  int inside = -1;
  long status = -1;
  IsPtInClipVolume(volume, p, &inside, &status);
  EXPECT_EQ(status, 0);
  return inside;
}

// The volume bounded by the planes through centre - radius u with the inward normals u: for normals that surround
// the centre, a convex polytope around the ball of that radius; for others an open region.
inline GClipVolume AroundBall(std::mt19937_64& engine, unsigned planes, const GPosition& centre, double radius) {
  GPosition points[6];
  GUnitVector normals[6];
  for (unsigned k = 0; k < planes; ++k) {
    normals[k] = random_geometry::Direction(engine);
    const double r = radius * random_geometry::Uniform(engine, 0.5, 1.5);
    points[k] = {centre.m_x - r * normals[k].m_x, centre.m_y - r * normals[k].m_y, centre.m_z - r * normals[k].m_z};
  }
  return BuildClipVolume(planes, points, normals);
}

// The first planes of a and b, count and coefficients, are exactly the same numbers.
inline ::testing::AssertionResult SamePlanes(const GClipVolume& a, const GClipVolume& b, unsigned planes) {
  if (a.m_numPlanes != b.m_numPlanes) return ::testing::AssertionFailure() << a << " is not " << b;
  for (unsigned k = 0; k < planes; ++k)
    for (int i = 0; i < 4; ++i)
      if (!SameNumber(a.m_planes[k][i], b.m_planes[k][i]))
        return ::testing::AssertionFailure() << "plane " << k << ": " << a << " is not " << b;
  return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult SamePlanes(const GClipVolume& a, const GClipVolume& b) { return SamePlanes(a, b, 6); }

}  // namespace clip_values

#endif
