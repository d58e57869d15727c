// The box mappings by matrices and transformations against their definition, the bounding box of the eight mapped
// corners, bit for bit (signs of zeros included), over ordinary and special inputs; and the two-chain shortcut that
// computes them without the corners, where it must accept and where it must leave the decision to the corners.
#include <cfloat>
#include <cmath>
#include <limits>
#include <random>

#include "box/linear_bounds.h"
#include "support/box_assertions.h"
#include "support/canonical_values.h"
#include "support/kernel_test.h"
#include "support/random_geometry.h"

using ::testing::IsEmpty;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

class BoxMappingBitsTest : public KernelTest {};

// The same bits, or both NaN: which NaN an operation passes on depends on the order of its operands, which the
// compiler may exchange.
::testing::AssertionResult SameBoxBits(const GBox& a, const GBox& b) {
  const double x[6] = {a.m_low.m_x, a.m_low.m_y, a.m_low.m_z, a.m_high.m_x, a.m_high.m_y, a.m_high.m_z};
  const double y[6] = {b.m_low.m_x, b.m_low.m_y, b.m_low.m_z, b.m_high.m_x, b.m_high.m_y, b.m_high.m_z};
  for (int k = 0; k < 6; ++k)
    if (!SameBits(x[k], y[k]) && !(std::isnan(x[k]) && std::isnan(y[k])))
      return ::testing::AssertionFailure() << a << " is not bit for bit " << b;
  return ::testing::AssertionSuccess();
}

// The definitions, from the eight corners of GiveCorners, each mapped as a position, bounded by BuildBox.
template <class MapPosition>
GBox CornerBounds(const GBox& box, MapPosition map) {
  GPosition corners[8];
  box.GiveCorners(corners);
  for (GPosition& c : corners) c = map(c);
  return BuildBox(8, corners);
}

GPosition ColumnProductOf(const GMatrix& matrix, const GPosition& p) {
  const double* m = matrix.m_matrix;
  return {m[0] * p.m_x + m[1] * p.m_y + m[2] * p.m_z, m[3] * p.m_x + m[4] * p.m_y + m[5] * p.m_z,
          m[6] * p.m_x + m[7] * p.m_y + m[8] * p.m_z};
}

GBox RowDefinition(const GBox& box, const GMatrix& m) {
  if (box.IsNull()) return canon::kNullBox;
  if (m.IsIdentity()) return box;
  return CornerBounds(box, [&m](GPosition p) { return p *= m; });
}

GBox ColumnDefinition(const GBox& box, const GMatrix& m) {
  if (m.IsIdentity()) return box;
  return CornerBounds(box, [&m](const GPosition& p) { return ColumnProductOf(m, p); });
}

GBox TransfDefinition(const GBox& box, const GTransf& t) {
  if (box.IsNull()) return canon::kNullBox;
  return CornerBounds(box, [&t](GPosition p) { return p *= t; });
}

// Scaled (a factor within DBL_EPSILON of 1 leaves the box, one <= 0 exchanges the corners), turned by the matrix in
// column form, moved, and bounded again.
GBox LeftTransfDefinition(const GBox& box, const GTransf& t) {
  if (box.IsNull()) return canon::kNullBox;
  const double s = t.m_scaling;
  GBox scaled = box;
  if (!(std::fabs(s - 1.0) < DBL_EPSILON)) {
    const GPosition low = {s * box.m_low.m_x, s * box.m_low.m_y, s * box.m_low.m_z};
    const GPosition high = {s * box.m_high.m_x, s * box.m_high.m_y, s * box.m_high.m_z};
    scaled = s > 0 ? GBox{low, high} : GBox{high, low};
  }
  const GBox turned = ColumnDefinition(scaled, t.m_matrix);
  const GVector& v = t.m_translation;
  return BuildBox(GPosition{turned.m_low.m_x + v.m_x, turned.m_low.m_y + v.m_y, turned.m_low.m_z + v.m_z},
                  GPosition{turned.m_high.m_x + v.m_x, turned.m_high.m_y + v.m_y, turned.m_high.m_z + v.m_z});
}

// Every mapping form against its definition.
::testing::AssertionResult AllFormsMatch(const GBox& box, const GTransf& t) {
  const GMatrix& m = t.m_matrix;
  GBox inPlace = box;
  inPlace *= t;
  GBox inPlaceMatrix = box;
  inPlaceMatrix *= m;
  const struct {
    const char* form;
    GBox kernel, definition;
  } forms[] = {
      {"box * m", box * m, RowDefinition(box, m)},
      {"box *= m", inPlaceMatrix, RowDefinition(box, m)},
      {"m * box", m * box, box.IsNull() ? canon::kNullBox : ColumnDefinition(box, m)},
      {"box * t", box * t, TransfDefinition(box, t)},
      {"box *= t", inPlace, TransfDefinition(box, t)},
      {"t * box", t * box, LeftTransfDefinition(box, t)},
  };
  for (const auto& f : forms) {
    const ::testing::AssertionResult same = SameBoxBits(f.kernel, f.definition);
    if (!same) return ::testing::AssertionFailure() << f.form << ": " << same.message();
  }
  return ::testing::AssertionSuccess();
}

// Ordinary input: boxes a few units wide, rotations with scale factors of either sign and translations.
GTransf OrdinaryTransf(std::mt19937_64& engine) {
  GTransf t = random_geometry::RigidMotionWithScale(engine);
  if (engine() & 1) t.m_scaling = -t.m_scaling;
  return t;
}

GBox OrdinaryBox(std::mt19937_64& engine) {
  return BuildBox(random_geometry::Position(engine, 50), random_geometry::Position(engine, 50));
}

TEST_F(BoxMappingBitsTest, OrdinaryInputMatchesTheCornersBitForBit) {
  std::mt19937_64 engine(5201);
  int accepted = 0;
  for (int i = 0; i < 20000; ++i) {
    const GBox box = OrdinaryBox(engine);
    const GTransf t = OrdinaryTransf(engine);
    ASSERT_TRUE(AllFormsMatch(box, t)) << i << ": " << box;
    // The shortcut decides these itself (a bound of exactly 0 is the only refusal they can meet).
    GBox fast;
    accepted += quenril::AffineBounds(box, quenril::RowImages(t.m_matrix), t.m_scaling, t.m_translation, fast);
    accepted += quenril::LinearBounds(box, quenril::ColumnImages(t.m_matrix), fast);
  }
  EXPECT_EQ(accepted, 40000);
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// Each number drawn from a pool of special values half of the time: zeros of both signs, values whose products
// cancel or tie, the null coordinate, magnitudes whose products overflow or underflow, subnormals, infinities and
// NaN. Small integers make equal products, and zeros of either sign, frequent.
double SpecialOrOrdinary(std::mt19937_64& engine) {
  static const double kPool[] = {0.0,    -0.0,    1.0,     -1.0,     2.0,    -3.0,    0.5,
                                 1e30,   -1e30,   1e300,   -1e300,   1e-300, -1e-300, DBL_MIN,
                                 5e-324, -5e-324, DBL_MAX, -DBL_MAX, kInf,   -kInf,   kNaN};
  constexpr int kPoolSize = sizeof kPool / sizeof kPool[0];
  const auto draw = engine();
  if (draw % 2 == 0) return kPool[(draw >> 8) % kPoolSize];
  if (draw % 4 == 1) return static_cast<double>(static_cast<int>((draw >> 8) % 7) - 3);
  return random_geometry::Uniform(engine, -10, 10);
}

// Boxes are drawn raw as often as built: raw ones may be inverted, null, or hold NaN.
GBox SpecialBox(std::mt19937_64& engine) {
  GBox box;
  double* c = &box.m_low.m_x;
  for (int k = 0; k < 3; ++k) c[k] = SpecialOrOrdinary(engine);
  for (int k = 0; k < 3; ++k) (&box.m_high.m_x)[k] = SpecialOrOrdinary(engine);
  return engine() % 2 ? BuildBox(box.m_low, box.m_high) : box;
}

GTransf SpecialTransf(std::mt19937_64& engine) {
  GTransf t = OrdinaryTransf(engine);
  const auto which = engine() % 4;
  if (which != 0) {  // every element and the factor special or small, or only some
    for (double& e : t.m_matrix.m_matrix)
      if (which == 1 || engine() % 3 == 0) e = SpecialOrOrdinary(engine);
  }
  if (engine() % 2) t.m_scaling = SpecialOrOrdinary(engine);
  if (engine() % 2) t.m_translation = {SpecialOrOrdinary(engine), SpecialOrOrdinary(engine), SpecialOrOrdinary(engine)};
  return t;
}

TEST_F(BoxMappingBitsTest, SpecialInputMatchesTheCornersBitForBit) {
  std::mt19937_64 engine(5202);
  for (int i = 0; i < 200000; ++i) {
    const GBox box = SpecialBox(engine);
    const GTransf t = SpecialTransf(engine);
    ASSERT_TRUE(AllFormsMatch(box, t)) << i << ": " << box;
  }
}

// Where corners tie at zero with different signs, the first corner in corner order gives the bound's sign. The
// quarter turn's zero elements multiply the box's zero and negative coordinates into zeros of both signs.
TEST_F(BoxMappingBitsTest, ZeroBoundsKeepTheSignOfTheFirstCorner) {
  const GBox box = {{-1, -0.0, -2}, {0.0, 1, -0.0}};
  GTransf t = canon::kQuarterTurnZTransf;
  for (const GMatrix& m : {canon::kQuarterTurnZ, canon::kMirrorZ, GMatrix{{-1, -0.0, 0, 0, -1, -0.0, -0.0, 0, -1}}}) {
    t.m_matrix = m;
    for (double s : {1.0, -1.0, 0.0, -0.0, 2.0}) {
      t.m_scaling = s;
      for (const GVector& v : {GVector{0, 0, 0}, GVector{-0.0, -0.0, -0.0}, GVector{1, -0.0, 0}}) {
        t.m_translation = v;
        EXPECT_TRUE(AllFormsMatch(box, t)) << s;
      }
    }
  }
}

// The shortcut's refusals: each one leaves the result to the corners.
TEST_F(BoxMappingBitsTest, ShortcutRefusesWhatTheCornersMustDecide) {
  const GMatrix turn = RotateTransf(0.5, BuildUnitVector(1, 2, 3)).m_matrix;
  const GBox box = {{1, 2, 3}, {4, 5, 6}};
  const GVector t = {1, 2, 3};
  GBox fast = canon::kUnitBox;
  EXPECT_TRUE(quenril::AffineBounds(box, quenril::RowImages(turn), 2.0, t, fast));
  EXPECT_TRUE(SameBoxBits(fast, TransfDefinition(box, {turn, t, 2.0, 1, 0, 0})));
  const GBox boxWithNaN = {{1, kNaN, 3}, {4, 5, 6}};
  const GBox boxWithInf = {{1, 2, 3}, {kInf, 5, 6}};
  GMatrix withNaN = turn, withInf = turn;
  withNaN.m_matrix[4] = kNaN;
  withInf.m_matrix[8] = -kInf;
  const struct {
    const char* what;
    GBox box;
    GMatrix m;
    double s;
    GVector t;
  } refused[] = {
      {"NaN coordinate", boxWithNaN, turn, 2.0, t},
      {"infinite coordinate", boxWithInf, turn, 2.0, t},
      {"NaN element", box, withNaN, 2.0, t},
      {"infinite element", box, withInf, 2.0, t},
      {"NaN factor", box, turn, kNaN, t},
      {"infinite factor", box, turn, kInf, t},
      {"NaN translation", box, turn, 2.0, GVector{1, kNaN, 3}},
      {"overflowing products", {{1, 2, 3}, {1e300, 5, 6}}, GMatrix{{1e300, 0, 1, 0, 1, 0, 0, 0, 1}}, 1.0, t},
      {"overflowing sum", {{1, 2, 3}, {DBL_MAX, DBL_MAX, 6}}, GMatrix{{1, 0, 0, 1, 1, 0, 0, 0, 1}}, 1.0, t},
      {"overflowing scaling", box, turn, 1e308, t},
      {"zero bound", canon::kUnitBox, canon::kIdentityMatrix, 1.0, GVector{0, 5, 5}},
      {"zero factor, zero translation", box, turn, 0.0, GVector{0, 0, 0}},
  };
  for (const auto& r : refused) {
    GBox untouched = canon::kUnitBox;
    EXPECT_FALSE(quenril::AffineBounds(r.box, quenril::RowImages(r.m), r.s, r.t, untouched)) << r.what;
    EXPECT_TRUE(SameBoxBits(untouched, canon::kUnitBox)) << r.what;
  }
  // The linear form refuses a zero bound of either sign.
  EXPECT_FALSE(quenril::LinearBounds(canon::kUnitBox, quenril::RowImages(canon::kIdentityMatrix), fast));
  EXPECT_FALSE(quenril::LinearBounds({{-1, -1, -1}, {-0.0, 1, 1}}, quenril::RowImages(canon::kIdentityMatrix), fast));
}

}  // namespace
