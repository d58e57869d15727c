// GClipVolume mappings: matrices, transformations, translation, scaling about the centre and division.
#include <cmath>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "support/box_assertions.h"
#include "support/canonical_values.h"
#include "support/kernel_test.h"
#include "support/mapped.h"
#include "support/random_geometry.h"
#include "volume/clip_volume_ops.h"
#include "volume/clip_volume_values.h"

using ::testing::AllOf;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;
using ::testing::StrEq;

namespace {

using clip_values::BoxVolume;
using clip_values::Inside;
using clip_values::SamePlanes;

constexpr GBox kUnitBox = canon::kUnitBox;
constexpr const char* kCountMessage = "GClipVolume: can't multiple by scalar when count<=0 or > 6";
constexpr const char* kNegativeMessage = "GClipVolume: should not multiply by scalar < 0.0";
constexpr const char* kDivideMessage = "GClipVolume: scalar < tolerance";
constexpr const char* kDivideInPlaceMessage = "GClipVolume: trying to divide by number < GSMALLRELTO1";

class ClipVolumeMappingTest : public KernelTest {};

// Every coefficient of the planes in use within tol of b's.
::testing::AssertionResult NearPlanes(const GClipVolume& a, const GClipVolume& b, double tol) {
  if (a.m_numPlanes != b.m_numPlanes) return ::testing::AssertionFailure() << a << " is not " << b;
  for (unsigned k = 0; k < a.m_numPlanes; ++k)
    for (int i = 0; i < 4; ++i)
      if (!(std::fabs(a.m_planes[k][i] - b.m_planes[k][i]) <= tol))
        return ::testing::AssertionFailure() << a << " is not within " << tol << " of " << b;
  return ::testing::AssertionSuccess();
}

GClipVolume Planes(std::initializer_list<std::initializer_list<double>> planes) {
  GClipVolume volume = {};
  for (const auto& plane : planes) {
    int i = 0;
    for (double c : plane) volume.m_planes[volume.m_numPlanes][i++] = c;
    ++volume.m_numPlanes;
  }
  return volume;
}

// After normalisation each normal becomes its row product with the matrix (the images of the axes are its rows)
// or its column product (its columns); d stays and the new normals are not normalised.
TEST_F(ClipVolumeMappingTest, MatrixMapsTheNormalsInRowOrColumnForm) {
  const GClipVolume volume = Planes({{2, 0, 0, 6}, {0, -1, 0, 2}, {0, 0, 0.5, -0.5}});
  const GMatrix& m = canon::kDistinctMatrix;
  const GClipVolume row = Planes({{2, 3, 5, 3}, {-7, -11, -13, 2}, {17, 19, 23, -1}});
  const GClipVolume column = Planes({{2, 7, 17, 3}, {-3, -11, -19, 2}, {5, 13, 23, -1}});
  EXPECT_TRUE(SamePlanes(volume * m, row));
  EXPECT_TRUE(SamePlanes(Mapped(volume, m), row));
  EXPECT_TRUE(SamePlanes(m * volume, column));
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

TEST_F(ClipVolumeMappingTest, TransformationMovesAndScalesTheFaces) {
  const GClipVolume unit = BoxVolume(kUnitBox);
  EXPECT_TRUE(SamePlanes(unit * TranslateTransf(GVector{1, 2, 3}), BoxVolume(GBox{{1, 2, 3}, {2, 3, 4}})));
  EXPECT_TRUE(SamePlanes(unit * ScaleTransf(2), BoxVolume(GBox{{0, 0, 0}, {2, 2, 2}})));
  EXPECT_TRUE(SamePlanes(Mapped(unit, ScaleTransf(2, GPosition{1, 1, 1})), BoxVolume(GBox{{-1, -1, -1}, {1, 1, 1}})));
  // The quarter turn about z maps the x axis onto the y axis, and the box onto x from -1 to 0: the face y >= 0
  // becomes x <= 0.
  const GClipVolume turned = unit * canon::kQuarterTurnZTransf;
  EXPECT_THAT(turned.m_planes[0], ElementsAre(-1, 0, 0, 0));
  EXPECT_EQ(Inside(turned, GPosition{-0.5, 0.5, 0.5}), 1);
  EXPECT_EQ(Inside(turned, GPosition{0.5, 0.5, 0.5}), 0);
  EXPECT_THAT(sink::Messages(), IsEmpty());
  // Each normal is mapped as a unit vector, with its message for a sheared transformation.
  GTransf sheared = canon::kIdentityTransf;
  sheared.m_hasShear = 1;
  const GClipVolume same = unit * sheared;
  EXPECT_TRUE(SamePlanes(same, unit));
  EXPECT_THAT(sink::Messages(), AllOf(SizeIs(6), Each(StrEq("GUnitVector: multiplying by trans, trans has Shear"))));
}

// A box's volume mapped by a rigid motion with scaling holds the mapped inner points of the box and none of the
// mapped points outside it.
TEST_F(ClipVolumeMappingTest, MappedBoxVolumeHoldsTheMappedBox) {
  std::mt19937_64 engine(6401);
  for (int i = 0; i < 200; ++i) {
    const GBox box = BuildBox(random_geometry::Position(engine, 10), random_geometry::Position(engine, 10));
    const GVector size = {box.m_high.m_x - box.m_low.m_x, box.m_high.m_y - box.m_low.m_y,
                          box.m_high.m_z - box.m_low.m_z};
    if (size.m_x < 0.01 || size.m_y < 0.01 || size.m_z < 0.01) continue;
    const GTransf t = random_geometry::RigidMotionWithScale(engine);
    const GClipVolume mapped = BoxVolume(box) * t;
    // 1e-3 from the faces, 2.5e-4 at least after the scaling: far beyond the distance tolerance.
    const double margin = 1e-3;
    for (int j = 0; j < 20; ++j) {
      GPosition inner, outer;
      for (int axis = 0; axis < 3; ++axis) {
        inner[axis] = random_geometry::Uniform(engine, box.m_low[axis] + margin, box.m_high[axis] - margin);
        outer[axis] = inner[axis];
      }
      const int axis = j % 3;
      outer[axis] = j % 2 ? box.m_high[axis] + random_geometry::Uniform(engine, margin, 5)
                          : box.m_low[axis] - random_geometry::Uniform(engine, margin, 5);
      EXPECT_EQ(Inside(mapped, Mapped(inner, t)), 1) << i << " " << box;
      EXPECT_EQ(Inside(mapped, Mapped(outer, t)), 0) << i << " " << box;
    }
  }
}

// The planes are normalised in place first, then d becomes d - u . v (or d + u . v).
TEST_F(ClipVolumeMappingTest, TranslationMovesEveryPlane) {
  const GClipVolume unit = BoxVolume(kUnitBox);
  const GVector v = {1, 2, 3};
  EXPECT_TRUE(SamePlanes(unit + v, BoxVolume(GBox{{1, 2, 3}, {2, 3, 4}})));
  EXPECT_TRUE(SamePlanes(unit - v, BoxVolume(GBox{{-1, -2, -3}, {0, -1, -2}})));
  GClipVolume moved = Planes({{0, 2, 0, 0}, {-4, 0, 0, 4}});
  moved += v;
  EXPECT_TRUE(SamePlanes(moved, Planes({{0, 1, 0, -2}, {-1, 0, 0, 2}})));
  moved -= v;
  EXPECT_TRUE(SamePlanes(moved, Planes({{0, 1, 0, 0}, {-1, 0, 0, 1}})));
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// Of the 20 triples of the scaled box's planes, the 8 that take one plane per axis give its corners, whose mean is
// the centre (0.5, 0.5, 0.5) about which it was scaled.
TEST_F(ClipVolumeMappingTest, ScalingABoxVolumeAboutItsCorners) {
  const GClipVolume expected = BoxVolume(GBox{{-0.5, -0.5, -0.5}, {1.5, 1.5, 1.5}});
  const GClipVolume doubled = BoxVolume(kUnitBox) * 2.0;
  EXPECT_TRUE(SamePlanes(doubled, expected));
  GClipVolume inPlace = BoxVolume(kUnitBox);
  inPlace *= 2.0;
  EXPECT_TRUE(SamePlanes(inPlace, expected));
  GUnitVector normals[6];
  GPosition feet[6], corners[20];
  for (int k = 0; k < 6; ++k) {
    normals[k] = {doubled.m_planes[k][0], doubled.m_planes[k][1], doubled.m_planes[k][2]};
    feet[k] = quenril::FootPoint(normals[k], doubled.m_planes[k][3]);
  }
  ASSERT_EQ(quenril::FindClipVolumeVertices(doubled, feet, normals, 1e-6, corners), 8u);
  GPosition sum = {0, 0, 0};
  for (const GPosition& c : corners) {
    if (&c == corners + 8) break;
    sum = {sum.m_x + c.m_x, sum.m_y + c.m_y, sum.m_z + c.m_z};
  }
  EXPECT_TRUE(SameXyz(sum, GPosition{4, 4, 4}));
  EXPECT_TRUE(SameBox(ClipVolumeRange(doubled), GBox{{-0.5, -0.5, -0.5}, {1.5, 1.5, 1.5}}));
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// Fewer than four planes are scaled about the mean of their foot points: here (0, 0, 0), (1, 0, 0) and (0, 2, 0),
// whose mean is (1/3, 2/3, 0).
TEST_F(ClipVolumeMappingTest, ScalingFewPlanesAboutTheirFootPoints) {
  const GClipVolume slab = Planes({{1, 0, 0, 0}, {-1, 0, 0, 1}, {0, 1, 0, -2}});
  const GClipVolume tripled = slab * 3.0;
  EXPECT_TRUE(NearPlanes(tripled, Planes({{1, 0, 0, 2.0 / 3}, {-1, 0, 0, 7.0 / 3}, {0, 1, 0, -14.0 / 3}}), 1e-14))
      << tripled;
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// Four planes whose normals lie in one plane bound an endless tube and have no corner: the mean of no corners being
// undefined, the tube is scaled about the mean of its foot points, (0, 0, 0), (0, 0, 0), (0, 1, 0), (1, 0, 0).
TEST_F(ClipVolumeMappingTest, ScalingAVolumeWithoutCornersAboutItsFootPoints) {
  GClipVolume tube = BoxVolume(kUnitBox);
  tube.m_numPlanes = 4;
  const GClipVolume doubled = tube * 2.0;
  EXPECT_TRUE(SamePlanes(doubled, Planes({{0, 1, 0, 0.25}, {1, 0, 0, 0.25}, {0, -1, 0, 1.75}, {-1, 0, 0, 1.75}})))
      << doubled;
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// Four planes that have corners, the tetrahedron x, y, z >= 0, x + y + z <= 1, are scaled about the mean of its four
// corners, (1/4, 1/4, 1/4), not about the mean of their foot points (1/12, 1/12, 1/12) as a tube of four planes is.
TEST_F(ClipVolumeMappingTest, ScalingATetrahedronAboutItsCorners) {
  const double r = 1 / std::sqrt(3.0);
  const GClipVolume tetrahedron = Planes({{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {-r, -r, -r, r}});
  EXPECT_TRUE(NearBox(ClipVolumeRange(tetrahedron), GBox{{0, 0, 0}, {1, 1, 1}}, 1e-15));
  EXPECT_TRUE(NearBox(ClipVolumeRange(tetrahedron * 2.0), GBox{{-0.25, -0.25, -0.25}, {1.75, 1.75, 1.75}}, 1e-15))
      << ClipVolumeRange(tetrahedron * 2.0);
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

TEST_F(ClipVolumeMappingTest, ScalingRefusesAnEmptyCountAndWarnsOfANegativeFactor) {
  const GClipVolume none = {};
  EXPECT_TRUE(SamePlanes(none * 2.0, none));
  EXPECT_THAT(sink::Messages(), ElementsAre(kCountMessage));
  sink::Clear();
  // -1 turns every plane's distance from the centre around: y >= 0 becomes y >= 1, and the volume is empty.
  const GClipVolume inverted = BoxVolume(kUnitBox) * -1.0;
  EXPECT_THAT(sink::Messages(), ElementsAre(kNegativeMessage));
  EXPECT_TRUE(SamePlanes(
      inverted, Planes({{0, 1, 0, -1}, {1, 0, 0, -1}, {0, -1, 0, 0}, {-1, 0, 0, 0}, {0, 0, 1, -1}, {0, 0, -1, 0}})))
      << inverted;
}

// A box's volume scaled about its centre is the volume of the box scaled about its centre.
TEST_F(ClipVolumeMappingTest, ScalingABoxVolumeScalesTheBoxAboutItsCentre) {
  std::mt19937_64 engine(6402);
  for (int i = 0; i < 300; ++i) {
    const GBox box = BuildBox(random_geometry::Position(engine, 50), random_geometry::Position(engine, 50));
    const double s = random_geometry::Uniform(engine, 0.1, 5);
    GBox scaled;
    for (int axis = 0; axis < 3; ++axis) {
      const double centre = (box.m_low[axis] + box.m_high[axis]) / 2, half = (box.m_high[axis] - box.m_low[axis]) / 2;
      scaled.m_low[axis] = centre - s * half;
      scaled.m_high[axis] = centre + s * half;
    }
    const GClipVolume volume = BoxVolume(box) * s;
    EXPECT_TRUE(NearPlanes(volume, BoxVolume(scaled), 1e-12)) << i << " " << volume;
    EXPECT_TRUE(NearBox(ClipVolumeRange(volume), scaled, 1e-12)) << i;
  }
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// operator/ scales by the reciprocal, by 1e30 for a divisor of magnitude below DBL_EPSILON; operator/= puts
// DBL_EPSILON in place of such a divisor first. Each step a negative divisor passes reports its message.
TEST_F(ClipVolumeMappingTest, DivisionScalesByTheReciprocal) {
  const GClipVolume unit = BoxVolume(kUnitBox);
  struct Case {
    bool inPlace;
    double divisor, factor;
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {false, 2, 0.5, {}},
      {false, 0, 1e30, {kDivideMessage}},
      {false, 1e-17, 1e30, {kDivideMessage}},
      {false, -1e-17, 1e30, {kDivideMessage}},
      {false, -2, -0.5, {kDivideMessage, kNegativeMessage}},
      {true, 4, 0.25, {}},
      {true, 0, 4503599627370496.0, {kDivideInPlaceMessage}},
      {true, -1e-20, 4503599627370496.0, {kDivideInPlaceMessage}},
      {true, -2, -0.5, {kDivideInPlaceMessage, kDivideMessage, kNegativeMessage}},
  };
  for (const Case& c : cases) {
    GClipVolume divided = unit;
    if (c.inPlace)
      divided /= c.divisor;
    else
      divided = unit / c.divisor;
    EXPECT_THAT(sink::Messages(), ::testing::ElementsAreArray(c.messages)) << c.divisor;
    sink::Clear();
    EXPECT_TRUE(SamePlanes(divided, unit * c.factor)) << c.divisor;
    sink::Clear();
  }
}

}  // namespace
