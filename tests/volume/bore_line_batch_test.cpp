// HitBoxes for a bore line against the single test, box by box, on every path (the exact test, the filter two and
// four boxes at a time, and the dispatch), over scenes full of boxes that graze the line within a few units in the
// last place; and the filter's own verdicts, which must never contradict the exact test.
#include "volume/bore_line_batch.h"

#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "support/box_assertions.h"
#include "support/canonical_values.h"
#include "support/kernel_test.h"
#include "support/random_geometry.h"
#include "volume/bore_line_filter.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

class BoreLineBatchTest : public KernelTest {};

int SmallSteps(std::mt19937_64& engine) { return static_cast<int>(engine() % 9) - 4; }

// A line of one of several kinds: sloped on every axis, along an axis or a plane (components of 0 and -0), with a
// tiny component, with open or reversed limits, with a radius of 0, negative or NaN, or with a direction that is
// not a unit vector.
GBoreLine RandomLine(std::mt19937_64& engine) {
  GBoreLine line = BuildBoreLine(random_geometry::Position(engine, 20), random_geometry::Direction(engine),
                                 random_geometry::Uniform(engine, 0, 30), random_geometry::Uniform(engine, -30, 0),
                                 random_geometry::Uniform(engine, 0, 1));
  random_geometry::MakeOdd(engine, static_cast<unsigned>(engine() % 10), line);
  return line;
}

// Boxes around the line, most of them placed so that the widened box only just meets or misses it: a face, edge or
// corner of the widened box through a point of the line, or at its limits, moved by a few units in the last place.
GBox GrazingBox(std::mt19937_64& engine, const GBoreLine& line) {
  const double r = std::max(GetRelativeTolerance(), line.m_radius);
  const double lo = std::min(line.m_front, line.m_back), hi = std::max(line.m_front, line.m_back);
  double t;
  switch (engine() % 4) {
    case 0:
      t = lo;
      break;
    case 1:
      t = hi;
      break;
    default:
      t = random_geometry::Uniform(engine, std::max(lo, -40.0), std::min(hi, 40.0));
      break;
  }
  if (std::fabs(t) > 1e3) t = random_geometry::Uniform(engine, -40, 40);  // an open end
  const GPosition q = line.Evaluate(t);
  const double at[3] = {q.m_x, q.m_y, q.m_z};
  GBox box;
  double* low = &box.m_low.m_x;
  double* high = &box.m_high.m_x;
  for (int k = 0; k < 3; ++k) {
    const double size = engine() % 8 == 0 ? 2000.0 : random_geometry::Uniform(engine, 0, 4);
    const double widening = std::isnan(r) ? 0 : r;
    switch (engine() % 3) {
      case 0:  // the widened low face through the point
        low[k] = random_geometry::Ulps(at[k] + widening, SmallSteps(engine));
        high[k] = low[k] + size;
        break;
      case 1:  // the widened high face through the point
        high[k] = random_geometry::Ulps(at[k] - widening, SmallSteps(engine));
        low[k] = high[k] - size;
        break;
      default:  // around the point
        low[k] = at[k] - size * random_geometry::Uniform(engine, 0, 1);
        high[k] = low[k] + size;
        break;
    }
  }
  return box;
}

std::vector<GBox> Scene(std::mt19937_64& engine, const GBoreLine& line, int count) {
  std::vector<GBox> boxes;
  for (int i = 0; i < count; ++i) {
    const auto kind = engine() % 10;
    if (kind < 7) {
      boxes.push_back(GrazingBox(engine, line));
    } else if (kind < 9) {
      const GPosition c = random_geometry::Position(engine, 30);
      boxes.push_back(BuildBox(c, GPosition{c.m_x + 3, c.m_y + 2, c.m_z + 1}));
    } else {
      boxes.push_back(random_geometry::SpecialBox(engine, line.Evaluate(random_geometry::Uniform(engine, -5, 5))));
    }
  }
  return boxes;
}

typedef std::function<unsigned long(const GBoreLine&, const GBox*, unsigned long, unsigned char*)> Path;

// The exported call, and each path on its own where the plan admits it.
std::vector<std::pair<std::string, Path>> Paths(const GBoreLine& line) {
  const quenril::BoreLinePlan plan = quenril::PlanBatch(line, GetDistanceTolerance(), GetRelativeTolerance());
  std::vector<std::pair<std::string, Path>> paths = {
      {"HitBoxes",
       [](const GBoreLine& l, const GBox* b, unsigned long n, unsigned char* h) { return HitBoxes(l, b, n, h); }},
      {"exact", [plan](const GBoreLine& l, const GBox* b, unsigned long n, unsigned char* h) {
         return quenril::ExactHits(l, plan, b, n, h);
       }}};
  if (!plan.filterable) return paths;
  paths.push_back({"two lanes", [plan](const GBoreLine& l, const GBox* b, unsigned long n, unsigned char* h) {
                     return quenril::FilteredHitsByTwo(l, plan, b, n, h);
                   }});
#if QUENRIL_HAS_AVX2_PATH
  if (quenril::CpuHasAvx2())
    paths.push_back({"four lanes", [plan](const GBoreLine& l, const GBox* b, unsigned long n, unsigned char* h) {
                       return quenril::FilteredHitsByFour(l, plan, b, n, h);
                     }});
#endif
  return paths;
}

::testing::AssertionResult EveryPathAgrees(const GBoreLine& line, const std::vector<GBox>& boxes) {
  std::vector<unsigned char> expected;
  unsigned long expectedCount = 0;
  for (const GBox& box : boxes) {
    expected.push_back(static_cast<unsigned char>(line && box));
    expectedCount += expected.back();
  }
  for (const auto& [name, path] : Paths(line)) {
    std::vector<unsigned char> hits(boxes.size(), 7);
    const unsigned long count = path(line, boxes.data(), static_cast<unsigned long>(boxes.size()), hits.data());
    for (std::size_t i = 0; i < boxes.size(); ++i)
      if (hits[i] != expected[i])
        return ::testing::AssertionFailure()
               << name << ": box " << i << " " << boxes[i] << " gives " << int(hits[i]) << " for " << line;
    if (count != expectedCount) return ::testing::AssertionFailure() << name << ": count " << count;
  }
  return ::testing::AssertionSuccess();
}

TEST_F(BoreLineBatchTest, EveryPathAnswersAsTheSingleTest) {
  std::mt19937_64 engine(6201);
  int hits = 0, boxes = 0;
  for (int scene = 0; scene < 600; ++scene) {
    const GBoreLine line = RandomLine(engine);
    // An odd count, so that the paths' last, partial groups run too.
    const std::vector<GBox> scene_boxes = Scene(engine, line, 201 + scene % 4);
    ASSERT_TRUE(EveryPathAgrees(line, scene_boxes)) << scene;
    for (const GBox& box : scene_boxes) hits += line && box;
    boxes += static_cast<int>(scene_boxes.size());
  }
  // Both answers are well represented.
  EXPECT_GT(hits, boxes / 5);
  EXPECT_LT(hits, boxes * 4 / 5);
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// The filter's verdicts alone: never a box decided against the exact test, in scenes of grazing boxes, and nearly
// every box of an ordinary scene decided without it.
TEST_F(BoreLineBatchTest, FilterDecidesOnlyWhatTheExactTestConfirms) {
  typedef quenril::LanesOfTwo Lanes;
  std::mt19937_64 engine(6202);
  int decided = 0, boxes = 0;
  for (int scene = 0; scene < 600; ++scene) {
    const GBoreLine line = RandomLine(engine);
    const quenril::BoreLinePlan plan = quenril::PlanBatch(line, GetDistanceTolerance(), GetRelativeTolerance());
    if (!plan.filterable) continue;
    const quenril::FilterLanes<Lanes> lanes(plan);
    const std::vector<GBox> scene_boxes = Scene(engine, line, 200);
    for (std::size_t i = 0; i < scene_boxes.size(); i += 2) {
      const quenril::Verdict v = plan.sloped[0] && plan.sloped[1] && plan.sloped[2]
                                     ? quenril::Filter<Lanes, true>(lanes, plan, &scene_boxes[i])
                                     : quenril::Filter<Lanes, false>(lanes, plan, &scene_boxes[i]);
      for (unsigned lane = 0; lane < 2; ++lane) {
        EXPECT_FALSE(v.hit >> lane & v.miss >> lane & 1) << scene << " " << i + lane;
        if ((v.hit | v.miss) >> lane & 1) {
          EXPECT_EQ(line && scene_boxes[i + lane], static_cast<int>(v.hit >> lane & 1))
              << scene << ": " << scene_boxes[i + lane] << " " << line;
        }
      }
    }
  }
  // An ordinary scene: boxes a few units wide, half of them around points of a unit-direction line.
  const GBoreLine line = BuildBoreLine(GPosition{1, 2, 3}, BuildUnitVector(0.3, -0.5, 0.8), 50, -50, 0.05);
  const quenril::BoreLinePlan plan = quenril::PlanBatch(line, GetDistanceTolerance(), GetRelativeTolerance());
  ASSERT_TRUE(plan.filterable);
  const quenril::FilterLanes<Lanes> lanes(plan);
  for (int i = 0; i < 2000; ++i) {
    const GPosition c =
        i % 2 ? line.Evaluate(random_geometry::Uniform(engine, -40, 40)) : random_geometry::Position(engine, 40);
    const GBox pair[2] = {
        BuildBox(GPosition{c.m_x - 1, c.m_y - 2, c.m_z - 0.5}, GPosition{c.m_x + 2, c.m_y + 1, c.m_z}),
        BuildBox(GPosition{c.m_x + 10, c.m_y, c.m_z}, GPosition{c.m_x + 11, c.m_y + 3, c.m_z + 1})};
    const quenril::Verdict v = quenril::Filter<Lanes, true>(lanes, plan, pair);
    for (unsigned lane = 0; lane < 2; ++lane) {
      decided += (v.hit | v.miss) >> lane & 1;
      if ((v.hit | v.miss) >> lane & 1) {
        EXPECT_EQ(line && pair[lane], static_cast<int>(v.hit >> lane & 1));
      }
    }
    boxes += 2;
  }
  EXPECT_EQ(decided, boxes);
}

// The tolerances are those at the time of the call: a line parallel to a face 2e-10 outside the box misses it with
// the relative tolerance 1e-10 and hits it with 1e-8; a box inverted by 5e-7 around the line is hit until the
// distance tolerance falls to 1e-7, which makes it null.
TEST_F(BoreLineBatchTest, TolerancesAtTheTimeOfTheCall) {
  const GBoreLine along = BuildBoreLine(GPosition{-5, 1 + 2e-10, 0.5}, canon::kUnitX, 10, -10, 0);
  const GBoreLine through = BuildBoreLine(GPosition{0.5, 0.5, -5}, canon::kUnitZ, 10, -10, 0);
  std::vector<GBox> boxes(9, canon::kUnitBox);
  boxes.push_back({{0.5 + 2.5e-07, 0, 0}, {0.5 - 2.5e-07, 1, 1}});
  unsigned char hits[10];
  const auto count = [&](const GBoreLine& line, unsigned long n) {
    unsigned long single = 0;
    for (unsigned long i = 0; i < n; ++i) single += line && boxes[i];
    const unsigned long batch = HitBoxes(line, boxes.data(), n, hits);
    EXPECT_EQ(batch, single);
    return batch;
  };
  EXPECT_EQ(count(along, 9), 0u);
  EXPECT_EQ(count(through, 10), 10u);
  SetTolerances(1e-08, 1e-06, 0.001);
  EXPECT_EQ(count(along, 9), 9u);
  SetTolerances(1e-08, 1e-07, 0.001);
  EXPECT_EQ(count(through, 10), 9u);
  EXPECT_EQ(hits[9], 0);
}

TEST_F(BoreLineBatchTest, EmptyAndMissingArrays) {
  const GBoreLine line = canon::kBoreLineAlongX;
  unsigned char hits[2] = {7, 7};
  const GBox boxes[2] = {canon::kUnitBox, canon::kUnitBox};
  EXPECT_EQ(HitBoxes(line, nullptr, 0, nullptr), 0u);
  EXPECT_EQ(HitBoxes(line, boxes, 0, hits), 0u);
  EXPECT_THAT(sink::Messages(), IsEmpty());
  EXPECT_EQ(HitBoxes(line, nullptr, 2, hits), 0u);
  EXPECT_EQ(HitBoxes(line, boxes, 2, nullptr), 0u);
  EXPECT_THAT(hits, ElementsAre(7, 7));
  EXPECT_THAT(sink::Messages(),
              ElementsAre("HitBoxes: no array of boxes or of hits", "HitBoxes: no array of boxes or of hits"));
  EXPECT_EQ(HitBoxes(line, boxes, 2, hits), 2u);
  EXPECT_THAT(hits, ElementsAre(1, 1));
}

}  // namespace
