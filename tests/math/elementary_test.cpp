// The kernel's own sin, cos and atan2: the special values, the hard cases, and the fast and accurate paths against
// each other on fixed-seed random arguments, on every platform (the check against MPFR runs on Linux).
#include "math/elementary.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "math/evaluation_paths.h"
#include "math/fixed_point.h"
#include "math/hard_cases.h"
#include "math/rounding_decision.h"
#include "support/kernel_test.h"

namespace {

using quenril::Atan2;
using quenril::Cos;
using quenril::Sin;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kPi = 0x1.921fb54442d18p+1;
constexpr double kHalfPi = 0x1.921fb54442d18p+0;
constexpr double kQuarterPi = 0x1.921fb54442d18p-1;
constexpr double kThreeQuarterPi = 0x1.2d97c7f3321d2p+1;
constexpr double kSubnormal = 0x0.0000000000001p-1022;

bool SameResult(double a, double b) { return SameBits(a, b) || (std::isnan(a) && std::isnan(b)); }

TEST(ElementaryTest, SpecialValuesOfSinAndCos) {
  const struct {
    double x, sin, cos;
  } cases[] = {{0.0, 0.0, 1.0},
               {-0.0, -0.0, 1.0},
               {kSubnormal, kSubnormal, 1.0},
               {-kSubnormal, -kSubnormal, 1.0},
               {kInf, kNaN, kNaN},
               {-kInf, kNaN, kNaN},
               {kNaN, kNaN, kNaN}};
  for (const auto& c : cases) {
    EXPECT_TRUE(SameResult(Sin(c.x), c.sin)) << c.x;
    EXPECT_TRUE(SameResult(Cos(c.x), c.cos)) << c.x;
    double sine, cosine;
    quenril::SinCos(c.x, &sine, &cosine);
    EXPECT_TRUE(SameResult(sine, c.sin) && SameResult(cosine, c.cos)) << c.x;
  }
}

// Annex F of the C standard, every case with the sign of y given once: the result for -y is its negation.
TEST(ElementaryTest, SpecialValuesOfAtan2) {
  const struct {
    double y, x, angle;
  } cases[] = {{0.0, 0.0, 0.0},      {0.0, -0.0, kPi},      {0.0, 2.0, 0.0},          {0.0, -2.0, kPi},
               {2.0, 0.0, kHalfPi},  {2.0, -0.0, kHalfPi},  {2.0, kInf, 0.0},         {2.0, -kInf, kPi},
               {kInf, 2.0, kHalfPi}, {kInf, -2.0, kHalfPi}, {kInf, kInf, kQuarterPi}, {kInf, -kInf, kThreeQuarterPi},
               {kNaN, 1.0, kNaN},    {1.0, kNaN, kNaN},     {kNaN, kInf, kNaN}};
  for (const auto& c : cases) {
    EXPECT_TRUE(SameResult(Atan2(c.y, c.x), c.angle)) << c.y << ", " << c.x;
    EXPECT_TRUE(SameResult(Atan2(-c.y, c.x), -c.angle)) << -c.y << ", " << c.x;
  }
}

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

// The conversion that ends every accurate path: to nearest, ties to even, at both ends of a binade.
TEST(ElementaryTest, FixedPointRoundsToNearestEven) {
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
