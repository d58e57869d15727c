// GVector2d: elements, products, arithmetic, mappings, the null, equality and direction tests, and the signed angle.
#include <cmath>
#include <limits>
#include <random>

#include "support/canonical_values.h"
#include "support/kernel_test.h"
#include "support/mapped.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr const char* kNullUnitVector2d = "GUnitVector2d: tried to create a NULL unit vector";
constexpr double kPi = canon::kPi;

class Vector2dTest : public KernelTest {};

// GUnitVector2d shares GVector2d's element access and its message.
TEST_F(Vector2dTest, ElementAccess) {
  GVector2d v = {1, 2};
  const GVector2d& cv = v;
  EXPECT_EQ(cv[0] + cv[1], 3);
  EXPECT_THAT(sink::Messages(), IsEmpty());
  EXPECT_EQ(cv[2], 2);
  v[7] = 5;
  EXPECT_EQ(v.m_y, 5);
  GUnitVector2d u = {0.6, 0.8};
  const GUnitVector2d& cu = u;
  EXPECT_EQ(cu[9], 0.8);
  u[3] = 1;
  EXPECT_EQ(u.m_y, 1);
  EXPECT_EQ(u[0], 0.6);
  EXPECT_THAT(sink::Messages(), ElementsAre("GVector2d: index is out of range", "GVector2d: index is out of range",
                                            "GVector2d: index is out of range", "GVector2d: index is out of range"));
}

TEST_F(Vector2dTest, DotAndCrossProducts) {
  EXPECT_EQ((GVector2d{2, 3} % GVector2d{4, 5}), 23);
  EXPECT_EQ((GPosition2d{2, 3} % GVector2d{4, 5}), 23);
  EXPECT_EQ((GVector2d{2, 3} % GPosition2d{4, -5}), -7);
  EXPECT_EQ((GVector2d{1, 0} * GVector2d{0, 1}), 1);
  EXPECT_EQ((GVector2d{0, 1} * GVector2d{1, 0}), -1);
  EXPECT_EQ((GVector2d{2, 3} * GVector2d{4, 5}), -2);
  EXPECT_EQ((GVector2d{2, 3} * GVector2d{4, 6}), 0);  // parallel
}

TEST_F(Vector2dTest, InPlaceArithmetic) {
  GVector2d v = {1, 2};
  EXPECT_EQ(&(v += GVector2d{0.5, -3}), &v);
  EXPECT_TRUE(SameXy(v, GVector2d{1.5, -1}));
  EXPECT_EQ(&(v -= GVector2d{2, 2}), &v);
  EXPECT_TRUE(SameXy(v, GVector2d{-0.5, -3}));
  EXPECT_EQ(&(v *= -4), &v);
  EXPECT_TRUE(SameXy(v, GVector2d{2, 12}));
  EXPECT_EQ(v.GetLength(), std::sqrt(148.0));
  EXPECT_EQ((GVector2d{3, -4}).GetLength(), 5);
}

TEST_F(Vector2dTest, Division) {
  struct Case {
    GVector2d v;
    double d;
    GVector2d quotient;
    bool reported;
  };
  const Case cases[] = {
      {{1, 0}, 0.0, {1e30, -1e30}, true},       {{1, 2}, 1e-17, {1e30, 1e30}, true},
      {{-3, 2}, -1e-17, {-1e30, 1e30}, true},  // the dividend's signs decide, not the divisor's
      {{-0.0, -5}, 0.0, {-1e30, -1e30}, true},  {{1, 2}, canon::kEps, {1 / canon::kEps, 2 / canon::kEps}, false},
      {{1, 7}, 3.0, {1 / 3.0, 7 / 3.0}, false},  // divided, not multiplied by the reciprocal
  };
  for (const Case& c : cases) {
    sink::Clear();
    EXPECT_TRUE(SameXy(c.v / c.d, c.quotient)) << c.d;
    GVector2d inPlace = c.v;
    EXPECT_EQ(&(inPlace /= c.d), &inPlace);
    EXPECT_TRUE(SameXy(inPlace, c.quotient)) << c.d;
    EXPECT_EQ(sink::Count(), c.reported ? 2u : 0u) << c.d;
    if (c.reported) {
      EXPECT_EQ(sink::Messages()[0], "GVector2d: trying to divide by 0.0");
    }
  }
}

TEST_F(Vector2dTest, MatrixAndTransformationMappings) {
  const GVector2d v = {1, 2};
  EXPECT_TRUE(SameXy(v * canon::kDistinctMatrix2d, GVector2d{12, 17}));
  EXPECT_TRUE(SameXy(canon::kDistinctMatrix2d * v, GVector2d{8, 19}));
  EXPECT_TRUE(SameXy(Mapped(v, canon::kDistinctMatrix2d), GVector2d{12, 17}));
  const GTransf2d t = {canon::kDistinctMatrix2d, {0.5, -1}, 2.0, 0, 0, 0};
  EXPECT_TRUE(SameXy(v * t, GVector2d{24, 34}));  // no translation
  EXPECT_TRUE(SameXy(Mapped(v, t), GVector2d{24, 34}));
}

// The products with a matrix assert their result, which reports nothing in the plane: an invalid result comes back
// as it is, without a message.
TEST_F(Vector2dTest, MatrixProductsOfInvalidResults) {
  const GMatrix2d m = {{std::numeric_limits<double>::quiet_NaN(), 1e-320, 0, 1}};
  const GVector2d v = {1, 0};
  const GVector2d results[3] = {v * m, m * v, Mapped(v, m)};
  EXPECT_TRUE(std::isnan(results[0].m_x));
  EXPECT_EQ(results[0].m_y, 1e-320);
  EXPECT_TRUE(std::isnan(results[1].m_x));
  EXPECT_EQ(results[1].m_y, 0);
  EXPECT_TRUE(std::isnan(results[2].m_x));
  EXPECT_EQ(results[2].m_y, 1e-320);
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

TEST_F(Vector2dTest, IsNull) {
  EXPECT_EQ((GVector2d{1e-14, 0}).IsNull(), 1);
  EXPECT_EQ((GVector2d{0, -1.2e-14}).IsNull(), 0);
  EXPECT_EQ((GVector2d{1.1102230246251565e-14, 0}).IsNull(), 1);  // bound included
  EXPECT_EQ((GVector2d{1e-14, 1e-14}).IsNull(), 0);               // components pass, squared length does not
  EXPECT_EQ((GVector2d{0.375, 0.25}).IsNull(0.5), 1);
  EXPECT_EQ((GVector2d{0.5, 0.5}).IsNull(0.5), 0);
  EXPECT_EQ((GVector2d{0, -0.5}).IsNull(0.5), 1);
  EXPECT_EQ((GVector2d{std::nan(""), 0}).IsNull(1.0), 0);
}

// Both short: equal; one short: not; both long: within the distance tolerance and colinear.
TEST_F(Vector2dTest, IsEqual) {
  struct Case {
    GVector2d v, w;
    int equal;
  };
  const Case cases[] = {
      {{0, 0}, {1e-7, 0}, 1},     {{1e-7, 0}, {2e-6, 0}, 0}, {{2e-6, 0}, {1e-7, 0}, 0},
      {{1, 0}, {1 + 5e-7, 0}, 1}, {{1, 0}, {1, 1e-6}, 0},    {{1, 0}, {1 + 2e-6, 0}, 0},
      {{1, 0}, {1, 1e-11}, 1},    {{0, 1}, {-1e-11, 1}, 1},  // the cross product's sign does not matter
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.v.IsEqual(c.w), c.equal) << c.v.m_x << "," << c.v.m_y << " vs " << c.w.m_x << "," << c.w.m_y;
}

// Both directions are normalised first; the relative tolerance is strict.
TEST_F(Vector2dTest, ColinearAndOrthogonal) {
  EXPECT_EQ((GVector2d{2, 0}).IsColinear(GVector2d{-5, 0}), 1);
  EXPECT_EQ((GVector2d{2, 0}).IsColinear(GVector2d{5, 1e-9}), 0);
  EXPECT_EQ((GVector2d{2, 0}).IsColinear(GVector2d{5, 5e-11}), 1);
  EXPECT_EQ((GVector2d{2, 0}).IsOrthogonal(GVector2d{0, -3}), 1);
  EXPECT_EQ((GVector2d{2, 0}).IsOrthogonal(GVector2d{1e-9, 3}), 0);
  EXPECT_THAT(sink::Messages(), IsEmpty());
  // A null vector normalises to (0, 0), with the plane's message, and then passes both tests.
  EXPECT_EQ((GVector2d{0, 0}).IsColinear(GVector2d{0, 1}), 1);
  EXPECT_EQ((GVector2d{0, 1}).IsOrthogonal(GVector2d{0, 0}), 1);
  EXPECT_THAT(sink::Messages(), ElementsAre(kNullUnitVector2d, kNullUnitVector2d));
}

// The signed angle from a to b, counter-clockwise positive, in (-pi, pi]. Opposite vectors give pi, also where the
// cross product is -0.0 or so small a negative number that atan2 rounds to -pi.
TEST_F(Vector2dTest, GiveAngleIsSigned) {
  struct Case {
    GVector2d a, b;
    double angle;
  };
  const Case cases[] = {
      {{1, 0}, {0, 1}, kPi / 2}, {{0, 1}, {1, 0}, -kPi / 2}, {{1, 0}, {-1, 0}, kPi},      {{-1, 0}, {1, 0}, kPi},
      {{0, 1}, {0, -1}, kPi},    {{0, -2}, {0, 3}, kPi},     {{-1, 0}, {1, 1e-300}, kPi}, {{1, 1}, {-1, 1}, kPi / 2},
      {{2, 0}, {5, 0}, 0},       {{0, 0}, {1, 0}, 0},        {{1, 0}, {1e-15, 0}, 0},     {{1, 0}, {1, -1}, -kPi / 4},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(SameBits(GiveAngle(c.a, c.b), c.angle))
        << "(" << c.a.m_x << ", " << c.a.m_y << ") to (" << c.b.m_x << ", " << c.b.m_y << "): " << GiveAngle(c.a, c.b);
  }
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// Over a sample, the angle lies in (-pi, pi] and turning a by it gives the direction of b.
TEST_F(Vector2dTest, GiveAngleTurnsAOntoB) {
  std::mt19937_64 engine(2301);
  std::uniform_real_distribution<double> coordinate(-10, 10);
  for (int i = 0; i < 1000; ++i) {
    const GVector2d a = {coordinate(engine), coordinate(engine)};
    const GVector2d b =
        i % 10 == 0 ? GVector2d{-a.m_x * 3, -a.m_y * 3} : GVector2d{coordinate(engine), coordinate(engine)};
    const double angle = GiveAngle(a, b);
    EXPECT_GT(angle, -kPi) << i;
    EXPECT_LE(angle, kPi) << i;
    const double c = std::cos(angle), s = std::sin(angle);
    const GVector2d turned = {a.m_x * c - a.m_y * s, a.m_x * s + a.m_y * c};
    EXPECT_NEAR(turned * b, 0.0, 1e-12 * a.GetLength() * b.GetLength()) << i;
    EXPECT_GT(turned % b, 0.0) << i;
  }
}

}  // namespace
