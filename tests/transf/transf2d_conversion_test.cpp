// Convert2d and Convert3d of transformations between 3D and the plane.
#include <cmath>
#include <limits>
#include <random>

#include "support/canonical_values.h"
#include "support/kernel_test.h"
#include "support/mapped.h"
#include "support/matrix_assertions.h"
#include "support/random_geometry.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr const char* kRow01Message = "z coordinate of row 0 or row 1 > distanceTolerance";
constexpr const char* kRow2Message = "row 2 coordinates > distanceTolerance";
constexpr const char* kCornerMessage = "third coordinate in row 2 not 1.0";

// Not a builder's result: written into an output before a call, so that what the call leaves shows.
constexpr GTransf2d kSentinel = {{{-7, -7, -7, -7}}, {-7, -7}, -7, 7, 7, 7};

G4x4 Converted(const GTransf& t) {
  G4x4 g;
  g = t;
  return g;
}

class Transf2dConversionTest : public KernelTest {};

TEST_F(Transf2dConversionTest, DecomposesAPlanarSimilarity) {
  // A turn about z and a mirror in the xz plane, scaled by 2, moved by (3, 4, 5): the 2D part comes out.
  const GTransf t3 = RotateTransf(0.5, canon::kUnitZ) * ScaleTransf(2) * TranslateTransf(GVector{3, 4, 5});
  GTransf2d t = kSentinel;
  ASSERT_EQ(ConvertG4x4ToGTransf2d(Converted(t3), t), 0);
  EXPECT_TRUE(NearMatrix2d(t.m_matrix, Rotation2d(0.5), 1e-15));
  EXPECT_TRUE(SameXy(t.m_translation, GVector2d{3, 4}));
  EXPECT_NEAR(t.m_scaling, 2, 1e-15);
  EXPECT_EQ(t.m_hasRotation, 1);
  EXPECT_EQ(t.m_hasReflection, 0);
  EXPECT_EQ(t.m_hasShear, 0);
  GTransf2d mirror = kSentinel;
  ASSERT_EQ(ConvertG4x4ToGTransf2d(Converted(ReflectTransf(canon::kUnitY)), mirror), 0);
  EXPECT_TRUE(SameTransf2d(mirror, GTransf2d{{{1, 0, 0, -1}}, {0, 0}, 1, 0, 1, 0}));
  // The homogeneous weight is divided out.
  G4x4 weighted = Converted(ScaleTransf(3) * TranslateTransf(GVector{1, 2, 0}));
  for (double& e : weighted.m_matrix) e *= 2;
  GTransf2d unweighted = kSentinel;
  ASSERT_EQ(ConvertG4x4ToGTransf2d(weighted, unweighted), 0);
  EXPECT_TRUE(SameTransf2d(unweighted, GTransf2d{canon::kIdentityMatrix2d, {1, 2}, 3, 0, 0, 0}));
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// Nothing tests the z direction: its scale factor, and the elements 2, 6, 10 and 14, are not read.
TEST_F(Transf2dConversionTest, TheZDirectionIsNotLookedAt) {
  long status;
  G4x4 g;
  Scale4x4(2, 2, 7, g, &status);
  GTransf2d t = kSentinel;
  EXPECT_EQ(ConvertG4x4ToGTransf2d(g, t), 0);
  EXPECT_TRUE(SameTransf2d(t, GTransf2d{canon::kIdentityMatrix2d, {0, 0}, 2, 0, 0, 0}));
  for (int k : {2, 6, 10, 14}) g.m_matrix[k] = kNaN;
  t = kSentinel;
  EXPECT_EQ(ConvertG4x4ToGTransf2d(g, t), 0);
  EXPECT_TRUE(SameTransf2d(t, GTransf2d{canon::kIdentityMatrix2d, {0, 0}, 2, 0, 0, 0}));
}

// Refusals before the lengths are accepted leave the record untouched.
TEST_F(Transf2dConversionTest, RefusalsLeaveTheRecordUntouched) {
  const auto with = [](int k, double value) {
    G4x4 g = canon::kIdentity4x4;
    g.m_matrix[k] = value;
    return g;
  };
  long status;
  G4x4 unequal;
  Scale4x4(2, 3, 1, unequal, &status);
  G4x4 shortColumn = canon::kIdentity4x4;
  shortColumn.m_matrix[0] = 5e-11;
  shortColumn.m_matrix[5] = 5e-11;
  const G4x4 refused[] = {with(15, 5e-11), with(15, 0),    with(3, 2e-10), with(7, -2e-10),
                          with(11, 2e-10), with(3, kNaN),  unequal,        with(1, 0.5),
                          shortColumn,     with(15, kNaN), with(0, kNaN),  with(8, 1)};
  for (const G4x4& g : refused) {
    GTransf2d t = kSentinel;
    EXPECT_EQ(ConvertG4x4ToGTransf2d(g, t), 2);
    EXPECT_TRUE(SameTransf2d(t, kSentinel));
  }
  // On their bounds (the relative tolerance) the projective terms and the weight are accepted.
  for (const G4x4& g : {with(3, 1e-10), with(7, -1e-10), with(11, 1e-10), with(15, 1 + 1e-10)}) {
    GTransf2d t = kSentinel;
    EXPECT_EQ(ConvertG4x4ToGTransf2d(g, t), 0);
  }
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// Columns of equal length that are not orthogonal: one repair step does not make them so, the determinant stays off
// 1, and the refusal leaves the matrix, translation and scale written and the flags as they were.
TEST_F(Transf2dConversionTest, ADeterminantOff1IsRefusedAfterOneStep) {
  G4x4 g = canon::kIdentity4x4;
  g.m_matrix[1] = 0.6;  // columns (1, 0, 0) and (0.6, 0.8, 0)
  g.m_matrix[5] = 0.8;
  g.m_matrix[12] = 3;
  g.m_matrix[13] = 4;
  GTransf2d t = kSentinel;
  EXPECT_EQ(ConvertG4x4ToGTransf2d(g, t), 2);
  GMatrix2d stepped;
  long status;
  MakeOrthogonal(GMatrix2d{{1, 0.6, 0, 0.8}}, stepped, &status);
  EXPECT_TRUE(SameMatrix2d(t.m_matrix, stepped));
  EXPECT_TRUE(SameXy(t.m_translation, GVector2d{3, 4}));
  EXPECT_EQ(t.m_scaling, 1);
  EXPECT_EQ(t.m_hasRotation, 7);
  EXPECT_EQ(t.m_hasReflection, 7);
  EXPECT_EQ(t.m_hasShear, 7);
  // A slight drift is repaired by the one step and accepted.
  G4x4 drifted = Converted(RotateTransf(0.4, canon::kUnitZ));
  drifted.m_matrix[1] += 5e-10;
  t = kSentinel;
  EXPECT_EQ(ConvertG4x4ToGTransf2d(drifted, t), 0);
  EXPECT_EQ(t.m_matrix.IsEuclidean(), 1);
  EXPECT_EQ(t.m_hasShear, 0);
}

// The x-y part, with a message for each kind of coupling with z beyond the distance tolerance (strict); the result is
// built all the same.
TEST_F(Transf2dConversionTest, Convert2dReportsAndBuilds) {
  struct Case {
    int element;  // of the 3x3 matrix, set to value
    double value;
    const char* message;
  };
  const double beyond = std::nextafter(1e-06, 1.0);
  const Case cases[] = {
      {2, beyond, kRow01Message}, {5, -beyond, kRow01Message},    {6, beyond, kRow2Message},
      {7, -beyond, kRow2Message}, {8, 1 - 2e-06, kCornerMessage}, {8, -1, kCornerMessage},
      {2, 1e-06, nullptr},        {6, -1e-06, nullptr},           {8, 1 + 5e-07, nullptr},
  };
  for (const Case& c : cases) {
    sink::Clear();
    GTransf t3 = {canon::kIdentityMatrix, {1, 2, 5}, 3, 0, 0, 1};
    t3.m_matrix.m_matrix[c.element] = c.value;
    const GTransf2d t = t3.Convert2d();
    EXPECT_TRUE(SameTransf2d(t, GTransf2d{canon::kIdentityMatrix2d, {1, 2}, 3, 0, 0, 1})) << c.element;
    if (c.message) {
      EXPECT_THAT(sink::Messages(), ElementsAre(c.message)) << c.element;
    } else {
      EXPECT_THAT(sink::Messages(), IsEmpty()) << c.element;
    }
  }
}

TEST_F(Transf2dConversionTest, Convert2dRecomputesTheRotationAndReflectionFlags) {
  const double angle = 0.7;
  const GTransf2d turned = RotateTransf(angle, canon::kUnitZ).Convert2d();
  EXPECT_TRUE(NearMatrix2d(turned.m_matrix, RotateTransf2d(angle).m_matrix, 1e-16));
  EXPECT_EQ(turned.m_hasRotation, 1);
  EXPECT_EQ(turned.m_hasReflection, 0);
  EXPECT_THAT(sink::Messages(), IsEmpty());
  // Mirroring in z has no 2D part: the identity, neither flag, and the message for the corner element.
  const GTransf2d flat = ReflectTransf(canon::kUnitZ).Convert2d();
  EXPECT_TRUE(SameTransf2d(flat, canon::kIdentityTransf2d));
  EXPECT_THAT(sink::Messages(), ElementsAre(kCornerMessage));
  // A mirror in a vertical plane mirrors the plane; a singular matrix counts as mirroring; a tiny turn does not
  // rotate.
  EXPECT_EQ(ReflectTransf(canon::kUnitX).Convert2d().m_hasReflection, 1);
  const GTransf singular = {{{1, 2, 0, 2, 4, 0, 0, 0, 1}}, {0, 0, 0}, 1, 1, 0, 0};
  EXPECT_EQ(singular.Convert2d().m_hasReflection, 1);
  EXPECT_EQ(RotateTransf(1e-11, canon::kUnitZ).Convert2d().m_hasRotation, 0);
  EXPECT_EQ(BuildTransf(canon::kIdentityMatrix, {0, 0, 0}, 1, 1, 1, 0).Convert2d().m_hasRotation, 0);
  // A translation drops its z without a message.
  sink::Clear();
  EXPECT_TRUE(SameXy(TranslateTransf(GVector{1, 2, 5}).Convert2d().m_translation, GVector2d{1, 2}));
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

TEST_F(Transf2dConversionTest, Convert3dOverwritesEveryField) {
  GTransf t3 = {canon::kDistinctMatrix, {7, 7, 7}, 7, 7, 7, 7};
  t3.Convert3d(GTransf2d{canon::kDistinctMatrix2d, {1, 2}, 3, 1, 0, 1});
  const GTransf expected = {{{2, 3, 0, 5, 7, 0, 0, 0, 1}}, {1, 2, 0}, 3, 1, 0, 1};
  EXPECT_TRUE(SameTransf(t3, expected));
}

// A 2D transformation lifted to 3D maps every position and vector at z = 0 as the 2D one does, and stays there;
// brought back, it gives the matrix, translation, scale and shear flag that went in, to the bit.
TEST_F(Transf2dConversionTest, LiftingAndBringingBackProperties) {
  std::mt19937_64 engine(4501);
  for (int i = 0; i < 500; ++i) {
    GTransf2d t = random_geometry::RigidMotionWithScale2d(engine, i % 2 == 0);
    if (i % 5 == 0) {  // any matrix at all, sheared
      for (double& e : t.m_matrix.m_matrix) e = random_geometry::Uniform(engine, -3, 3);
      t.m_hasShear = 1;
    }
    GTransf lifted;
    lifted.Convert3d(t);
    const GPosition2d p = random_geometry::Position2d(engine, 10);
    GPosition p3;
    p3.Convert3d(p);
    const GPosition mapped = Mapped(p3, lifted);
    EXPECT_TRUE(SameXy(mapped, Mapped(p, t))) << i;
    EXPECT_EQ(mapped.m_z, 0) << i;
    GVector v3;
    v3.Convert3d(GVector2d{p.m_x, p.m_y});
    EXPECT_TRUE(SameXy(v3 * lifted, GVector2d{p.m_x, p.m_y} * t)) << i;

    const GTransf2d back = lifted.Convert2d();
    EXPECT_TRUE(SameMatrix2d(back.m_matrix, t.m_matrix)) << i;
    EXPECT_TRUE(SameXy(back.m_translation, t.m_translation)) << i;
    EXPECT_TRUE(SameBits(back.m_scaling, t.m_scaling)) << i;
    EXPECT_EQ(back.m_hasShear, t.m_hasShear) << i;
    long status = 0;
    EXPECT_EQ(back.m_hasRotation, std::fabs(GiveRotAngle(back, &status)) > 1e-10 ? 1 : 0) << i;
    EXPECT_EQ(back.m_hasReflection, GetDeterminant(back.m_matrix) > 0 ? 0 : 1) << i;
  }
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

}  // namespace
