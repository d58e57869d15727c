// The kernel's own sin, cos and atan2 together, and so their constants (tables.cpp): one table of hard cases and one
// fixed-seed random sample in which the fast and accurate paths are held to each other, on every platform (the check
// against MPFR runs on Linux). Each function's special values are in sin_cos_test.cpp and atan2_test.cpp.
#include "math/elementary.h"

#include <cmath>
#include <cstdint>
#include <random>

#include "math/evaluation_paths.h"
#include "math/hard_cases.h"
#include "math/rounding_decision.h"
#include "support/kernel_test.h"

namespace {

using quenril::Atan2;
using quenril::Cos;
using quenril::Sin;

TEST(ElementaryTest, HardCases) {
  for (const hard::Case& c : hard::kCases) {
    const double result = c.function == hard::kSin ? Sin(c.y) : c.function == hard::kCos ? Cos(c.y) : Atan2(c.y, c.x);
    EXPECT_TRUE(SameBits(result, c.expected)) << c.function << " " << c.y << " " << c.x << ": " << result;
  }
}

// Arguments spread over every range: a uniformly random significand and sign under an exponent drawn from
// [low, high].
double Argument(std::mt19937_64& engine, int low, int high) {
  const double significand = 1.0 + static_cast<double>(engine() >> 11) * 0x1p-53;
  const int exponent = low + static_cast<int>(engine() % static_cast<uint64_t>(high - low + 1));
  return std::ldexp(significand, exponent) * ((engine() & 1) != 0 ? -1.0 : 1.0);
}

// The fast paths (double-double) and the accurate ones (fixed point) share nothing but the reduction's table of 2/pi
// and the table of pi/2: wherever the rounding test settles a result, the accurate path must give the same double;
// the functions' symmetries must hold, and SinCos must give what Sin and Cos give.
TEST(ElementaryTest, FastAndAccuratePathsAgree) {
  std::mt19937_64 engine(25);
  int settled = 0;
  for (int i = 0; i < 3000; ++i) {
    const double x = Argument(engine, -27, i % 3 == 0 ? 2 : i % 3 == 1 ? 30 : 1023);
    const double ax = std::fabs(x);
    for (const bool cosine : {false, true}) {
      quenril::DoubleDouble value;
      double rounded;
      if (quenril::SinCosFast(ax, cosine, &value) &&
          quenril::RoundsUnambiguously(value, quenril::kSinCosFastRelativeError, &rounded)) {
        ++settled;
        EXPECT_TRUE(SameBits(quenril::SinCosAccurate(ax, cosine), rounded)) << x << (cosine ? " cos" : " sin");
      }
    }
    EXPECT_TRUE(SameBits(Sin(-x), -Sin(x))) << x;
    EXPECT_TRUE(SameBits(Cos(-x), Cos(x))) << x;
    double sine, cosine;
    quenril::SinCos(x, &sine, &cosine);
    EXPECT_TRUE(SameBits(sine, Sin(x)) && SameBits(cosine, Cos(x))) << x;
    const double y = Argument(engine, -40, 40);
    if (x > 0.0 && std::fabs(y) / x < 0x1p-56) continue;
    double rounded;
    if (quenril::RoundsUnambiguously(quenril::Atan2Fast(std::fabs(y), x), quenril::kAtan2FastRelativeError, &rounded)) {
      ++settled;
      EXPECT_TRUE(SameBits(quenril::Atan2Accurate(std::fabs(y), x), rounded)) << y << ", " << x;
    }
    EXPECT_TRUE(SameBits(Atan2(-y, x), -Atan2(y, x))) << y << ", " << x;
  }
  EXPECT_GT(settled, 8000);
}

}  // namespace
