// The bore line and a box: the hit test, the cut to the box and the range.
#include <algorithm>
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
const GBoreLine kNullBoreLine = {{0, 0, 0}, {1, 0, 0}, 1e30, -1e30, 1e-06};

class BoreLineBoxTest : public KernelTest {};

GBoreLine Line(GPosition point, GUnitVector direction, double front, double back, double radius) {
  return BuildBoreLine(point, direction, front, back, radius);
}

TEST_F(BoreLineBoxTest, HitTestWithinTheLimits) {
  const GUnitVector x = canon::kUnitX;
  EXPECT_EQ(Line({0, 0.5, 0.5}, x, 10, -10, 0) && kUnitBox, 1);
  EXPECT_EQ(Line({0, 0.5, 0.5}, x, -1, -10, 0) && kUnitBox, 0);
  EXPECT_EQ(Line({0, 0.5, 0.5}, x, -10, 10, 0) && kUnitBox, 1);  // the limits in either order
  EXPECT_EQ(Line({5, 0.5, 0.5}, x, 10, -10, 0) && kUnitBox, 1);
  EXPECT_EQ(Line({5, 0.5, 0.5}, x, 10, 0, 0) && kUnitBox, 0);
  // The box is widened by the relative tolerance: a front end 1e-11 short of it still reaches it, 2e-10 does not.
  EXPECT_EQ(Line({0, 0.5, 0.5}, x, -1e-11, -1, 0) && kUnitBox, 1);
  EXPECT_EQ(Line({0, 0.5, 0.5}, x, -2e-10, -1, 0) && kUnitBox, 0);
  EXPECT_EQ(Line({0.5, 0.5, 0.5}, BuildUnitVector(1, -1, 0), 10, -10, 0) && kUnitBox, 1);
  EXPECT_EQ(Line({3, 3, 0.5}, BuildUnitVector(1, -1, 0), 10, -10, 0) && kUnitBox, 0);
  EXPECT_EQ(Line({3, 3, 0.5}, BuildUnitVector(1, 1, 0), 10, -10, 0) && kUnitBox, 1);
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// A line parallel to a slab hits only inside it; the slab is widened by the larger of the radius and the relative
// tolerance, and touching the widened box counts.
TEST_F(BoreLineBoxTest, HitTestOfAParallelLine) {
  const GUnitVector x = canon::kUnitX;
  EXPECT_EQ(Line({-5, 2, 0.5}, x, 10, -10, 0) && kUnitBox, 0);
  EXPECT_EQ(Line({-5, 2, 0.5}, x, 10, -10, 0.999) && kUnitBox, 0);
  EXPECT_EQ(Line({-5, 2, 0.5}, x, 10, -10, 1) && kUnitBox, 1);
  EXPECT_EQ(Line({-5, 0.5, -1.5}, x, 10, -10, 1) && kUnitBox, 0);
  EXPECT_EQ(Line({-5, 1 + 5e-11, 0.5}, x, 10, -10, 0) && kUnitBox, 1);
  EXPECT_EQ(Line({-5, 1 + 2e-10, 0.5}, x, 10, -10, 0) && kUnitBox, 0);
  EXPECT_EQ(Line({-5, 1 + 2e-10, 0.5}, x, 10, -10, -1) && kUnitBox, 0);  // a negative radius widens by the tolerance
  // The relative tolerance at the time of the call.
  SetTolerances(1e-08, 1e-06, 0.001);
  EXPECT_EQ(Line({-5, 1 + 2e-10, 0.5}, x, 10, -10, 0) && kUnitBox, 1);
}

// A slab whose widened width is lost to rounding (a flat box far from the origin: 1e7 -+ 1e-10 rounds to 1e7), or
// is too thin for the line's offset (no tolerance and a subnormal width), is the plane or thin layer it is: the line
// is tested at its faces, and a line far from the box misses it. (The mapping onto 0..1 would give inf / inf there,
// a NaN that no bound comes from.) The batch test agrees.
TEST_F(BoreLineBoxTest, SlabsWithoutAWidthOfTheirOwnStillBound) {
  const GBox farPoint = {{1e7, 0, 0}, {1e7, 0, 0}};
  const GBox thin = {{0, -1, -1}, {1e-320, 1, 1}};
  struct Case {
    const char* what;
    GBoreLine line;
    GBox box;
    int hit;
  };
  const Case cases[] = {
      {"far from a flat box", Line({0, -1, 0}, BuildUnitVector(0.001, 1, 0), 10, 0, 0), farPoint, 0},
      {"through a flat box", Line({1e7 - 1, -1, 0}, BuildUnitVector(1, 1, 0), 10, 0, 0), farPoint, 1},
      {"far from a thin box", Line({1, -1, 0}, BuildUnitVector(0.5, 1, 0), 10, 0, 0), thin, 0},
      {"through a thin box", Line({-1, -1, 0}, BuildUnitVector(1, 1, 0), 10, 0, 0), thin, 1},
  };
  SetTolerances(0, 1e-06, 0.001);  // no widening beyond the radius of 0
  for (const Case& c : cases) {
    EXPECT_EQ(c.line && c.box, c.hit) << c.what;
    unsigned char hit = 7;
    EXPECT_EQ(HitBoxes(c.line, &c.box, 1, &hit), static_cast<unsigned long>(c.hit)) << c.what;
    EXPECT_EQ(hit, c.hit) << c.what;
  }
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// A null box has no points: no line hits it, and the cut gives the null bore line. The slab arithmetic alone would
// find the canonical null box hit by any line through the origin.
TEST_F(BoreLineBoxTest, NullBoxIsNeverHit) {
  for (const GBox& null : {canon::kNullBox, canon::kInvertedBox}) {
    for (const GBoreLine& line : {canon::kBoreLineAlongX, Line({0.5, 0.5, 1.5}, canon::kUnitZ, 1e30, -1e30, 5)}) {
      EXPECT_EQ(line && null, 0) << null << " " << line;
      EXPECT_TRUE(SameBoreLine(line & null, kNullBoreLine)) << null << " " << line;
    }
  }
}

TEST_F(BoreLineBoxTest, CutProjectsTheWidenedCorners) {
  const GUnitVector x = canon::kUnitX;
  EXPECT_TRUE(SameBoreLine(Line({0, 0.5, 0.5}, x, 10, -10, 0) & kUnitBox, GBoreLine{{0, 0.5, 0.5}, x, 1, 0, 0}));
  // The radius widens the corners; the line's own limits do not bound the result.
  const GBoreLine cut = {{-0.25, 0.5, 0.5}, x, 1.5, 0, 0.25};
  EXPECT_TRUE(SameBoreLine(Line({0, 0.5, 0.5}, x, 10, -10, 0.25) & kUnitBox, cut));
  EXPECT_TRUE(SameBoreLine(Line({0, 0.5, 0.5}, x, 0.1, -0.1, 0.25) & kUnitBox, cut));
  // Against the direction the projections come out in the other order and are exchanged.
  const GUnitVector minusX = {-1, 0, 0};
  EXPECT_TRUE(SameBoreLine(Line({0, 0.5, 0.5}, minusX, 10, -10, 0.25) & kUnitBox,
                           GBoreLine{{1.25, 0.5, 0.5}, minusX, 1.5, 0, 0.25}));
  // Across the diagonal of the corners: both project onto the centre, the cut has zero length.
  const GUnitVector across = BuildUnitVector(1, -1, 0);
  EXPECT_TRUE(
      SameBoreLine(Line({0.5, 0.5, 0.5}, across, 10, -10, 0) & kUnitBox, GBoreLine{{0.5, 0.5, 0.5}, across, 0, 0, 0}));
  // A miss gives the null bore line.
  EXPECT_TRUE(SameBoreLine(Line({0, 0.5, 0.5}, x, -1, -10, 0) & kUnitBox, kNullBoreLine));
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

TEST_F(BoreLineBoxTest, RangeBoundsTheSquarePrism) {
  const GBoreLine line = Line({0, 0, 0}, canon::kUnitX, 2, -1, 0.5);
  EXPECT_TRUE(SameBox(BoreLineRange(line), GBox{{-1, -0.5, -0.5}, {2, 0.5, 0.5}}));
  GBoreLine open = line;
  open.MakeInfinite();
  EXPECT_TRUE(SameBox(BoreLineRange(open), GBox{{-1e30, -0.5, -0.5}, {1e30, 0.5, 0.5}}));
  EXPECT_TRUE(SameBox(BoreLineRange(Line({1, 2, 3}, canon::kUnitZ, 2, -1, 0.5)), GBox{{0.5, 1.5, 2}, {1.5, 2.5, 5}}));
  // The limits in the wrong order bound the same segment.
  EXPECT_TRUE(SameBox(BoreLineRange(Line({0, 0, 0}, canon::kUnitX, -1, 2, 0.5)), BoreLineRange(line)));
  // Along (1, 1, 1) the sides of the square run along u = (2, -1, -1) / sqrt(6) and w = (0, 1, -1) / sqrt(2): in y
  // and z the prism reaches 1/sqrt(6) + 1/sqrt(2) = 1.115, beyond the cylinder's sqrt(2/3) = 0.816.
  const GBox slanted = BoreLineRange(Line({0, 0, 0}, BuildUnitVector(1, 1, 1), 0, 0, 1));
  const double ux = 2 / std::sqrt(6.0), uw = 1 / std::sqrt(6.0) + 1 / std::sqrt(2.0);
  EXPECT_TRUE(NearBox(slanted, GBox{{-ux, -uw, -uw}, {ux, uw, uw}}, 1e-15)) << slanted;
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// A null direction has no perpendicular sides; its ends are its point, so the range is the point widened by the
// radius's magnitude, never a NaN box that would spread through unions.
TEST_F(BoreLineBoxTest, RangeOfANullDirectionIsThePointWidenedByTheRadius) {
  const GBox expected = {{0.5, 1.5, 2.5}, {1.5, 2.5, 3.5}};
  EXPECT_TRUE(SameBox(BoreLineRange(Line({1, 2, 3}, GUnitVector{0, 0, 0}, 1, -1, 0.5)), expected));
  EXPECT_TRUE(SameBox(BoreLineRange(Line({1, 2, 3}, GUnitVector{0, 0, 0}, 1e30, -1e30, -0.5)), expected));
  EXPECT_THAT(sink::Messages(), ElementsAre("GUnitVector: tried to create a NULL unit vector",
                                            "GUnitVector: tried to create a NULL unit vector"));
  // United with a proper box, it widens it as a small box would.
  EXPECT_TRUE(SameBox(BoreLineRange(Line({1, 2, 3}, GUnitVector{0, 0, 0}, 1, -1, 0.5)) | canon::kUnitBox,
                      GBox{{0, 0, 0}, {1.5, 2.5, 3.5}}));
}

GBoreLine RandomLine(std::mt19937_64& engine) {
  const double a = random_geometry::Uniform(engine, -20, 20);
  const double b = random_geometry::Uniform(engine, -20, 20);
  return Line(random_geometry::Position(engine, 10), random_geometry::Direction(engine), std::max(a, b), std::min(a, b),
              random_geometry::Uniform(engine, 0, 2));
}

// A point at a random parameter within the limits, a random distance up to the radius off the axis.
GPosition PointInside(std::mt19937_64& engine, const GBoreLine& line) {
  const GPosition foot = line.Evaluate(random_geometry::Uniform(engine, line.m_back, line.m_front));
  GVector off = random_geometry::Vector(engine, 1);
  const double along = off.m_x * line.m_direction.m_x + off.m_y * line.m_direction.m_y + off.m_z * line.m_direction.m_z;
  off = {off.m_x - along * line.m_direction.m_x, off.m_y - along * line.m_direction.m_y,
         off.m_z - along * line.m_direction.m_z};
  const double length = std::sqrt(off.m_x * off.m_x + off.m_y * off.m_y + off.m_z * off.m_z);
  const double r = random_geometry::Uniform(engine, 0, line.m_radius) / length;
  return {foot.m_x + r * off.m_x, foot.m_y + r * off.m_y, foot.m_z + r * off.m_z};
}

TEST_F(BoreLineBoxTest, RangeContainsEveryAcceptedPosition) {
  std::mt19937_64 engine(6101);
  int accepted = 0;
  for (int i = 0; i < 300; ++i) {
    const GBoreLine line = RandomLine(engine);
    const GBox range = BoreLineRange(line);
    for (int k = 0; k < 20; ++k) {
      // Near the cylinder, so that a fair share is accepted, and in the space around it.
      const GPosition p = k % 2 == 0 ? PointInside(engine, line) : random_geometry::Position(engine, 30);
      if (!(line >> p)) continue;
      ++accepted;
      EXPECT_TRUE(range >> p) << i << ": " << line << " accepts a position outside " << range;
    }
  }
  EXPECT_GT(accepted, 2000);
}

// The hit test against the textbook slab test on the unnormalised parameters, where the answer is clear by 1e-6.
// Every fourth line runs along an axis, parallel to two slabs.
TEST_F(BoreLineBoxTest, HitTestAgreesWithTheTextbookSlabTest) {
  const GUnitVector axes[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  std::mt19937_64 engine(6102);
  int hits = 0, misses = 0;
  for (int i = 0; i < 3000; ++i) {
    GBoreLine line = RandomLine(engine);
    if (i % 4 == 0) line.m_direction = axes[i / 4 % 6];
    const GBox box = BuildBox(random_geometry::Position(engine, 10), random_geometry::Position(engine, 10));
    const double r = std::max(1e-10, line.m_radius);
    double enter = line.m_back, exit = line.m_front;
    for (int axis = 0; axis < 3; ++axis) {
      const double lo = box.m_low[axis] - r, hi = box.m_high[axis] + r;
      const double p = line.m_point[axis], d = GVector(line.m_direction)[axis];
      const double t0 = (lo - p) / d, t1 = (hi - p) / d;
      enter = std::max(enter, std::min(t0, t1));
      exit = std::min(exit, std::max(t0, t1));
    }
    if (std::fabs(exit - enter) < 1e-6) continue;
    const int expected = exit > enter ? 1 : 0;
    EXPECT_EQ(line && box, expected) << i << ": " << line << " and " << box;
    (expected ? hits : misses)++;
    GBoreLine reversed = line;
    std::swap(reversed.m_front, reversed.m_back);
    EXPECT_EQ(reversed && box, expected) << i;
  }
  EXPECT_GT(hits, 300);
  EXPECT_GT(misses, 300);
}

// A box grown on every side is hit by every line that hit it, and a box around a point of the segment is hit.
TEST_F(BoreLineBoxTest, HitsSurviveEnlargingTheBox) {
  std::mt19937_64 engine(6103);
  int hits = 0;
  for (int i = 0; i < 2000; ++i) {
    const GBoreLine line = RandomLine(engine);
    const GPosition onLine = line.Evaluate(random_geometry::Uniform(engine, line.m_back, line.m_front));
    const GVector half = {random_geometry::Uniform(engine, 0, 3), random_geometry::Uniform(engine, 0, 3),
                          random_geometry::Uniform(engine, 0, 3)};
    const GBox around = {{onLine.m_x - half.m_x, onLine.m_y - half.m_y, onLine.m_z - half.m_z},
                         {onLine.m_x + half.m_x, onLine.m_y + half.m_y, onLine.m_z + half.m_z}};
    EXPECT_EQ(line && around, 1) << i << ": " << line << " misses " << around << ", which holds a point of it";
    const GBox box = BuildBox(random_geometry::Position(engine, 10), random_geometry::Position(engine, 10));
    if (!(line && box)) continue;
    ++hits;
    const GBox larger = {
        {box.m_low.m_x - random_geometry::Uniform(engine, 0, 5), box.m_low.m_y - random_geometry::Uniform(engine, 0, 5),
         box.m_low.m_z - random_geometry::Uniform(engine, 0, 5)},
        {box.m_high.m_x + random_geometry::Uniform(engine, 0, 5),
         box.m_high.m_y + random_geometry::Uniform(engine, 0, 5),
         box.m_high.m_z + random_geometry::Uniform(engine, 0, 5)}};
    EXPECT_EQ(line && larger, 1) << i << ": " << line << " hits " << box << " but not " << larger;
  }
  EXPECT_GT(hits, 300);
}

}  // namespace
