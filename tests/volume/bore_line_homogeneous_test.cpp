// The bore line mapped by a G4x4: the affine way, the general point-by-point way and open ends.
#include <cmath>
#include <random>

#include "support/box_assertions.h"
#include "support/canonical_values.h"
#include "support/kernel_test.h"
#include "support/random_geometry.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Along y through the origin; a stretch of y by 2 doubles its limits on the general path and keeps them on the
// affine one, which scales them by the length of the matrix's first row.
const GBoreLine kAlongY = {{0, 0, 0}, {0, 1, 0}, 3, -1, 0.5};

G4x4 Scale(double sx, double sy, double sz) {
  G4x4 m;
  long status;
  Scale4x4(sx, sy, sz, m, &status);
  return m;
}

G4x4 WithElement(G4x4 m, int k, double value) {
  m.m_matrix[k] = value;
  return m;
}

class BoreLineHomogeneousTest : public KernelTest {};

// An affine matrix maps the point and the direction in the column reading and scales the lengths by the length of
// its first row; the in-place form is m * line.
TEST_F(BoreLineHomogeneousTest, AffineMatrixScalesTheLengths) {
  const G4x4 m = WithElement(WithElement(WithElement(Scale(2, 2, 2), 12, 1), 13, 2), 14, 3);
  const GBoreLine line = {{1, 1, 1}, {0, 0.6, 0.8}, 5, -3, 0.7};
  const GBoreLine expected = {{3, 4, 5}, {0, 0.6, 0.8}, 10, -6, 1.4};
  EXPECT_TRUE(SameBoreLine(m * line, expected));
  GBoreLine inPlace = line;
  EXPECT_EQ(&(inPlace *= m), &inPlace);
  EXPECT_TRUE(SameBoreLine(inPlace, expected));
  // A stretch is affine too: the direction is normalised again, the lengths follow the first row alone.
  EXPECT_TRUE(SameBoreLine(Scale(1, 2, 1) * kAlongY, kAlongY));
  EXPECT_TRUE(SameBoreLine(Scale(3, 2, 1) * kAlongY, GBoreLine{{0, 0, 0}, {0, 1, 0}, 9, -3, 1.5}));
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// Each condition of the affine test, just inside and just outside the relative tolerance (every comparison
// strict), told apart by the front limit: 3 * s on the affine path, about 6 on the general one.
TEST_F(BoreLineHomogeneousTest, AffineTestOfTheColumnReading) {
  const G4x4 stretch = Scale(1, 2, 1);
  struct Case {
    G4x4 m;
    bool affine;
  };
  const Case cases[] = {
      {stretch, true},
      {WithElement(stretch, 3, 0.99e-10), true},
      {WithElement(stretch, 3, -1.01e-10), false},
      {WithElement(stretch, 7, -0.99e-10), true},
      {WithElement(stretch, 7, 1.01e-10), false},
      {WithElement(stretch, 11, 0.99e-10), true},
      {WithElement(stretch, 11, 1.01e-10), false},
      {WithElement(stretch, 15, 1 + 0.99e-10), true},
      {WithElement(stretch, 15, 1 - 1.01e-10), false},
      {Scale(1, 2, 1e-30), true},  // determinant 2e-30, above 1e-30
      {Scale(1, 2, 1e-31), false},
      {Scale(1.01e-10, 2, 1), true},  // the first row's length
      {Scale(0.99e-10, 2, 1), false},
      {WithElement(stretch, 3, -0.5), false},  // a perspective term of either sign
      {WithElement(stretch, 3, 0.5), false},
  };
  for (const Case& c : cases) {
    const double* e = c.m.m_matrix;
    const GBoreLine mapped = c.m * kAlongY;
    if (c.affine)
      EXPECT_EQ(mapped.m_front, 3 * std::sqrt(e[0] * e[0] + e[1] * e[1] + e[2] * e[2]))
          << e[0] << " " << e[3] << " " << e[7] << " " << e[10] << " " << e[11] << " " << e[15];
    else
      EXPECT_NEAR(mapped.m_front, 6, 1e-6)
          << e[0] << " " << e[3] << " " << e[7] << " " << e[10] << " " << e[11] << " " << e[15];
  }
  // The relative tolerance at the time of the call.
  SetTolerances(1e-08, 1e-06, 0.001);
  EXPECT_EQ((WithElement(stretch, 3, 1.01e-10) * kAlongY).m_front, 3);
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// The perspective term M3 = -0.5 divides by w = 1 - 0.5 x: along y the ends stay, the radius offsets (0.5, 0, 0)
// at both ends come out 2/3 wide and 2/3 long.
TEST_F(BoreLineHomogeneousTest, PerspectiveTakesTheGeneralPath) {
  const GBoreLine line = {{0, 0, 0}, {0, 1, 0}, 2, -2, 0.5};
  const GBoreLine mapped = WithElement(canon::kIdentity4x4, 3, -0.5) * line;
  EXPECT_TRUE(SameXyz(mapped.m_point, GPosition{0, 0, 0}));
  EXPECT_TRUE(SameXyz(mapped.m_direction, GUnitVector{0, 1, 0}));
  EXPECT_EQ(mapped.m_front, 2);
  EXPECT_EQ(mapped.m_back, -2);
  EXPECT_NEAR(mapped.m_radius, std::sqrt(8.0) / 3, 1e-15);
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// With w = 1 - 0.25 y the line along y is foreshortened. A point between its ends gets the distances of the mapped
// ends; a point outside them the signed parameters along the new direction, so that both ends stay on their side.
TEST_F(BoreLineHomogeneousTest, LimitsOfThePointByPointMapping) {
  const G4x4 m = WithElement(canon::kIdentity4x4, 7, -0.25);
  struct Case {
    double front, back;
    double mappedFront, mappedBack;
  };
  const Case cases[] = {
      {3, -1, 12, -0.8},          // y = 3 at w = 0.25, y = -1 at w = 1.25
      {3, 1, 12, 4.0 / 3},        // the point behind both ends
      {-1, -3, -0.8, -3 / 1.75},  // the point ahead of both ends
      {0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const GBoreLine mapped = m * GBoreLine{{0, 0, 0}, {0, 1, 0}, c.front, c.back, 0.5};
    EXPECT_TRUE(SameXyz(mapped.m_point, GPosition{0, 0, 0})) << c.front << " " << c.back;
    EXPECT_NEAR(mapped.m_front, c.mappedFront, 1e-15) << c.front << " " << c.back;
    EXPECT_NEAR(mapped.m_back, c.mappedBack, 1e-15) << c.front << " " << c.back;
  }
  EXPECT_THAT(sink::Messages(), ElementsAre("GUnitVector: tried to create a NULL unit vector"));  // the zero length
}

// The general path keeps open ends open: limits beyond 1e30 are cut back to it.
TEST_F(BoreLineHomogeneousTest, OpenEndsStayOpen) {
  const G4x4 notAffine = WithElement(Scale(1, 2, 1), 3, 1e-9);
  const GBoreLine open = BuildBoreLine(GPosition{0, 0, 0}, canon::kUnitY);
  for (const GBoreLine& mapped : {notAffine * open, open * Scale(1, 2, 1)}) {
    EXPECT_EQ(mapped.m_front, 1e30);
    EXPECT_EQ(mapped.m_back, -1e30);
    EXPECT_EQ(mapped.IsInfinite(), 1);
  }
  // Also where the point lies outside the limits.
  const GBoreLine ahead = {{0, 0, 0}, {0, 1, 0}, 1e30, 1, 0};
  EXPECT_EQ((notAffine * ahead).m_front, 1e30);
  EXPECT_NEAR((notAffine * ahead).m_back, 2, 1e-8);
}

// The row reading maps a similarity as its transformation and anything else point by point with p * m.
TEST_F(BoreLineHomogeneousTest, RowReading) {
  const GTransf t = RotateTransf(0.4, BuildUnitVector(1, 1, 0), GPosition{2, 0, 1}) * ScaleTransf(3);
  G4x4 m;
  m = t;
  GTransf decomposed;
  ASSERT_EQ(ConvertG4x4ToGTransf(m, decomposed), 0);
  const GBoreLine line = {{1, 2, 3}, BuildUnitVector(1, 2, 2), 4, -2, 0.25};
  EXPECT_TRUE(SameBoreLine(line * m, line * decomposed));
  // A stretch is no similarity: p * m doubles y, and with it the limits.
  const GBoreLine stretched = GBoreLine{{1, 1, 1}, {0, 1, 0}, 3, -1, 0.5} * Scale(1, 2, 1);
  EXPECT_TRUE(SameBoreLine(stretched, GBoreLine{{1, 2, 1}, {0, 1, 0}, 6, -2, 0.5}));
  // The decomposition reads m3 as a perspective term and refuses the matrix; the row reading takes m3 as the
  // translation of x.
  EXPECT_TRUE(SameBoreLine(kAlongY * WithElement(canon::kIdentity4x4, 3, -0.5),
                           GBoreLine{{-0.5, 0, 0}, {0, 1, 0}, 3, -1, 0.5}));
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// A negative radius is reported once per product, and mapped all the same.
TEST_F(BoreLineHomogeneousTest, NegativeRadiusIsReported) {
  GBoreLine line = {{0, 0, 0}, {1, 0, 0}, 1, -1, -0.5};
  EXPECT_EQ((canon::kIdentity4x4 * line).m_radius, -0.5);
  EXPECT_EQ((line * canon::kIdentity4x4).m_radius, -0.5);
  line *= WithElement(canon::kIdentity4x4, 3, 0.5);
  EXPECT_GT(line.m_radius, 0);  // the general path measures the offset's length
  EXPECT_THAT(sink::Messages(),
              ElementsAre("GBoreLine: radius is < 0.0", "GBoreLine: radius is < 0.0", "GBoreLine: radius is < 0.0"));
  sink::Clear();
  (void)(canon::kIdentity4x4 * GBoreLine{{0, 0, 0}, {1, 0, 0}, 1, -1, 0});
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// Random perspective matrices, and lines whose weights stay positive from end to end: the mapped bore line passes
// through the mapped point, and its limits evaluate to the mapped ends, whether the point lies between them or not.
TEST_F(BoreLineHomogeneousTest, GeneralPathReachesTheMappedEnds) {
  std::mt19937_64 engine(6501);
  int checked = 0;
  for (int i = 0; i < 2000 && checked < 500; ++i) {
    G4x4 m;
    m = random_geometry::RigidMotionWithScale(engine);
    // Small terms in both rows of weights, so that either reading is a mild perspective.
    for (int k : {3, 7, 11, 12, 13, 14}) m.m_matrix[k] = random_geometry::Uniform(engine, -0.05, 0.05);
    const GPosition p = random_geometry::Position(engine, 5);
    const GUnitVector d = random_geometry::Direction(engine);
    const double a = random_geometry::Uniform(engine, -5, 5), b = random_geometry::Uniform(engine, -5, 5);
    const GBoreLine line = BuildBoreLine(p, d, std::max(a, b), std::min(a, b), 0.25);
    const GPosition front = line.Evaluate(line.m_front), back = line.Evaluate(line.m_back);
    for (bool columns : {true, false}) {
      const auto map = [&](const GPosition& x) { return columns ? m * x : x * m; };
      const auto weight = [&](const GPosition& x) {
        const double* e = m.m_matrix;
        return columns ? x.m_x * e[3] + x.m_y * e[7] + x.m_z * e[11] + e[15]
                       : x.m_x * e[12] + x.m_y * e[13] + x.m_z * e[14] + e[15];
      };
      if (!(weight(p) > 0.1 && weight(front) > 0.1 && weight(back) > 0.1)) continue;
      const GBoreLine mapped = columns ? m * line : line * m;
      EXPECT_TRUE(SameXyz(mapped.m_point, map(p))) << i;
      EXPECT_TRUE(NearXyz(mapped.Evaluate(mapped.m_front), map(front), 1e-9)) << i << " " << columns;
      EXPECT_TRUE(NearXyz(mapped.Evaluate(mapped.m_back), map(back), 1e-9)) << i << " " << columns;
      EXPECT_LE(mapped.m_back, mapped.m_front) << i;
      EXPECT_GT(mapped.m_radius, 0) << i;
      ++checked;
    }
  }
  EXPECT_GE(checked, 500);
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

}  // namespace
