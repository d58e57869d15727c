// The kernel's own sin and cos (and so the argument reduction, reduction.cpp, that they alone use): the special values
// of Sin, Cos and SinCos, bit for bit; their hard cases and their paths against each other are in elementary_test.cpp.
#include <cmath>
#include <limits>

#include "math/elementary.h"
#include "support/kernel_test.h"

namespace {

using quenril::Cos;
using quenril::Sin;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kSubnormal = 0x0.0000000000001p-1022;

bool SameResult(double a, double b) { return SameBits(a, b) || (std::isnan(a) && std::isnan(b)); }

TEST(SinCosTest, SpecialValuesOfSinAndCos) {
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

}  // namespace
