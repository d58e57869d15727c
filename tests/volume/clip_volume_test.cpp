// GClipVolume: the normalisation, the box and point tests, the builders and null pointers.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <random>

#include "support/box_assertions.h"
#include "support/canonical_values.h"
#include "support/kernel_test.h"
#include "support/random_geometry.h"
#include "volume/clip_volume_ops.h"
#include "volume/clip_volume_values.h"

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using clip_values::BoxVolume;
using clip_values::Inside;
using clip_values::SamePlanes;

constexpr GBox kUnitBox = canon::kUnitBox;
constexpr double kEps = canon::kEps;
constexpr const char* kNullUnitVector = "GUnitVector: tried to create a NULL unit vector";

class ClipVolumeTest : public KernelTest {};

TEST_F(ClipVolumeTest, BoxVolumeHoldsTheSixFacesInOrder) {
  GBox box = {{1, 2, 3}, {4, 5, 6}};
  GClipVolume volume;
  std::memset(&volume, 0xAB, sizeof volume);
  EXPECT_EQ(ConvertGBoxToGClipVolume(&box, &volume), 0);
  const GClipVolume expected = {
      {{0, 1, 0, -2}, {1, 0, 0, -1}, {0, -1, 0, 5}, {-1, 0, 0, 4}, {0, 0, 1, -3}, {0, 0, -1, 6}}, 6};
  EXPECT_TRUE(SamePlanes(volume, expected));
  // The null box is not tested: its sentinel planes contain no point.
  EXPECT_EQ(Inside(BoxVolume(canon::kNullBox), GPosition{0, 0, 0}), 0);
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// The box tests pick one corner per plane: the one deepest outside for containment, deepest inside for meeting.
// The tolerance is the distance tolerance, strict: a corner at less than -tolerance fails.
TEST_F(ClipVolumeTest, BoxTestsAgainstTheUnitBoxVolume) {
  const GClipVolume unit = BoxVolume(kUnitBox);
  struct Case {
    GBox box;
    int contains, meets;
  };
  const Case cases[] = {
      {kUnitBox, 1, 1},
      {{{0.25, 0.25, 0.25}, {0.75, 0.75, 0.75}}, 1, 1},
      {{{0.5, 0.5, 0.5}, {2, 2, 2}}, 0, 1},
      {{{2, 2, 2}, {3, 3, 3}}, 0, 0},
      {{{-1, -1, -1}, {2, 2, 2}}, 0, 1},
      // The nearest corner within the tolerance outside a face: still contained; twice the tolerance: not.
      {{{-5e-7, 0, 0}, {1, 1, 1}}, 1, 1},
      {{{0, 0, 0}, {1, 1, 1 + 9e-7}}, 1, 1},
      {{{-2e-6, 0, 0}, {1, 1, 1}}, 0, 1},
      // Beyond a face: met while the farthest corner lies within the tolerance.
      {{{1 + 9e-7, 0, 0}, {2, 1, 1}}, 0, 1},
      {{{1 + 2e-6, 0, 0}, {2, 1, 1}}, 0, 0},
      {{{0, -3, 0}, {1, -2e-6, 1}}, 0, 0},
      // Exactly the tolerance outside the face x >= 0: the bound counts as inside.
      {{{-1e-6, 0, 0}, {1, 1, 1}}, 1, 1},
      {{{-2, 0, 0}, {-1e-6, 1, 1}}, 0, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(unit >> c.box, c.contains) << c.box;
    EXPECT_EQ(unit && c.box, c.meets) << c.box;
  }
  // The tolerance of the moment.
  SetTolerances(1e-10, 1e-3, 0.01);
  EXPECT_EQ(unit >> GBox({{-5e-4, 0, 0}, {1, 1, 1}}), 1);
  EXPECT_EQ(unit && GBox({{1 + 5e-4, 0, 0}, {2, 1, 1}}), 1);
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// The meeting test is conservative. The wedge y >= |x| and the box below its apex: each plane alone has the box's
// farthest corner on its boundary, so the box passes, though no point of it has y >= 0.
TEST_F(ClipVolumeTest, MeetingIsConservativeNearAnEdge) {
  const double r = 1 / std::sqrt(2.0);
  const double planes[] = {-r, r, 0, 0, r, r, 0, 0};
  const GClipVolume wedge = BuildClipVolume(2, planes);
  EXPECT_EQ(wedge && GBox({{-1, -2, 0}, {1, -0.5, 1}}), 1);
  EXPECT_EQ(wedge && GBox({{-1, -2, 0}, {-0.5, -0.5, 1}}), 0);
  EXPECT_EQ(wedge && GBox({{-1, 2, 0}, {1, 3, 1}}), 1);
}

TEST_F(ClipVolumeTest, PointsInsideOnTheBoundaryAndOutside) {
  const GClipVolume unit = BoxVolume(kUnitBox);
  struct Case {
    GPosition p;
    int inside;
  };
  const Case cases[] = {
      {{0.5, 0.5, 0.5}, 1},
      {{1, 0.5, 0.5}, 2},
      {{0, 0, 0}, 2},
      {{1.5, 0.5, 0.5}, 0},
      {{1 - 2e-6, 0.5, 0.5}, 1},
      {{1 - 9e-7, 0.5, 0.5}, 2},
      {{1 + 9e-7, 0.5, 0.5}, 2},  // just outside a face, within the tolerance: on the boundary
      {{1 + 2e-6, 0.5, 0.5}, 0},
      // Exactly the tolerance from the face x >= 0, outside and inside: on the boundary.
      {{-1e-6, 0.5, 0.5}, 2},
      {{1e-6, 0.5, 0.5}, 2},
      // On the boundary of the face x = 1 (slot 3), outside z <= 1 (slot 5): outside, though a plane set 2 first.
      {{1, 0.5, 3}, 0},
      {{-3, 0.5, 1}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Inside(unit, c.p), c.inside) << c.p.m_x << " " << c.p.m_y << " " << c.p.m_z;
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// The signed distance is u . (p + d u), evaluated in that order: for this plane and point it comes out just inside
// the tolerance, -9.99999999696e-07, where u . p + d gives -1.00000000014e-06, outside it.
TEST_F(ClipVolumeTest, SignedDistanceIsEvaluatedAsWritten) {
  const double plane[4] = {0.39016906532834233, 0.4650202388333281, 0.7946850180645173, -3.9783950025471295};
  const GPosition p = {3.5013412947718709, 3.3895849948928971, 1.3037282630832074};
  GClipVolume volume = {};
  std::memcpy(volume.m_planes[0], plane, sizeof plane);
  volume.m_numPlanes = 1;
  ASSERT_LE(std::fabs((plane[0] * plane[0] + plane[1] * plane[1]) + plane[2] * plane[2] - 1), kEps);
  EXPECT_LT(plane[0] * p.m_x + plane[1] * p.m_y + plane[2] * p.m_z + plane[3], -1e-6);
  EXPECT_EQ(Inside(volume, p), 2);
  // The box whose nearest corner, and the box whose farthest corner, is p.
  EXPECT_EQ(volume >> GBox({p, {p.m_x + 1, p.m_y + 1, p.m_z + 1}}), 1);
  EXPECT_EQ(volume && GBox({{p.m_x - 1, p.m_y - 1, p.m_z - 1}, p}), 1);
  EXPECT_EQ(volume && GBox({{p.m_x - 1, p.m_y - 1, p.m_z - 1}, {p.m_x, p.m_y, p.m_z - 1e-9}}), 0);
}

// No planes: all of space. Its range has no corner to bound.
TEST_F(ClipVolumeTest, VolumeWithoutPlanesIsAllOfSpace) {
  const GClipVolume all = {};
  for (const GBox& box : {kUnitBox, canon::kNullBox, canon::kInfiniteBox}) {
    EXPECT_EQ(all >> box, 1) << box;
    EXPECT_EQ(all && box, 1) << box;
  }
  EXPECT_EQ(Inside(all, GPosition{1e30, -7, 3}), 1);
  EXPECT_THAT(sink::Messages(), IsEmpty());
  EXPECT_TRUE(SameBox(ClipVolumeRange(all), canon::kNullBox));
  EXPECT_THAT(sink::Messages(), ElementsAre("GBox: can't build with 0 points"));
}

// The const operations normalise a copy: planes stored with any positive factor give the answers of unit normals,
// and the volume keeps its coefficients.
TEST_F(ClipVolumeTest, ConstOperationsNormaliseACopy) {
  const GClipVolume unit = BoxVolume(kUnitBox);
  GClipVolume scaled = unit;
  const double factors[] = {2, 3, 0.5, 10, 1e-3, 7e5};
  for (int k = 0; k < 6; ++k)
    for (double& c : scaled.m_planes[k]) c *= factors[k];
  const GClipVolume stored = scaled;
  const GBox boxes[] = {kUnitBox, {{0.5, 0.5, 0.5}, {2, 2, 2}}, {{2, 2, 2}, {3, 3, 3}}, {{-2e-6, 0, 0}, {1, 1, 1}}};
  for (const GBox& box : boxes) {
    EXPECT_EQ(scaled >> box, unit >> box) << box;
    EXPECT_EQ(scaled && box, unit && box) << box;
  }
  for (const GPosition& p : {GPosition{0.5, 0.5, 0.5}, GPosition{1 + 9e-7, 0.5, 0.5}, GPosition{1.5, 0.5, 0.5}})
    EXPECT_EQ(Inside(scaled, p), Inside(unit, p));
  EXPECT_TRUE(SamePlanes(scaled, stored));
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// A plane is divided by the length of its normal only when the squared length is off 1 by more than DBL_EPSILON.
TEST_F(ClipVolumeTest, NormalisationLeavesNearUnitNormalsAlone) {
  struct Case {
    double plane[4];
    double expected[4];
  };
  const Case cases[] = {
      {{3, 4, 0, 10}, {0.6, 0.8, 0, 2}},
      {{0, 0, -0.5, 1}, {0, 0, -1, 2}},
      // (1 - eps/2)^2 = 1 - eps: not off by more than DBL_EPSILON, left as it is.
      {{1 - kEps / 2, 0, 0, 5}, {1 - kEps / 2, 0, 0, 5}},
      // (1 - eps)^2 = 1 - 2 eps, whose root is 1 - eps: divided.
      {{1 - kEps, 0, 0, 5}, {1, 0, 0, 5 / (1 - kEps)}},
      {{1 + kEps, 0, 0, 5}, {1, 0, 0, 5 / (1 + kEps)}},
  };
  for (const Case& c : cases) {
    GClipVolume volume = {};
    std::memcpy(volume.m_planes[0], c.plane, sizeof c.plane);
    volume.m_numPlanes = 1;
    quenril::NormalizeClipPlanes(volume);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(SameBits(volume.m_planes[0][i], c.expected[i])) << c.plane[0] << " " << i;
    EXPECT_TRUE(SamePlanes(BuildClipVolume(1, c.plane), volume));
  }
  EXPECT_NE(5 / (1 - kEps), 5.0);
}

// The unused slots come out zero: the builder writes into storage filled with another pattern first.
TEST_F(ClipVolumeTest, BuildersZeroTheUnusedSlots) {
  const double coefficients[] = {2, 0, 0, -2, 0, 0, 1, 0};
  const GPosition points[] = {{1, 2, 3}, {0, 0, 5}};
  const GUnitVector normals[] = {canon::kUnitX, {0, 0, 2}};
  alignas(GClipVolume) unsigned char storage[sizeof(GClipVolume)];
  for (int form = 0; form < 2; ++form) {
    std::memset(storage, 0xAB, sizeof storage);
    const GClipVolume* volume = form == 0 ? new (storage) GClipVolume(BuildClipVolume(2, coefficients))
                                          : new (storage) GClipVolume(BuildClipVolume(2, points, normals));
    EXPECT_EQ(volume->m_numPlanes, 2) << form;
    for (int k = 2; k < 6; ++k) EXPECT_THAT(volume->m_planes[k], Each(0.0)) << form << " slot " << k;
  }
}

TEST_F(ClipVolumeTest, BuildFromCoefficientsNormalises) {
  const double coefficients[] = {2, 0, 0, -2, 0, 3, 4, 10};
  const GClipVolume volume = BuildClipVolume(2, coefficients);
  const GClipVolume expected = {{{1, 0, 0, -1}, {0, 0.6, 0.8, 2}}, 2};
  EXPECT_TRUE(SamePlanes(volume, expected));
  EXPECT_EQ(Inside(volume, GPosition{1, 0, 0}), 2);  // the plane x = 1
}

// A normal too long for its squared length (coefficients beyond about 1e154) normalises too: it was divided by an
// infinite length into the plane without a normal, which excludes nothing. Scaled by a power of two first, the
// planes below are those of the test above; the largest double's plane keeps its offset.
TEST_F(ClipVolumeTest, PlanesTooLongForTheirSquareStillNormalise) {
  const double k = std::ldexp(1.0, 1000);
  const double coefficients[] = {2 * k, 0, 0, -2 * k, 0, 3 * k, 4 * k, 10 * k, DBL_MAX, 0, 0, -DBL_MAX};
  const GClipVolume volume = BuildClipVolume(3, coefficients);
  const GClipVolume expected = {{{1, 0, 0, -1}, {0, 0.6, 0.8, 2}, {1, 0, 0, -1}}, 3};
  EXPECT_TRUE(SamePlanes(volume, expected));
  EXPECT_EQ(Inside(volume, GPosition{0, 0, 0}), 0);
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// The normals are used as they are, unit length or not; the offset is -(u . p).
TEST_F(ClipVolumeTest, BuildFromPointsAndNormalsTakesTheNormalsAsGiven) {
  const GPosition points[] = {{1, 2, 3}, {0, 0, 5}};
  const GUnitVector normals[] = {{0, 1, 0}, {0, 0, 2}};
  const GClipVolume expected = {{{0, 1, 0, -2}, {0, 0, 2, -10}}, 2};
  EXPECT_TRUE(SamePlanes(BuildClipVolume(2, points, normals), expected));
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

TEST_F(ClipVolumeTest, BuildersTakeAtMostSixPlanes) {
  double coefficients[28];
  GPosition points[7];
  GUnitVector normals[7];
  for (int k = 0; k < 7; ++k) {
    const double c[4] = {0, 0, 1, -double(k)};
    std::memcpy(coefficients + 4 * k, c, sizeof c);
    points[k] = {0, 0, double(k)};
    normals[k] = canon::kUnitZ;
  }
  const GClipVolume fromCoefficients = BuildClipVolume(7, coefficients);
  const GClipVolume fromPoints = BuildClipVolume(7, points, normals);
  EXPECT_THAT(sink::Messages(), ElementsAre("GClipVolume: can't build more than 6 planes",
                                            "GClipVolume: can't build more than 6 planes"));
  for (const GClipVolume* volume : {&fromCoefficients, &fromPoints}) {
    EXPECT_EQ(volume->m_numPlanes, 6);
    EXPECT_EQ(volume->m_planes[5][3], -5);
  }
  sink::Clear();
  EXPECT_EQ(BuildClipVolume(6, coefficients).m_numPlanes, 6);
  EXPECT_EQ(BuildClipVolume(0, nullptr).m_numPlanes, 0);
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// A caller can write any count into m_numPlanes. Every operation reads six planes at most (the sanitizer build
// catches a read past the slots), and answers as for the same six planes with the count 6; the two operations that
// check the count refuse it.
// A caller's null pointer is reported and refused with the documented fallback; nothing is read through it.
TEST_F(ClipVolumeTest, NullPointersAreRefused) {
  const GClipVolume unit = BoxVolume(kUnitBox);
  const GClipVolume none = {};
  GBox box = kUnitBox;
  GClipVolume volume = unit;
  EXPECT_EQ(ConvertGBoxToGClipVolume(nullptr, &volume), 2);
  EXPECT_TRUE(SamePlanes(volume, unit));
  EXPECT_EQ(ConvertGBoxToGClipVolume(&box, nullptr), 2);
  EXPECT_THAT(sink::Messages(),
              ElementsAre("ConvertGBoxToGClipVolume: NULL pointer", "ConvertGBoxToGClipVolume: NULL pointer"));
  sink::Clear();

  int inside = 7;
  long status = 0;
  IsPtInClipVolume(unit, GPosition{0.5, 0.5, 0.5}, nullptr, &status);
  EXPECT_EQ(status, 2);
  IsPtInClipVolume(unit, GPosition{0.5, 0.5, 0.5}, &inside, nullptr);
  EXPECT_EQ(inside, 7);
  EXPECT_THAT(sink::Messages(), ElementsAre("GClipVolume: NULL pointer", "GClipVolume: NULL pointer"));
  sink::Clear();

  const GPosition points[1] = {{0, 0, 0}};
  const GUnitVector normals[1] = {{1, 0, 0}};
  const GClipVolume built[] = {BuildClipVolume(3, nullptr), BuildClipVolume(1, nullptr, normals),
                               BuildClipVolume(1, points, nullptr)};
  for (const GClipVolume& b : built) EXPECT_TRUE(SamePlanes(b, none));
  EXPECT_THAT(sink::Messages(), ElementsAre("BuildClipVolume: NULL pointer", "BuildClipVolume: NULL pointer",
                                            "BuildClipVolume: NULL pointer"));
  sink::Clear();
  // No plane is read from a null array of no planes.
  EXPECT_TRUE(SamePlanes(BuildClipVolume(0, nullptr), none));
  EXPECT_TRUE(SamePlanes(BuildClipVolume(0, nullptr, nullptr), none));
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

TEST_F(ClipVolumeTest, CountAboveSixReadsOnlyTheSixSlots) {
  const GClipVolume six = BoxVolume(kUnitBox) * RotateTransf(0.3, BuildUnitVector(1, 2, 3), GPosition{0.5, 0, 0});
  GClipVolume many = six;
  many.m_numPlanes = 200;
  sink::Clear();

  const GBox boxes[] = {kUnitBox, {{0.4, 0.4, 0.4}, {0.6, 0.6, 0.6}}, {{5, 5, 5}, {6, 6, 6}}};
  for (const GBox& box : boxes) {
    EXPECT_EQ(many >> box, six >> box) << box;
    EXPECT_EQ(many && box, six && box) << box;
  }
  for (const GPosition& p : {GPosition{0.5, 0.5, 0.5}, GPosition{3, 0, 0}}) EXPECT_EQ(Inside(many, p), Inside(six, p));

  // The mappings map the six planes and keep the caller's count.
  const GTransf t = RotateTransf(1.1, canon::kUnitY, GPosition{1, 2, 3}) * ScaleTransf(2);
  const GVector v = {1, -2, 3};
  struct Mapping {
    GClipVolume many, six;
  };
  const Mapping mappings[] = {{many * canon::kDistinctMatrix, six * canon::kDistinctMatrix},
                              {canon::kDistinctMatrix * many, canon::kDistinctMatrix * six},
                              {many * t, six * t},
                              {many + v, six + v},
                              {many - v, six - v}};
  for (const Mapping& m : mappings) {
    EXPECT_EQ(m.many.m_numPlanes, 200);
    GClipVolume counted = m.many;
    counted.m_numPlanes = 6;
    EXPECT_TRUE(SamePlanes(counted, m.six));
  }
  GClipVolume normalized = many;
  quenril::NormalizeClipPlanes(normalized);
  EXPECT_TRUE(SamePlanes(normalized, many));
  EXPECT_THAT(sink::Messages(), IsEmpty());

  EXPECT_TRUE(SamePlanes(many * 2.0, many));
  EXPECT_THAT(sink::Messages(), ElementsAre("GClipVolume: can't multiple by scalar when count<=0 or > 6"));
  sink::Clear();
  EXPECT_TRUE(SameBox(ClipVolumeRange(many), canon::kNullBox));
  EXPECT_THAT(sink::Messages(), ElementsAre("GBox: can't build with ClipVolume number of planes > 6"));
  GPosition feet[6] = {}, corners[20];
  GUnitVector normals[6] = {};
  EXPECT_EQ(quenril::FindClipVolumeVertices(many, feet, normals, 1e-6, corners), 0u);
}

// A plane without a normal, (0, 0, 0, d), is not divided by zero. Its unit normal is the null unit vector (with its
// message), so every point lies at distance 0 from it: it excludes nothing, and what no other plane excludes lies
// on its boundary. No NaN enters the volume.
TEST_F(ClipVolumeTest, PlaneWithoutANormal) {
  GClipVolume open = BoxVolume(kUnitBox);
  open.m_numPlanes = 5;  // without z <= 1
  GClipVolume degenerate = open;
  const double zero[4] = {0, 0, 0, -3};
  std::memcpy(degenerate.m_planes[5], zero, sizeof zero);
  degenerate.m_numPlanes = 6;
  double coefficients[24];
  std::memcpy(coefficients, degenerate.m_planes, sizeof coefficients);
  EXPECT_TRUE(SamePlanes(BuildClipVolume(6, coefficients), degenerate));
  EXPECT_THAT(sink::Messages(), IsEmpty());

  // The message comes for each plane without a normal that a test reads: the box and the point beyond x = 1 are
  // ruled out by the fourth plane, before the test reaches the sixth.
  EXPECT_EQ(degenerate >> kUnitBox, 1);
  EXPECT_EQ(degenerate && GBox({{0, 0, 5}, {1, 1, 6}}), 1);
  EXPECT_EQ(Inside(degenerate, GPosition{0.5, 0.5, 0.5}), 2);
  EXPECT_EQ(Inside(degenerate, GPosition{0.5, 0.5, 50}), 2);
  EXPECT_THAT(sink::Messages(), ElementsAre(kNullUnitVector, kNullUnitVector, kNullUnitVector, kNullUnitVector));
  sink::Clear();
  EXPECT_EQ(degenerate && GBox({{2, 0, 0}, {3, 1, 1}}), 0);
  EXPECT_EQ(Inside(degenerate, GPosition{2, 0.5, 0.5}), 0);
  EXPECT_THAT(sink::Messages(), IsEmpty());

  // It meets no two other planes in a corner: the range is that of the open box, its bottom face.
  EXPECT_TRUE(SameBox(ClipVolumeRange(degenerate), GBox{{0, 0, 0}, {1, 1, 0}}));
  const GClipVolume mapped[] = {degenerate * canon::kDistinctMatrix,
                                canon::kDistinctMatrix * degenerate,
                                degenerate * RotateTransf(0.5, canon::kUnitX, GPosition{1, 2, 3}),
                                degenerate + GVector{1, 2, 3},
                                degenerate - GVector{1, 2, 3},
                                degenerate * 2.0,
                                degenerate / 0.0};
  for (const GClipVolume& m : mapped) {
    for (const auto& plane : m.m_planes)
      for (double c : plane) EXPECT_FALSE(std::isnan(c)) << m;
    EXPECT_THAT(m.m_planes[5], ElementsAre(0.0, 0.0, 0.0, ::testing::_)) << m;
  }
}

// The box tests against the eight corners one by one: containment is every corner inside every plane within the
// tolerance, meeting is some corner inside each plane. The same answers come from planes stored with other lengths
// (some or all of them normalised as the test goes), and from the forms that take planes normalised once.
TEST_F(ClipVolumeTest, BoxTestsAgreeWithAllEightCorners) {
  std::mt19937_64 engine(6201);
  int contained = 0, met = 0, missed = 0;
  for (int i = 0; i < 400; ++i) {
    const GClipVolume volume = clip_values::AroundBall(engine, 4 + i % 3, random_geometry::Position(engine, 5), 4);
    GClipVolume rescaled = volume;
    for (unsigned k = 0; k < volume.m_numPlanes; ++k)
      if (engine() % 2 == 0) {
        const double factor = random_geometry::Uniform(engine, 0.5, 3);
        for (double& c : rescaled.m_planes[k]) c *= factor;
      }
    quenril::UnitPlane normalized[6];
    const unsigned n = quenril::NormalizedPlanes(rescaled, normalized);
    for (int j = 0; j < 10; ++j) {
      const GPosition centre = random_geometry::Position(engine, 8);
      const GVector half = random_geometry::Vector(engine, 3);
      const GBox box = BuildBox(centre.m_x - half.m_x, centre.m_y - half.m_y, centre.m_z - half.m_z,
                                centre.m_x + half.m_x, centre.m_y + half.m_y, centre.m_z + half.m_z);
      GPosition corners[8];
      box.GiveCorners(corners);
      bool allInside = true, eachMet = true, borderline = false;
      for (unsigned k = 0; k < volume.m_numPlanes; ++k) {
        const double* plane = volume.m_planes[k];
        double lowest = 1e300, highest = -1e300;
        for (const GPosition& c : corners) {
          const double s = plane[0] * c.m_x + plane[1] * c.m_y + plane[2] * c.m_z + plane[3];
          lowest = std::min(lowest, s);
          highest = std::max(highest, s);
        }
        borderline = borderline || std::fabs(lowest + 1e-6) < 1e-9 || std::fabs(highest + 1e-6) < 1e-9;
        allInside = allInside && lowest >= -1e-6;
        eachMet = eachMet && highest >= -1e-6;
      }
      if (borderline) continue;
      EXPECT_EQ(volume >> box, allInside ? 1 : 0) << i << " " << volume << " " << box;
      EXPECT_EQ(volume && box, eachMet ? 1 : 0) << i << " " << volume << " " << box;
      EXPECT_EQ(rescaled >> box, allInside ? 1 : 0) << i << " " << rescaled << " " << box;
      EXPECT_EQ(rescaled && box, eachMet ? 1 : 0) << i << " " << rescaled << " " << box;
      EXPECT_EQ(quenril::ContainsBox(normalized, n, box, 1e-6), allInside) << i;
      EXPECT_EQ(quenril::MeetsBox(normalized, n, box, 1e-6), eachMet) << i;
      // The property of the pair: what the volume contains, it meets.
      if (volume >> box) {
        EXPECT_EQ(volume && box, 1) << i << " " << volume << " " << box;
      }
      (allInside ? contained : eachMet ? met : missed)++;
    }
  }
  EXPECT_GT(contained, 100);
  EXPECT_GT(met, 300);
  EXPECT_GT(missed, 300);
}

}  // namespace
