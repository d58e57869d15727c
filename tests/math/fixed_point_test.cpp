// The fixed-point arithmetic of the accurate paths: the conversion to the nearest double that ends each of them, ties
// to even; the arithmetic itself is held to the fast paths and to MPFR through sin, cos and atan2.
#include "math/fixed_point.h"

#include <cstdint>

#include "support/kernel_test.h"

namespace {

// The conversion that ends every accurate path: to nearest, ties to even, at both ends of a binade.
TEST(FixedPointTest, FixedPointRoundsToNearestEven) {
  const int n = 3;
  const struct {
    uint64_t integer, fraction, next;  // limbs 0, 1 and 2
    double nearest;
  } cases[] = {
      {1, 0x0000000000000800u, 0, 1.0},                              // half an ulp of 1 above 1: the tie goes to 1
      {1, 0x0000000000001800u, 0, 1.0 + 0x1p-51},                    // 1 + 1.5 ulp: the tie goes to the even 1 + 2 ulp
      {1, 0x0000000000000800u, 1, 1.0 + 0x1p-52},                    // just above the tie
      {1, 0xFFFFFFFFFFFFF800u, 0, 2.0},                              // the tie below 2 carries into the next binade
      {0, 0x8000000000000000u, 0x8000000000000000u, 0.5 + 0x1p-65},  // exact
  };
  for (const auto& c : cases) {
    quenril::Fixed a{};
    a.limb[0] = c.integer;
    a.limb[1] = c.fraction;
    a.limb[2] = c.next;
    EXPECT_TRUE(SameBits(quenril::NearestDouble(a, n), c.nearest)) << c.nearest;
  }
}

}  // namespace
