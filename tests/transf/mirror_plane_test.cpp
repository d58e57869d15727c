// The mirror plane of a transformation's reflection.
#include <cmath>
#include <initializer_list>
#include <limits>
#include <random>

#include "support/canonical_values.h"
#include "support/kernel_test.h"
#include "support/random_geometry.h"

using ::testing::IsEmpty;

namespace {

constexpr GUnitVector kUntouchedNormal = {7, 8, 9};

struct Mirror {
  long result;
  GUnitVector normal;
  GVector translation;
};

Mirror MirrorOf(const GTransf& t) {
  Mirror m = {-1, kUntouchedNormal, {7, 8, 9}};
  m.result = GetMirrorPlaneNormal(t, m.normal, m.translation);
  return m;
}

class MirrorPlaneTest : public KernelTest {};

// A matrix that mirrors nothing: 2, the translation written, the normal left as it was.
TEST_F(MirrorPlaneTest, NoMirror) {
  for (const GTransf& t : {TranslateTransf({1, 2, 3}), ScaleTransf(4), canon::kIdentityTransf}) {
    const Mirror m = MirrorOf(t);
    EXPECT_EQ(m.result, 2);
    EXPECT_TRUE(SameXyz(m.normal, kUntouchedNormal));
    EXPECT_TRUE(SameXyz(m.translation, t.m_translation));
  }
  // m_hasReflection is not consulted.
  GTransf flagged = canon::kIdentityTransf;
  flagged.m_hasReflection = 1;
  EXPECT_EQ(MirrorOf(flagged).result, 2);
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// The normal comes from the first diagonal element that mirrors, taken positive.
TEST_F(MirrorPlaneTest, EachDiagonalElement) {
  struct Case {
    GUnitVector n, expected;
  };
  const Case cases[] = {
      {{0, 0, -1}, {0, 0, 1}},
      {{0, 0, 1}, {0, 0, 1}},
      {{-1, 0, 0}, {1, 0, 0}},
      {{-0.6, 0, 0.8}, {0.6, 0, -0.8}},
      {{0, 0.6, -0.8}, {0, 0.6, -0.8}},
      {{0, -0.8, 0.6}, {0, 0.8, -0.6}},
      {{0.36, -0.48, 0.8}, {0.36, -0.48, 0.8}},
  };
  for (const Case& c : cases) {
    const Mirror m = MirrorOf(ReflectTransf(c.n));
    EXPECT_EQ(m.result, 0) << c.n.m_x << " " << c.n.m_y << " " << c.n.m_z;
    EXPECT_TRUE(NearXyz(m.normal, c.expected, 1e-15)) << c.n.m_x << " " << c.n.m_y << " " << c.n.m_z;
    EXPECT_TRUE(SameXyz(m.translation, GVector{0, 0, 0}));
  }
  // The flag is not consulted here either: a mirror matrix without it.
  GTransf unflagged = ReflectTransf(canon::kUnitY);
  unflagged.m_hasReflection = 0;
  EXPECT_TRUE(NearXyz(MirrorOf(unflagged).normal, canon::kUnitY, 1e-15));
}

// A component counts when sqrt(|1 - M(i,i)| / 2) is strictly above the relative tolerance. M(0,0) = 1 - 2^-39 gives
// exactly 2^-20 for the first component.
TEST_F(MirrorPlaneTest, NegligibleComponentBound) {
  const double r = 0x1p-20;
  const GTransf t = BuildTransf({{1 - 0x1p-39, 0, 0, 0, 1, 0, 0, 0, 1}}, {0, 0, 0}, 1, 0, 1, 0);
  SetTolerances(r, 1e-6, 1e-3);
  EXPECT_EQ(MirrorOf(t).result, 2);
  SetTolerances(std::nextafter(r, 0.0), 1e-6, 1e-3);
  const Mirror m = MirrorOf(t);
  EXPECT_EQ(m.result, 0);
  EXPECT_TRUE(SameXyz(m.normal, canon::kUnitX));
}

// Over a sample of planes through a point p with normal n: the normal is n or -n, whichever has a positive first
// component, and the vector output is the translation 2 (p . n) n.
TEST_F(MirrorPlaneTest, ReflectionsThroughAPoint) {
  std::mt19937_64 engine(4504);
  for (int i = 0; i < 500; ++i) {
    GUnitVector n = random_geometry::Direction(engine);
    if (std::fabs(n.m_x) < 0.1) continue;  // far from the other branches, whose precision is not in question here
    const GPosition p = random_geometry::Position(engine, 10);
    const Mirror m = MirrorOf(ReflectTransf(n, p));
    EXPECT_EQ(m.result, 0) << i;
    if (n.m_x < 0) n = {-n.m_x, -n.m_y, -n.m_z};
    EXPECT_TRUE(NearXyz(m.normal, n, 1e-14)) << i;
    const double d = 2 * (p.m_x * n.m_x + p.m_y * n.m_y + p.m_z * n.m_z);
    EXPECT_TRUE(NearXyz(m.translation, GVector{d * n.m_x, d * n.m_y, d * n.m_z}, 1e-12)) << i;
  }
}

// A NaN on the diagonal is above no tolerance.
TEST_F(MirrorPlaneTest, NonFiniteDiagonal) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Mirror m = MirrorOf(BuildTransf({{nan, 0, 0, 0, nan, 0, 0, 0, nan}}, {1, 2, 3}, 1, 0, 1, 0));
  EXPECT_EQ(m.result, 2);
  EXPECT_TRUE(SameXyz(m.normal, kUntouchedNormal));
  EXPECT_TRUE(SameXyz(m.translation, GVector{1, 2, 3}));
}

}  // namespace
