// The builders of GTransf2d.
#include <cmath>
#include <random>

#include "math/elementary.h"
#include "support/canonical_values.h"
#include "support/kernel_test.h"
#include "support/mapped.h"
#include "support/matrix_assertions.h"
#include "support/random_geometry.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr double kPi = canon::kPi;

class Transf2dBuildersTest : public KernelTest {};

// Every builder's fields; each flag argument of BuildTransf2d is stored as its low 8 bits.
TEST_F(Transf2dBuildersTest, Fields) {
  const GPosition2d p = {2, 1};
  const GUnitVector2d diagonal = BuildUnitVector2d(1, 1);
  struct Case {
    const char* name;
    GTransf2d built, expected;
  };
  const Case cases[] = {
      {"scale", ScaleTransf2d(-2), {canon::kIdentityMatrix2d, {0, 0}, -2, 0, 0, 0}},
      {"scale about p", ScaleTransf2d(3, p), {canon::kIdentityMatrix2d, {-4, -2}, 3, 0, 0, 0}},
      {"translate", TranslateTransf2d(GVector2d{1, -1}), {canon::kIdentityMatrix2d, {1, -1}, 1, 0, 0, 0}},
      {"rotate", RotateTransf2d(0.0), {canon::kIdentityMatrix2d, {0, 0}, 1, 1, 0, 0}},
      {"rotate by cosine", RotateTransf2d(0.0, 1.0), {canon::kQuarterTurn2d, {0, 0}, 1, 1, 0, 0}},
      {"rotate about p", RotateTransf2d(0.0, 1.0, p), {canon::kQuarterTurn2d, {3, -1}, 1, 1, 0, 0}},
      {"reflect", ReflectTransf2d(GUnitVector2d{1, 0}), {{{1, 0, 0, -1}}, {0, 0}, 1, 0, 1, 0}},
      {"reflect about p", ReflectTransf2d(GUnitVector2d{1, 0}, p), {{{1, 0, 0, -1}}, {0, 2}, 1, 0, 1, 0}},
      {"reflect diagonal", ReflectTransf2d(diagonal), {Reflection2d(diagonal), {0, 0}, 1, 0, 1, 0}},
      {"build",
       BuildTransf2d(canon::kDistinctMatrix2d, {1, 2}, 5, 256, 257, -1),
       {canon::kDistinctMatrix2d, {1, 2}, 5, 0, 1, 255}},
  };
  for (const Case& c : cases) EXPECT_TRUE(SameTransf2d(c.built, c.expected)) << c.name;
  EXPECT_TRUE(SameTransf2d(RotateTransf2d(0.5), RotateTransf2d(quenril::Cos(0.5), quenril::Sin(0.5))));
  EXPECT_TRUE(SameTransf2d(RotateTransf2d(0.5, p), RotateTransf2d(quenril::Cos(0.5), quenril::Sin(0.5), p)));
  EXPECT_THAT(sink::Messages(), IsEmpty());
  // The rotation's cosine and sine are normalised, after the message for an out-of-range pair.
  EXPECT_TRUE(
      SameMatrix2d(RotateTransf2d(3.0, 4.0).m_matrix, GMatrix2d{{0.6000000000000001, 0.8, -0.8, 0.6000000000000001}}));
  EXPECT_THAT(sink::Messages(), ElementsAre("GMatrix2d: abs(cosine or sine of angle) > 1.0"));
}

// RotateTransf2d(angle) maps (1, 0) to (cos, sin); the argument of ReflectTransf2d is the mirror line's direction;
// the builders about a point keep it fixed.
TEST_F(Transf2dBuildersTest, GeometricMeaning) {
  EXPECT_TRUE(NearXy(Mapped(GPosition2d{1, 0}, RotateTransf2d(0.3)), GPosition2d{std::cos(0.3), std::sin(0.3)}, 1e-16));
  EXPECT_TRUE(SameXy(Mapped(GPosition2d{3, 4}, ReflectTransf2d(GUnitVector2d{1, 0})), GPosition2d{3, -4}));
  EXPECT_TRUE(SameXy(Mapped(GPosition2d{3, 4}, ReflectTransf2d(GUnitVector2d{0, 1})), GPosition2d{-3, 4}));
  std::mt19937_64 engine(4401);
  for (int i = 0; i < 200; ++i) {
    const GPosition2d p = random_geometry::Position2d(engine, 10);
    const double angle = random_geometry::Uniform(engine, -kPi, kPi);
    const GUnitVector2d u = {std::cos(angle), std::sin(angle)};
    EXPECT_TRUE(NearXy(Mapped(p, RotateTransf2d(angle, p)), p, 1e-13)) << i;
    EXPECT_TRUE(NearXy(Mapped(p, ReflectTransf2d(u, p)), p, 1e-13)) << i;
    EXPECT_TRUE(NearXy(Mapped(p, ScaleTransf2d(angle, p)), p, 1e-13)) << i;
    // Points on the mirror line stay; the perpendicular flips.
    const GPosition2d onLine = p + GVector2d{3 * u.m_x, 3 * u.m_y};
    EXPECT_TRUE(NearXy(Mapped(onLine, ReflectTransf2d(u, p)), onLine, 1e-13)) << i;
    const GPosition2d off = p + GVector2d{-u.m_y, u.m_x};
    EXPECT_TRUE(NearXy(Mapped(off, ReflectTransf2d(u, p)), p + GVector2d{u.m_y, -u.m_x}, 1e-13)) << i;
  }
}

// The rows are the x axis as given and the y axis made orthogonal to it; the handedness follows the given y axis.
TEST_F(Transf2dBuildersTest, CoordinateTransf2d) {
  const GPosition2d origin = {1, 2};
  const GTransf2d rightHanded = CoordinateTransf2d(origin, GUnitVector2d{1, 0}, GUnitVector2d{0, 1});
  EXPECT_TRUE(SameTransf2d(rightHanded, GTransf2d{canon::kIdentityMatrix2d, {1, 2}, 1, 1, 0, 0}));
  const GTransf2d leftHanded = CoordinateTransf2d(origin, GUnitVector2d{1, 0}, GUnitVector2d{0, -1});
  EXPECT_TRUE(SameTransf2d(leftHanded, GTransf2d{{{1, 0, 0, -1}}, {1, 2}, 1, 0, 1, 0}));
  // A y axis at 45 degrees to x is made orthogonal; local (a, b) maps to origin + a x + b y'.
  const GUnitVector2d x = BuildUnitVector2d(3, 4);
  const GTransf2d tilted = CoordinateTransf2d(origin, x, BuildUnitVector2d(-1, 7));
  EXPECT_TRUE(NearMatrix2d(tilted.m_matrix, GMatrix2d{{0.6, 0.8, -0.8, 0.6}}, 1e-15));
  EXPECT_EQ(tilted.m_hasRotation, 1);
  EXPECT_TRUE(NearXy(Mapped(GPosition2d{5, 10}, tilted), GPosition2d{1 + 3 - 8, 2 + 4 + 6}, 1e-14));
  EXPECT_THAT(sink::Messages(), IsEmpty());
  // Parallel axes leave a null second row, after the message, and count as mirroring.
  const GTransf2d parallel = CoordinateTransf2d(origin, GUnitVector2d{0, 1}, GUnitVector2d{0, -1});
  EXPECT_TRUE(SameTransf2d(parallel, GTransf2d{{{0, 1, 0, 0}}, {1, 2}, 1, 0, 1, 0}));
  EXPECT_THAT(sink::Messages(), ElementsAre("GUnitVector2d: tried to create a NULL unit vector"));
}

}  // namespace
