// Links the real shared library, as a caller does, and calls into every family built so far. The library's own
// sink discards messages, so only results are checked here.
#include <gtest/gtest.h>

#include "Quenril.h"

namespace {

TEST(SmokeTest, Settings) {
  long status = 2;
  SetRelativeTolerance(GetRelativeTolerance(), &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(GetDistanceTolerance(), 1e-06);
  EXPECT_EQ(GetFitTolerance(), 0.001);
  EXPECT_EQ(GetValidLevel(), 0);
  EXPECT_EQ(GetValidate(), 1);
  EXPECT_EQ(GetPosDblAlgn(), 1);
  SetValidationFlag(3);
  EXPECT_EQ(CheckValidationFlag(3), 1);
  InitAllValidationFlags();
  EXPECT_EQ(CheckValidationFlag(3), 0);
  double rounded = 0;
  char text[32];
  IMRoundValue(2.345, 2, &rounded, sizeof text, text);
  EXPECT_STREQ(text, "2.35");
  Gassert_debug("smoke test: the library's sink discards this");
}

TEST(SmokeTest, PositionsVectorsAndUnitVectors) {
  const G4x4 identity = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
  GPosition p = {1, 2, 3};
  p *= identity;
  EXPECT_EQ(p[2], 3);
  EXPECT_EQ(Interpolate(0.5, GPosition{0, 0, 0}, GPosition{2, 4, 6}).m_y, 2);
  EXPECT_EQ((GVector{1, 0, 0} / 0.0).m_y, -1e30);
  EXPECT_EQ(GiveAngle(GVector{1, 0, 0}, GVector{-1, 0, 0}), 3.141592653589793);
  const GUnitVector u = BuildUnitVector(3, 0, 4);
  EXPECT_EQ(u.m_x, 0.6000000000000001);
  EXPECT_EQ(GetPerpVector(GUnitVector{0, 0, 1}).m_x, 1);
  GUnitVector v = BuildUnitVector(0, 0, 0);  // the null message goes to the discarding sink
  EXPECT_EQ(v.IsNull(), 1);
}

TEST(SmokeTest, Boxes) {
  GPosition points[] = {{5, 6, 7}, {1, 2, 3}};
  GBox box = BuildBox(2, points);
  EXPECT_EQ(box[0].m_x, 1);
  EXPECT_EQ(BuildBox(0, points).IsNull(), 1);
  EXPECT_EQ((box | BuildBox(GPosition{9, 9, 9})).m_high.m_z, 9);
  EXPECT_EQ((box & BuildBox(0, 0, 0, 2, 4, 4)).m_high.m_x, 2);
  EXPECT_EQ((box >> GPosition{3, 4, 5}), 1);
  EXPECT_EQ((box * -2.0).m_low.m_x, -10);
  EXPECT_EQ((box / 0.0).m_high.m_x, 1e30);
  const GTransf turn = RotateTransf(1.5707963267948966, BuildUnitVector(0, 0, 1));
  EXPECT_EQ((BuildBox(0, points) * turn).IsNull(), 1);
  EXPECT_EQ((turn * box).IsNull(), 0);
  EXPECT_EQ(box.ClipWPlane(1, 0, 0, -3), 1);
  EXPECT_EQ(box.m_low.m_x, 3);
}

TEST(SmokeTest, BoreLines) {
  GBoreLine line = BuildBoreLine(GPosition{0, 0.5, 0.5}, BuildUnitVector(1, 0, 0), 10, -10, 0);
  const GBox unit = BuildBox(0, 0, 0, 1, 1, 1);
  EXPECT_EQ(line && unit, 1);
  EXPECT_EQ((line & unit).m_front, 1);
  EXPECT_EQ(BoreLineRange(line).m_high.m_x, 10);
  EXPECT_EQ((line * 2.0).m_radius, 0);
  EXPECT_EQ((line + GVector{1, 0, 0}).Evaluate(1.0).m_x, 2);
  EXPECT_EQ(BuildBoreLine(GPosition{0, 0, 0}, BuildUnitVector(1, 0, 0)).IsNull(), 1);
  EXPECT_EQ(line.ClipWPlane(1, 0, 0, 0), 1);
  EXPECT_EQ(line.m_back, 0);
}

}  // namespace
