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

}  // namespace
