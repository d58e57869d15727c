// Frames: the coordinate transformations from axes and the transformation from one frame to another.
#include <cmath>
#include <initializer_list>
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

constexpr const char* kNullUnitVector = "GUnitVector: tried to create a NULL unit vector";
constexpr const char* kNotAUnitVector = "Not a unit vector.";
constexpr const char* kNotOrthogonal = "Vectors are not orthogonal";
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// A relative tolerance that is a power of two, so that the bounds are hit exactly: (1 + r)^2 rounds to 1 + 2 r.
constexpr double kBinaryTolerance = 0x1p-34;

// origin + a x + b y + c z.
GPosition InFrame(const GPosition& origin, const GVector& x, const GVector& y, const GVector& z, double a, double b,
                  double c) {
  return {origin.m_x + a * x.m_x + b * y.m_x + c * z.m_x, origin.m_y + a * x.m_y + b * y.m_y + c * z.m_y,
          origin.m_z + a * x.m_z + b * y.m_z + c * z.m_z};
}

GUnitVector CrossOf(const GUnitVector& a, const GUnitVector& b) {
  return BuildUnitVector(a.m_y * b.m_z - a.m_z * b.m_y, a.m_z * b.m_x - a.m_x * b.m_z, a.m_x * b.m_y - a.m_y * b.m_x);
}

struct Frame {
  GPosition origin;
  GUnitVector x, y;
};

// A right-handed frame at a random place: a random x axis and a perpendicular y axis at a random angle about it.
Frame RandomFrame(std::mt19937_64& engine) {
  const GUnitVector x = random_geometry::Direction(engine);
  const GUnitVector y = GetPerpVector(x) * Rotation(random_geometry::Uniform(engine, -3.2, 3.2), x);
  return {random_geometry::Position(engine, 50), x, y};
}

// A record that no operation produces, to tell whether a result was written.
constexpr GTransf kUntouched = {{{7, 7, 7, 7, 7, 7, 7, 7, 7}}, {7, 7, 7}, 7, 7, 7, 7};

class FramesTest : public KernelTest {};

TEST_F(FramesTest, CoordinateTransfFromTwoAxes) {
  const GPosition o = {1, 2, 3};
  EXPECT_TRUE(SameTransf(CoordinateTransf(o, canon::kUnitX, canon::kUnitY),
                         GTransf{canon::kIdentityMatrix, {1, 2, 3}, 1, 1, 0, 0}));
  // The y axis is made perpendicular to x; the frame is right-handed.
  const GTransf skewed = CoordinateTransf(o, canon::kUnitX, BuildUnitVector(1, 1, 0));
  EXPECT_TRUE(NearMatrix(skewed.m_matrix, canon::kIdentityMatrix, 1e-15));
  const GTransf yz = CoordinateTransf(o, canon::kUnitY, canon::kUnitZ);
  EXPECT_TRUE(SameMatrix(yz.m_matrix, GMatrix{{0, 1, 0, 0, 0, 1, 1, 0, 0}}));
  // The x axis is taken as stored, not normalised.
  EXPECT_TRUE(SameMatrix(CoordinateTransf(o, GUnitVector{2, 0, 0}, canon::kUnitY).m_matrix,
                         GMatrix{{2, 0, 0, 0, 1, 0, 0, 0, 1}}));
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// Parallel axes are not tested: y' and then z normalise from zero, each with its message, and rows 1 and 2 are zero.
TEST_F(FramesTest, CoordinateTransfFromParallelAxes) {
  for (const GUnitVector& y : {canon::kUnitX, GUnitVector{-1, 0, 0}}) {
    sink::Clear();
    EXPECT_TRUE(SameTransf(CoordinateTransf({1, 2, 3}, canon::kUnitX, y),
                           GTransf{{{1, 0, 0, 0, 0, 0, 0, 0, 0}}, {1, 2, 3}, 1, 1, 0, 0}));
    EXPECT_THAT(sink::Messages(), ElementsAre(kNullUnitVector, kNullUnitVector));
  }
}

// Local (a, b, c) maps to origin + a x + b y' + c z: row 0 is x, row 1 the part of y perpendicular to x, row 2 their
// cross product, and the frame is orthonormal and right-handed.
TEST_F(FramesTest, CoordinateTransfMapsLocalCoordinates) {
  std::mt19937_64 engine(4501);
  for (int i = 0; i < 500; ++i) {
    const GPosition origin = random_geometry::Position(engine, 50);
    const GUnitVector x = random_geometry::Direction(engine);
    GUnitVector y = random_geometry::Direction(engine);
    const GTransf t = CoordinateTransf(origin, x, y);
    const GVector rows[3] = {t.m_matrix[0], t.m_matrix[1], t.m_matrix[2]};
    EXPECT_TRUE(SameXyz(rows[0], x)) << i;
    EXPECT_TRUE(SameXyz(t.m_translation, origin)) << i;
    EXPECT_EQ(t.m_scaling, 1) << i;
    EXPECT_EQ(t.m_matrix.IsEuclidean(), 1) << i;
    EXPECT_NEAR(GetDeterminant(t.m_matrix), 1, 1e-14) << i;
    EXPECT_GT(rows[1].m_x * y.m_x + rows[1].m_y * y.m_y + rows[1].m_z * y.m_z, 0) << i;
    EXPECT_EQ(CrossOf(x, y).IsColinear(rows[2]), 1) << i;  // z is perpendicular to x and to y
    const double a = random_geometry::Uniform(engine, -9, 9), b = random_geometry::Uniform(engine, -9, 9),
                 c = random_geometry::Uniform(engine, -9, 9);
    EXPECT_TRUE(NearXyz(Mapped(GPosition{a, b, c}, t), InFrame(origin, rows[0], rows[1], rows[2], a, b, c), 1e-12))
        << i;
  }
}

TEST_F(FramesTest, CoordinateTransfFromZ) {
  const GPosition o = {1, 2, 3};
  const GTransf framed = {canon::kIdentityMatrix, {1, 2, 3}, 1, 1, 0, 0};
  EXPECT_TRUE(SameTransf(CoordinateTransf(o, canon::kUnitZ), framed));
  EXPECT_TRUE(SameTransf(CoordinateTransf(o, GUnitVector{0, 0, 5}), framed));  // normalised first
  // Only +z takes the identity frame; -z goes through GetPerpVector: x = (1, 0, 0), y = z x x = (0, -1, 0).
  EXPECT_TRUE(SameTransf(CoordinateTransf(o, GUnitVector{0, 0, -1}),
                         GTransf{{{1, 0, 0, 0, -1, 0, 0, 0, -1}}, {1, 2, 3}, 1, 1, 0, 0}));
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// The identity frame is taken when |z.z - 1| is strictly below DBL_EPSILON. 1 - eps is not, and stays a unit
// length, so the frame is built through GetPerpVector from it.
TEST_F(FramesTest, CoordinateTransfFromZShortcutBound) {
  const double eps = canon::kEps;
  EXPECT_TRUE(SameMatrix(CoordinateTransf({0, 0, 0}, GUnitVector{0, 0, 1 - eps / 2}).m_matrix, canon::kIdentityMatrix));
  // A direction off z by 1e-9 is a unit vector with z.z = 1 and takes the identity frame, not its own.
  EXPECT_TRUE(SameMatrix(CoordinateTransf({0, 0, 0}, GUnitVector{1e-9, 0, 1}).m_matrix, canon::kIdentityMatrix));
  EXPECT_TRUE(SameMatrix(CoordinateTransf({0, 0, 0}, GUnitVector{0, 0, 1 - eps}).m_matrix,
                         GMatrix{{1, 0, 0, 0, 1 - eps, 0, 0, 0, 1 - eps}}));
}

// The third row is the z axis, the first GetPerpVector of it, and the frame is orthonormal and right-handed.
TEST_F(FramesTest, CoordinateTransfFromZProperty) {
  std::mt19937_64 engine(4502);
  for (int i = 0; i < 500; ++i) {
    const GUnitVector drawn = random_geometry::Direction(engine);
    const GUnitVector longer = {3 * drawn.m_x, 3 * drawn.m_y, 3 * drawn.m_z};
    const GUnitVector z = BuildUnitVector(longer.m_x, longer.m_y, longer.m_z);
    const GTransf t = CoordinateTransf({1, 2, 3}, longer);
    EXPECT_TRUE(SameXyz(t.m_matrix[0], GetPerpVector(z))) << i;
    EXPECT_TRUE(NearXyz(t.m_matrix[2], z, 1e-15)) << i;
    EXPECT_EQ(t.m_matrix.IsEuclidean(), 1) << i;
    EXPECT_NEAR(GetDeterminant(t.m_matrix), 1, 1e-14) << i;
    EXPECT_TRUE(SameXyz(t.m_translation, GPosition{1, 2, 3})) << i;
  }
}

// Each position with coordinates (a, b, c) in the old frame goes to the position with the same coordinates in the
// new frame.
TEST_F(FramesTest, OldToNewTransfCarriesTheFrame) {
  std::mt19937_64 engine(4503);
  for (int i = 0; i < 500; ++i) {
    const Frame from = RandomFrame(engine), to = RandomFrame(engine);
    GTransf t = kUntouched;
    long status = 7;
    OldToNewTransf(from.origin, from.x, from.y, to.origin, to.x, to.y, t, &status);
    ASSERT_EQ(status, 0) << i;
    EXPECT_EQ(t.m_scaling, 1) << i;
    EXPECT_EQ(t.m_hasRotation, 1) << i;
    EXPECT_EQ(t.m_hasReflection, 0) << i;
    EXPECT_EQ(t.m_hasShear, 0) << i;
    const GUnitVector fromZ = CrossOf(from.x, from.y), toZ = CrossOf(to.x, to.y);
    for (int k = 0; k < 4; ++k) {
      const double a = random_geometry::Uniform(engine, -9, 9), b = random_geometry::Uniform(engine, -9, 9),
                   c = random_geometry::Uniform(engine, -9, 9);
      EXPECT_TRUE(NearXyz(Mapped(InFrame(from.origin, from.x, from.y, fromZ, a, b, c), t),
                          InFrame(to.origin, to.x, to.y, toZ, a, b, c), 1e-12))
          << i;
    }
  }
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

TEST_F(FramesTest, OldToNewTransfBetweenAxisFrames) {
  GTransf t = kUntouched;
  long status = 7;
  OldToNewTransf({1, 2, 3}, canon::kUnitX, canon::kUnitY, {1, 2, 3}, canon::kUnitX, canon::kUnitY, t, &status);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(SameTransf(t, GTransf{canon::kIdentityMatrix, {0, 0, 0}, 1, 1, 0, 0}));
  // From the world frame to the frame at (5, 0, 0) turned a quarter about z: the old x axis becomes the new y.
  OldToNewTransf({0, 0, 0}, canon::kUnitX, canon::kUnitY, {5, 0, 0}, canon::kUnitY, GUnitVector{-1, 0, 0}, t, &status);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(SameTransf(t, GTransf{canon::kQuarterTurnZ, {5, 0, 0}, 1, 1, 0, 0}));
}

// Each axis is tested for |x^2 + y^2 + z^2 - 1| <= 2 r in the order old x, old y, new x, new y; the first failure
// is reported once, gives status 2 and leaves the result alone.
TEST_F(FramesTest, OldToNewTransfRefusesANonUnitAxis) {
  const GUnitVector bad[] = {{std::sqrt(1 + 3e-10), 0, 0}, {0, 0, 0}, {kNaN, 0, 0}, {0.6, 0.8, 1}};
  for (int which = 0; which < 4; ++which) {
    for (const GUnitVector& axis : bad) {
      GUnitVector axes[4] = {canon::kUnitX, canon::kUnitY, canon::kUnitX, canon::kUnitY};
      axes[which] = axis;
      sink::Clear();
      GTransf t = kUntouched;
      long status = 7;
      OldToNewTransf({0, 0, 0}, axes[0], axes[1], {1, 1, 1}, axes[2], axes[3], t, &status);
      EXPECT_EQ(status, 2) << which << " " << axis.m_x;
      EXPECT_TRUE(SameTransf(t, kUntouched)) << which << " " << axis.m_x;
      EXPECT_THAT(sink::Messages(), ElementsAre(kNotAUnitVector)) << which << " " << axis.m_x;
    }
  }
  // Several bad axes, and a non-orthogonal pair besides: one message, the first test's.
  GTransf t = kUntouched;
  long status = 7;
  sink::Clear();
  OldToNewTransf({0, 0, 0}, bad[0], bad[0], {0, 0, 0}, bad[1], canon::kUnitY, t, &status);
  EXPECT_EQ(status, 2);
  EXPECT_THAT(sink::Messages(), ElementsAre(kNotAUnitVector));
}

// The bound 2 r counts as a unit length.
TEST_F(FramesTest, OldToNewTransfUnitLengthBound) {
  struct Case {
    GUnitVector axis;
    long status;
  };
  GTransf t;
  long status = 7;
  // 1 + 1.5e-10 passes with the default tolerance 1e-10.
  OldToNewTransf({0, 0, 0}, {0, std::sqrt(1 + 1.5e-10), 0}, canon::kUnitZ, {0, 0, 0}, canon::kUnitX, canon::kUnitY, t,
                 &status);
  EXPECT_EQ(status, 0);
  SetTolerances(kBinaryTolerance, 1e-6, 1e-3);
  const double onTheBound = 1 + kBinaryTolerance;  // squared: 1 + 2 r exactly
  for (const Case& c :
       {Case{{onTheBound, 0, 0}, 0}, Case{{std::nextafter(onTheBound, 2.0), 0, 0}, 2},
        Case{{1 - kBinaryTolerance, 0, 0}, 0}, Case{{std::nextafter(1 - kBinaryTolerance, 0.0), 0, 0}, 2}}) {
    sink::Clear();
    OldToNewTransf({0, 0, 0}, canon::kUnitY, canon::kUnitZ, {0, 0, 0}, c.axis, canon::kUnitY, t, &status);
    EXPECT_EQ(status, c.status) << c.axis.m_x;
    EXPECT_EQ(sink::Count(), c.status == 2 ? 1u : 0u) << c.axis.m_x;
  }
}

// Then old x against old y and new x against new y by GUnitVector::IsOrthogonal (strictly below r).
TEST_F(FramesTest, OldToNewTransfRefusesNonOrthogonalAxes) {
  SetTolerances(kBinaryTolerance, 1e-6, 1e-3);
  const double r = kBinaryTolerance;
  const GUnitVector leaning = {r, 1, 0}, justOrthogonal = {std::nextafter(r, 0.0), 1, 0};
  struct Case {
    GUnitVector oldY, newY;
    long status;
  };
  for (const Case& c : {Case{leaning, canon::kUnitY, 2}, Case{canon::kUnitY, leaning, 2}, Case{leaning, leaning, 2},
                        Case{justOrthogonal, justOrthogonal, 0}}) {
    sink::Clear();
    GTransf t = kUntouched;
    long status = 7;
    OldToNewTransf({0, 0, 0}, canon::kUnitX, c.oldY, {0, 0, 0}, canon::kUnitX, c.newY, t, &status);
    EXPECT_EQ(status, c.status) << c.oldY.m_x << " " << c.newY.m_x;
    if (c.status == 2) {
      EXPECT_THAT(sink::Messages(), ElementsAre(kNotOrthogonal));
      EXPECT_TRUE(SameTransf(t, kUntouched));
    } else {
      EXPECT_THAT(sink::Messages(), IsEmpty());
      EXPECT_EQ(t.m_hasRotation, 1);
    }
  }
}

// Origins are not tested: a NaN or an infinite origin goes into the translation.
TEST_F(FramesTest, NonFiniteOrigins) {
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_TRUE(SameXyz(CoordinateTransf({kNaN, inf, 1e308}, canon::kUnitZ).m_translation, GVector{kNaN, inf, 1e308}));
  GTransf t = kUntouched;
  long status = 7;
  OldToNewTransf({0, 0, 0}, canon::kUnitX, canon::kUnitY, {kNaN, inf, 0}, canon::kUnitX, canon::kUnitY, t, &status);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(SameXyz(t.m_translation, GVector{kNaN, inf, 0}));
  EXPECT_TRUE(SameMatrix(t.m_matrix, canon::kIdentityMatrix));
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

}  // namespace
