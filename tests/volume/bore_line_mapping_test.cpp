// The bore line scaled, divided, and mapped by matrices and transformations.
#include <cmath>
#include <functional>
#include <string>

#include "support/box_assertions.h"
#include "support/canonical_values.h"
#include "support/kernel_test.h"
#include "volume/bore_line_values.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using bore_line_values::WithLengths;

constexpr double kEps = canon::kEps;
// Limits and radius told apart.
const GBoreLine kLine = {{1, 2, 3}, {0, 0.6, 0.8}, 5, -3, 0.7};

class BoreLineMappingTest : public KernelTest {};

// About the line's own point: the point and the direction stay, the limits and the radius are multiplied.
TEST_F(BoreLineMappingTest, MultiplicationScalesTheLengths) {
  EXPECT_TRUE(SameBoreLine(kLine * 2, WithLengths(kLine, 10, -6, 2 * 0.7)));
  EXPECT_TRUE(SameBoreLine(kLine * kEps, WithLengths(kLine, 5 * kEps, -3 * kEps, 0.7 * kEps)));
  GBoreLine inPlace = kLine;
  EXPECT_EQ(&(inPlace *= 2), &inPlace);
  EXPECT_TRUE(SameBoreLine(inPlace, WithLengths(kLine, 10, -6, 2 * 0.7)));
  EXPECT_THAT(sink::Messages(), IsEmpty());
  // Below DBL_EPSILON (strict): reported, and multiplied all the same.
  for (double s : {0.0, -3.0, std::nextafter(kEps, 0.0)}) {
    sink::Clear();
    EXPECT_TRUE(SameBoreLine(kLine * s, WithLengths(kLine, 5 * s, -3 * s, 0.7 * s))) << s;
    inPlace = kLine;
    inPlace *= s;
    EXPECT_TRUE(SameBoreLine(inPlace, WithLengths(kLine, 5 * s, -3 * s, 0.7 * s))) << s;
    EXPECT_THAT(sink::Messages(),
                ElementsAre("GBoreLine: trying to multiply by value <= 0.0", "GBoreLine: multiplying by 0.0"))
        << s;
  }
}

// Below DBL_EPSILON (strict) the division is reported; a divisor below it in magnitude becomes DBL_EPSILON, a larger
// negative one is used as it is.
TEST_F(BoreLineMappingTest, DivisionDividesTheLengths) {
  struct Case {
    double s;
    double divisor;
    bool reported;
  };
  const Case cases[] = {
      {2, 2, false},        {kEps, kEps, false},  {0, kEps, true}, {-0.0, kEps, true},
      {1e-17, kEps, true},  {-1e-17, kEps, true}, {-2, -2, true},  {std::nextafter(kEps, 0.0), kEps, true},
      {-kEps, -kEps, true},
  };
  for (const Case& c : cases) {
    sink::Clear();
    const GBoreLine expected = WithLengths(kLine, 5 / c.divisor, -3 / c.divisor, 0.7 / c.divisor);
    EXPECT_TRUE(SameBoreLine(kLine / c.s, expected)) << c.s;
    GBoreLine inPlace = kLine;
    EXPECT_EQ(&(inPlace /= c.s), &inPlace);
    EXPECT_TRUE(SameBoreLine(inPlace, expected)) << c.s;
    if (c.reported)
      EXPECT_THAT(sink::Messages(),
                  ElementsAre("GBoreLine: trying to divide by value <= 0.0", "GBoreLine: scalar < tol"))
          << c.s;
    else
      EXPECT_THAT(sink::Messages(), IsEmpty()) << c.s;
  }
  // Divided, not multiplied by the reciprocal: 5 / 3 and 5 * (1 / 3) differ in the last bit.
  EXPECT_TRUE(SameBits((kLine / 3).m_front, 5.0 / 3));
  EXPECT_FALSE(SameBits(5.0 / 3, 5 * (1.0 / 3)));
  EXPECT_TRUE(SameBits((kLine / 0.0).m_front, 5 / 2.220446049250313e-16));
}

// The quarter turn: p x M = (-y, x, z) and M x p = (y, -x, z). A matrix never changes the limits or the radius.
TEST_F(BoreLineMappingTest, MatrixMapsThePointAndTheDirection) {
  const GBoreLine line = {{1, 2, 3}, {1, 0, 0}, 4, -2, 0.5};
  EXPECT_TRUE(SameBoreLine(line * canon::kQuarterTurnZ, GBoreLine{{-2, 1, 3}, {0, 1, 0}, 4, -2, 0.5}));
  EXPECT_TRUE(SameBoreLine(canon::kQuarterTurnZ * line, GBoreLine{{2, -1, 3}, {0, -1, 0}, 4, -2, 0.5}));
  GBoreLine inPlace = line;
  EXPECT_EQ(&(inPlace *= canon::kQuarterTurnZ), &inPlace);
  EXPECT_TRUE(SameBoreLine(inPlace, line * canon::kQuarterTurnZ));
  // A scaling matrix moves the point and leaves the lengths; the direction is normalised again.
  const GMatrix doubling = {{2, 0, 0, 0, 2, 0, 0, 0, 2}};
  EXPECT_TRUE(SameBoreLine(line * doubling, GBoreLine{{2, 4, 6}, {1, 0, 0}, 4, -2, 0.5}));
  // The distinct matrix: the row form takes columns, the column form rows.
  const GBoreLine unit = {{1, 1, 1}, {0, 0, 1}, 1, 0, 0};
  const GBoreLine rows = unit * canon::kDistinctMatrix;
  EXPECT_TRUE(SameXyz(rows.m_point, GPosition{26, 33, 41}));
  EXPECT_TRUE(SameXyz(rows.m_direction, BuildUnitVector(17, 19, 23)));
  const GBoreLine columns = canon::kDistinctMatrix * unit;
  EXPECT_TRUE(SameXyz(columns.m_point, GPosition{10, 31, 59}));
  EXPECT_TRUE(SameXyz(columns.m_direction, BuildUnitVector(5, 13, 23)));
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// The point as a position, the direction by the matrix alone, the lengths times the scale factor.
TEST_F(BoreLineMappingTest, TransformationMapsEveryField) {
  GTransf t = canon::kQuarterTurnZTransf;
  t.m_scaling = 2;
  t.m_translation = {10, 0, 0};
  const GBoreLine line = {{1, 2, 3}, {1, 0, 0}, 4, -2, 0.5};
  const GBoreLine expected = {{-4 + 10, 2, 6}, {0, 1, 0}, 8, -4, 1};
  EXPECT_TRUE(SameBoreLine(line * t, expected));
  GBoreLine inPlace = line;
  EXPECT_EQ(&(inPlace *= t), &inPlace);
  EXPECT_TRUE(SameBoreLine(inPlace, expected));
  // A negative factor is applied as it is: the limits change sides and the radius its sign.
  t = canon::kIdentityTransf;
  t.m_scaling = -1;
  EXPECT_TRUE(SameBoreLine(line * t, GBoreLine{{-1, -2, -3}, {1, 0, 0}, -4, 2, -0.5}));
  EXPECT_THAT(sink::Messages(), IsEmpty());
  // The direction's mapping reports a sheared transformation, once per mapping.
  t.m_hasShear = 1;
  (void)(line * t);
  inPlace = line;
  inPlace *= t;
  EXPECT_THAT(sink::Messages(), ElementsAre("GUnitVector: multiplying by trans, trans has Shear",
                                            "GUnitVector: multiplying by trans, trans has Shear"));
}

}  // namespace
