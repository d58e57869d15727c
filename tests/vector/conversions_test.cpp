// Convert2d and Convert3d of positions, vectors and unit vectors.
#include <cmath>

#include "support/kernel_test.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class ConversionsTest : public KernelTest {};

// A z beyond the distance tolerance (strict) is reported and dropped; within it, it is dropped silently. The three
// types have three messages.
TEST_F(ConversionsTest, Convert2dDropsZ) {
  const char* const kPositionMessage = "Convert2d: GPosition z coordinate > distanceTolerance";
  const char* const kVectorMessage = "Convert2d: Gvector z coordinate greater 0.0";
  const char* const kUnitVectorMessage = "Convert2d: GUnitvector z coordinate greater 0.0";
  struct Case {
    double z;
    bool reported;
  };
  const Case cases[] = {{0, false},     {1e-06, false}, {-1e-06, false}, {std::nextafter(1e-06, 1.0), true},
                        {-1e-03, true}, {1e30, true},   {NAN, false}};
  for (const Case& c : cases) {
    sink::Clear();
    EXPECT_TRUE(SameXy((GPosition{1, 2, c.z}).Convert2d(), GPosition2d{1, 2})) << c.z;
    EXPECT_TRUE(SameXy((GVector{3, -4, c.z}).Convert2d(), GVector2d{3, -4})) << c.z;
    EXPECT_TRUE(SameXy((GUnitVector{0.6, 0.8, c.z}).Convert2d(), GUnitVector2d{0.6, 0.8})) << c.z;
    if (c.reported) {
      EXPECT_THAT(sink::Messages(), ElementsAre(kPositionMessage, kVectorMessage, kUnitVectorMessage)) << c.z;
    } else {
      EXPECT_THAT(sink::Messages(), IsEmpty()) << c.z;
    }
  }
}

// The unit vector's x-y part is normalised with the plane's rule: unchanged inside the window, divided outside, and
// the null unit vector, after both messages, for a direction along z.
TEST_F(ConversionsTest, AUnitVectorIsNormalisedInThePlane) {
  EXPECT_TRUE(SameXy((GUnitVector{0.6, 0, 0.8}).Convert2d(), GUnitVector2d{1, 0}));
  EXPECT_THAT(sink::Messages(), ElementsAre("Convert2d: GUnitvector z coordinate greater 0.0"));
  sink::Clear();
  EXPECT_TRUE(SameXy((GUnitVector{0, 0, 1}).Convert2d(), GUnitVector2d{0, 0}));
  EXPECT_THAT(sink::Messages(), ElementsAre("Convert2d: GUnitvector z coordinate greater 0.0",
                                            "GUnitVector2d: tried to create a NULL unit vector"));
}

// Every field is overwritten; the unit vector is not normalised.
TEST_F(ConversionsTest, Convert3dPutsTheValueAtZ0) {
  GPosition p = {7, 7, 7};
  p.Convert3d(GPosition2d{1, 2});
  EXPECT_TRUE(SameXyz(p, GPosition{1, 2, 0}));
  GVector v = {7, 7, 7};
  v.Convert3d(GVector2d{-3, 4});
  EXPECT_TRUE(SameXyz(v, GVector{-3, 4, 0}));
  GUnitVector u = {7, 7, 7};
  u.Convert3d(GUnitVector2d{3, 4});
  EXPECT_TRUE(SameXyz(u, GUnitVector{3, 4, 0}));
  EXPECT_TRUE(SameXy(u.Convert2d(), BuildUnitVector2d(3, 4)));
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

}  // namespace
