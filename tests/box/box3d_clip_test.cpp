// GBox::ClipWPlane: the part of a box on the positive side of a plane.
#include <cmath>
#include <random>

#include "support/box_assertions.h"
#include "support/canonical_values.h"
#include "support/kernel_test.h"
#include "support/random_geometry.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr GBox kUnitBox = canon::kUnitBox;
constexpr GBox kNullBox = canon::kNullBox;

class BoxClipTest : public KernelTest {};

// The box keeps the side where n . x + d > 0, n the normalised (a, b, c); d is not divided by |(a, b, c)|.
TEST_F(BoxClipTest, AxisPlanes) {
  struct Case {
    double a, b, c, d;
    int result;
    GBox expected;
  };
  const Case cases[] = {
      {1, 0, 0, -0.5, 1, {{0.5, 0, 0}, {1, 1, 1}}},
      {2, 0, 0, -0.5, 1, {{0.5, 0, 0}, {1, 1, 1}}},
      {-1, 0, 0, 0.25, 1, {{0, 0, 0}, {0.25, 1, 1}}},
      {0, 0, 3, -0.75, 1, {{0, 0, 0.75}, {1, 1, 1}}},
      {0, -1, 0, 0.5, 1, {{0, 0, 0}, {1, 0.5, 1}}},
      {1, 0, 0, -2, 0, kNullBox},
      {1, 0, 0, 2, 1, kUnitBox},
      {1, 0, 0, 0, 1, kUnitBox},   // a face in the plane, the rest on the positive side
      {1, 0, 0, -1, 0, kNullBox},  // only a face in the plane: nothing strictly positive
  };
  for (const Case& c : cases) {
    GBox box = kUnitBox;
    EXPECT_EQ(box.ClipWPlane(c.a, c.b, c.c, c.d), c.result) << c.a << " " << c.b << " " << c.c << " " << c.d;
    EXPECT_TRUE(SameBox(box, c.expected)) << c.a << " " << c.b << " " << c.c << " " << c.d;
  }
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// Only (1, 1, 1) lies on the positive side of n . x = 1.5, n = (1, 1, 1) / sqrt(3); its three edges cross the plane
// 1.5 sqrt(3) - 2 from the low side.
TEST_F(BoxClipTest, ObliquePlaneCutsOffACorner) {
  GBox box = kUnitBox;
  EXPECT_EQ(box.ClipWPlane(1, 1, 1, -1.5), 1);
  const double cut = 1.5 * std::sqrt(3.0) - 2;
  EXPECT_TRUE(NearBox(box, GBox{{cut, cut, cut}, {1, 1, 1}}, 1e-15)) << box;
}

// A flat box in the plane has no corner strictly on the positive side.
TEST_F(BoxClipTest, FlatBoxInThePlaneBecomesNull) {
  GBox flat = {{0, 0, 0}, {1, 1, 0}};
  EXPECT_EQ(flat.ClipWPlane(0, 0, 1, 0), 0);
  EXPECT_TRUE(SameBox(flat, kNullBox));
}

// The normal cannot be normalised: BuildUnitVector reports and gives (0, 0, 0), every signed distance is 0.
TEST_F(BoxClipTest, ZeroNormalNullsTheBox) {
  GBox box = kUnitBox;
  EXPECT_EQ(box.ClipWPlane(0, 0, 0, 5), 0);
  EXPECT_TRUE(SameBox(box, kNullBox));
  EXPECT_THAT(sink::Messages(), ElementsAre("GUnitVector: tried to create a NULL unit vector"));
}

// A null box is returned as it is, not made canonical, before the normal is even formed.
TEST_F(BoxClipTest, NullBoxIsLeftAlone) {
  for (const GBox& null : {kNullBox, canon::kInvertedBox}) {
    GBox box = null;
    EXPECT_EQ(box.ClipWPlane(1, 0, 0, 0), 0);
    EXPECT_TRUE(SameBox(box, null));
    EXPECT_EQ(box.ClipWPlane(0, 0, 0, 0), 0);
    EXPECT_TRUE(SameBox(box, null));
  }
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// A corner on the negative side within half the distance tolerance (strict) of the plane is kept with the rest.
TEST_F(BoxClipTest, CornersWithinHalfTheToleranceAreKept) {
  GBox box = kUnitBox;
  EXPECT_EQ(box.ClipWPlane(1, 0, 0, -4e-07), 1);
  EXPECT_TRUE(SameBox(box, kUnitBox));
  box = kUnitBox;
  EXPECT_EQ(box.ClipWPlane(1, 0, 0, -6e-07), 1);
  EXPECT_TRUE(SameBox(box, GBox{{1 - (1 - 6e-07), 0, 0}, {1, 1, 1}}));
  // Half the current tolerance: with 1e-05, 6e-07 is well inside.
  SetTolerances(1e-10, 1e-05, 0.001);
  box = kUnitBox;
  EXPECT_EQ(box.ClipWPlane(1, 0, 0, -6e-07), 1);
  EXPECT_TRUE(SameBox(box, kUnitBox));
}

// The result of a clip is 1 exactly when some corner lies strictly on the positive side. The clipped box never grows
// (it lies in the box it came from), it keeps every corner on the positive side and every sampled point of the box
// there, and with no corner on the negative side it is the box itself.
TEST_F(BoxClipTest, ClippingNeverGrowsAndKeepsThePositiveSide) {
  std::mt19937_64 engine(5103);
  int clipped = 0;
  for (int i = 0; i < 1000; ++i) {
    const GBox box = BuildBox(random_geometry::Position(engine, 10), random_geometry::Position(engine, 10));
    const GUnitVector n = random_geometry::Direction(engine);
    const double scale = random_geometry::Uniform(engine, 0.5, 2);
    const double d = random_geometry::Uniform(engine, -12, 12);
    const auto side = [&](const GPosition& p) { return n.m_x * p.m_x + n.m_y * p.m_y + n.m_z * p.m_z + d; };
    GPosition corners[8];
    box.GiveCorners(corners);
    bool anyPositive = false, anyNegative = false, nearPlane = false;
    for (const GPosition& c : corners) {
      anyPositive = anyPositive || side(c) > 0;
      anyNegative = anyNegative || side(c) < 0;
      nearPlane = nearPlane || std::fabs(side(c)) < 1e-9;
    }
    if (nearPlane) continue;  // a corner on the plane: left to the cases above
    GBox result = box;
    const int kept = result.ClipWPlane(scale * n.m_x, scale * n.m_y, scale * n.m_z, d);
    if (!anyPositive) {
      EXPECT_EQ(kept, 0) << i;
      EXPECT_TRUE(SameBox(result, kNullBox)) << i;
      continue;
    }
    ASSERT_EQ(kept, 1) << i;
    EXPECT_TRUE(box >> result) << i << ": " << box << " grew to " << result;
    if (!anyNegative) {
      EXPECT_TRUE(SameBox(result, box)) << i;
    }
    for (const GPosition& c : corners)
      if (side(c) > 0) {
        EXPECT_TRUE(result >> c) << i;
      }
    for (int k = 0; k < 20; ++k) {
      const GPosition p = {random_geometry::Uniform(engine, box.m_low.m_x, box.m_high.m_x),
                           random_geometry::Uniform(engine, box.m_low.m_y, box.m_high.m_y),
                           random_geometry::Uniform(engine, box.m_low.m_z, box.m_high.m_z)};
      if (side(p) > 0) {
        EXPECT_TRUE(result >> p) << i << ": " << result << " lost a point on the positive side";
      }
    }
    clipped += anyNegative ? 1 : 0;
  }
  EXPECT_GT(clipped, 200);  // the sample cuts through many boxes, not only around them
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

}  // namespace
