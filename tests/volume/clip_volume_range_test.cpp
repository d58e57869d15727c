// ClipVolumeRange: the plane triples, their points of intersection and the bounds of the corners.
#include <Eigen/Dense>
#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "support/box_assertions.h"
#include "support/canonical_values.h"
#include "support/kernel_test.h"
#include "support/random_geometry.h"
#include "volume/clip_volume_ops.h"
#include "volume/clip_volume_values.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using clip_values::BoxVolume;
using clip_values::Inside;
using quenril::PlaneTriple;

constexpr GBox kUnitBox = canon::kUnitBox;

class ClipVolumeRangeTest : public KernelTest {};

TEST_F(ClipVolumeRangeTest, TriplesInLexicographicOrder) {
  PlaneTriple triples[20];
  for (unsigned planes = 0; planes < 3; ++planes) EXPECT_EQ(quenril::ListPlaneTriples(planes, triples), 0u);
  ASSERT_EQ(quenril::ListPlaneTriples(4, triples), 4u);
  const int four[4][3] = {{0, 1, 2}, {0, 1, 3}, {0, 2, 3}, {1, 2, 3}};
  for (int t = 0; t < 4; ++t) EXPECT_THAT(four[t], ElementsAre(triples[t].i, triples[t].j, triples[t].k)) << t;
  ASSERT_EQ(quenril::ListPlaneTriples(6, triples), 20u);
  for (int t = 0; t < 20; ++t) {
    const PlaneTriple& p = triples[t];
    EXPECT_TRUE(p.i < p.j && p.j < p.k && p.k < 6) << t;
    if (t > 0) {
      const PlaneTriple& q = triples[t - 1];
      EXPECT_TRUE(q.i < p.i || (q.i == p.i && (q.j < p.j || (q.j == p.j && q.k < p.k)))) << t;
    }
  }
}

// The planes x = 1, y = 2, z = 3 through their foot points.
TEST_F(ClipVolumeRangeTest, ThreePlanesMeetInOnePointOrNone) {
  const GUnitVector x = canon::kUnitX, y = canon::kUnitY, z = canon::kUnitZ;
  const GPosition px = {1, 0, 0}, py = {0, 2, 0}, pz = {0, 0, 3};
  GPosition point = {7, 7, 7};
  ASSERT_TRUE(quenril::IntersectThreePlanes(px, x, py, y, pz, z, 1e-6, point));
  EXPECT_TRUE(SameXyz(point, GPosition{1, 2, 3}));
  // Parallel planes, and three planes through one line, meet in no single point; the point is not written.
  point = {7, 7, 7};
  EXPECT_FALSE(quenril::IntersectThreePlanes(px, x, GPosition{5, 0, 0}, x, pz, z, 1e-6, point));
  EXPECT_FALSE(quenril::IntersectThreePlanes(px, x, py, y, GPosition{0, 0, 0}, BuildUnitVector(1, 1, 0), 1e-6, point));
  EXPECT_TRUE(SameXyz(point, GPosition{7, 7, 7}));
  // A third plane tilted by d out of the z axis' way: a triple product of about d against half the distance
  // tolerance (strict), at the tolerance of the moment.
  const auto meets = [&](double d, double tol) {
    return quenril::IntersectThreePlanes(px, x, py, y, pz, BuildUnitVector(1, 0, d), tol, point);
  };
  EXPECT_TRUE(meets(6e-7, 1e-6));
  EXPECT_FALSE(meets(4e-7, 1e-6));
  EXPECT_TRUE(meets(4e-7, 7e-7));
  // The bound scales with |u1 x u2|: two planes 1e-3 apart in angle meet a third tilted by 1e-4 out of their line,
  // a triple product of 1e-7, well below half the tolerance.
  EXPECT_TRUE(quenril::IntersectThreePlanes(px, x, py, BuildUnitVector(1, 1e-3, 0), pz, BuildUnitVector(1, 0, 1e-4),
                                            1e-6, point));
  EXPECT_FALSE(quenril::IntersectThreePlanes(px, x, py, BuildUnitVector(1, 1e-3, 0), pz, BuildUnitVector(1, 0, 4e-10),
                                             1e-6, point));
}

// The intersection against Eigen's solution of the 3x3 system u_k . x = u_k . p_k.
TEST_F(ClipVolumeRangeTest, IntersectionAgreesWithEigen) {
  std::mt19937_64 engine(6301);
  int solved = 0;
  for (int i = 0; i < 2000; ++i) {
    GUnitVector u[3];
    GPosition p[3];
    Eigen::Matrix3d a;
    Eigen::Vector3d b;
    for (int k = 0; k < 3; ++k) {
      u[k] = random_geometry::Direction(engine);
      p[k] = random_geometry::Position(engine, 10);
      a.row(k) << u[k].m_x, u[k].m_y, u[k].m_z;
      b[k] = u[k].m_x * p[k].m_x + u[k].m_y * p[k].m_y + u[k].m_z * p[k].m_z;
    }
    if (std::fabs(a.determinant()) < 1e-2) continue;
    GPosition point;
    ASSERT_TRUE(quenril::IntersectThreePlanes(p[0], u[0], p[1], u[1], p[2], u[2], 1e-6, point)) << i;
    const Eigen::Vector3d expected = a.fullPivLu().solve(b);
    EXPECT_TRUE(NearXyz(point, GPosition{expected[0], expected[1], expected[2]}, 1e-9 * (1 + expected.norm()))) << i;
    ++solved;
  }
  EXPECT_GT(solved, 1500);
}

// Of the 20 triples of a box's six planes the 8 that take one plane per axis meet, in triple order: y low with x low
// and z low or high, y low with x high, x low with y high, then y high with x high.
TEST_F(ClipVolumeRangeTest, BoxVolumeCornersInTripleOrder) {
  const GClipVolume volume = BoxVolume(kUnitBox);
  GUnitVector normals[6];
  GPosition feet[6];
  for (int k = 0; k < 6; ++k) {
    normals[k] = {volume.m_planes[k][0], volume.m_planes[k][1], volume.m_planes[k][2]};
    feet[k] = quenril::FootPoint(normals[k], volume.m_planes[k][3]);
  }
  GPosition corners[20];
  ASSERT_EQ(quenril::FindClipVolumeVertices(volume, feet, normals, 1e-6, corners), 8u);
  const GPosition expected[8] = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {1, 0, 1},
                                 {0, 1, 0}, {0, 1, 1}, {1, 1, 0}, {1, 1, 1}};
  for (int c = 0; c < 8; ++c) EXPECT_TRUE(SameXyz(corners[c], expected[c])) << c;
  EXPECT_TRUE(SameBox(ClipVolumeRange(volume), kUnitBox));
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

TEST_F(ClipVolumeRangeTest, RangeOfOpenVolumes) {
  const GClipVolume box = BoxVolume(GBox{{1, 2, 3}, {4, 5, 6}});
  GClipVolume open = box;
  for (unsigned char planes : {1, 2}) {
    open.m_numPlanes = planes;
    EXPECT_TRUE(SameBox(ClipVolumeRange(open), canon::kNullBox)) << planes;
  }
  EXPECT_THAT(sink::Messages(), ElementsAre("GBox: can't build with 0 points", "GBox: can't build with 0 points"));
  sink::Clear();
  // Three planes through a common corner: the degenerate box there.
  const GPosition corner = {1, 2, 3};
  const GPosition points[] = {corner, corner, corner};
  const GUnitVector normals[] = {BuildUnitVector(1, 1, 0), BuildUnitVector(0, 1, 1), BuildUnitVector(1, 0, 1)};
  EXPECT_TRUE(NearBox(ClipVolumeRange(BuildClipVolume(3, points, normals)), BuildBox(corner), 1e-14));
  // Five faces of the box: the corners of its closed end.
  open = box;
  open.m_numPlanes = 5;
  EXPECT_TRUE(SameBox(ClipVolumeRange(open), GBox{{1, 2, 3}, {4, 5, 3}}));
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// The range reads the planes as stored: after a matrix that doubles the normals, each plane's foot point is still
// -d times its unit normal, while the classification of the corners normalises, halving every offset. Of the unit
// box's corners only the origin then lies in the volume [0, 0.5]^3.
TEST_F(ClipVolumeRangeTest, RangeReadsThePlanesAsStored) {
  const GMatrix doubling = {{2, 0, 0, 0, 2, 0, 0, 0, 2}};
  const GClipVolume volume = BoxVolume(kUnitBox) * doubling;
  EXPECT_EQ(volume.m_planes[2][1], -2);
  EXPECT_EQ(volume.m_planes[2][3], 1);
  EXPECT_TRUE(SameBox(ClipVolumeRange(volume), BuildBox(GPosition{0, 0, 0})));
  EXPECT_EQ(Inside(volume, GPosition{0.5, 0.5, 0.5}), 2);
  EXPECT_EQ(Inside(volume, GPosition{0.25, 0.25, 0.25}), 1);
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// A normal too short to normalise has the null unit normal in the range, and that plane meets no other two in a
// corner; the classification, which normalises, still finds it a proper plane (x >= 0).
TEST_F(ClipVolumeRangeTest, RangeSkipsANormalTooShortToNormalise) {
  GClipVolume volume = BoxVolume(kUnitBox);
  volume.m_planes[1][0] = 1e-15;  // x >= 0, scaled far down
  EXPECT_TRUE(SameBox(ClipVolumeRange(volume), GBox{{1, 0, 0}, {1, 1, 1}}));
  EXPECT_THAT(sink::Messages(), ElementsAre("GUnitVector: tried to create a NULL unit vector"));
  EXPECT_EQ(Inside(volume, GPosition{-0.5, 0.5, 0.5}), 0);
}

// Every corner that the range bounds passes IsPtInClipVolume, and the range is exactly the bounding box of the
// triple points, solved by Eigen, that IsPtInClipVolume accepts.
TEST_F(ClipVolumeRangeTest, RangeBoundsTheAcceptedTriplePoints) {
  std::mt19937_64 engine(6302);
  int closed = 0;
  for (int i = 0; i < 500; ++i) {
    const unsigned planes = 3 + i % 4;
    const GClipVolume volume = clip_values::AroundBall(engine, planes, random_geometry::Position(engine, 20), 3);
    GUnitVector normals[6];
    GPosition feet[6];
    for (unsigned k = 0; k < planes; ++k) {
      normals[k] = {volume.m_planes[k][0], volume.m_planes[k][1], volume.m_planes[k][2]};
      feet[k] = quenril::FootPoint(normals[k], volume.m_planes[k][3]);
    }
    GPosition corners[20];
    const unsigned found = quenril::FindClipVolumeVertices(volume, feet, normals, 1e-6, corners);
    for (unsigned c = 0; c < found; ++c) EXPECT_NE(Inside(volume, corners[c]), 0) << i << " " << volume;

    std::vector<GPosition> accepted;
    bool nearlyParallel = false;
    for (unsigned a = 0; a < planes; ++a)
      for (unsigned b = a + 1; b < planes; ++b)
        for (unsigned c = b + 1; c < planes; ++c) {
          Eigen::Matrix3d m;
          Eigen::Vector3d e;
          int row = 0;
          for (unsigned k : {a, b, c}) {
            m.row(row) << normals[k].m_x, normals[k].m_y, normals[k].m_z;
            e[row++] = -volume.m_planes[k][3];
          }
          // Where the kernel's bound and this one could disagree, the volume is left out.
          const double det = std::fabs(m.determinant());
          nearlyParallel = nearlyParallel || det < 1e-3;
          if (det < 1e-3) continue;
          const Eigen::Vector3d x = m.fullPivLu().solve(e);
          const GPosition point = {x[0], x[1], x[2]};
          if (Inside(volume, point) != 0) accepted.push_back(point);
        }
    if (nearlyParallel) continue;
    const GBox range = ClipVolumeRange(volume);
    if (accepted.empty()) {
      EXPECT_TRUE(SameBox(range, canon::kNullBox)) << i;
      continue;
    }
    ++closed;
    EXPECT_EQ(found, accepted.size()) << i << " " << volume;
    const GBox expected = BuildBox(accepted.size(), accepted.data());
    EXPECT_TRUE(NearBox(range, expected, 1e-9)) << i << ": " << range << " is not " << expected;
  }
  EXPECT_GT(closed, 300);
}

}  // namespace
