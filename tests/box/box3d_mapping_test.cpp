// GBox mappings: scaling, division and the corner bounds under matrices, transformations and 4x4 matrices; every form
// against its definition, the bounding box of the eight mapped corners, bit for bit (signs of zeros included), over
// ordinary and special inputs; and the two-chain shortcut that computes them without the corners, where it must
// accept and where it must leave the decision to the corners.
#include <Eigen/Geometry>
#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <utility>

#include "box/linear_bounds.h"
#include "support/box_assertions.h"
#include "support/canonical_values.h"
#include "support/eigen_bridge.h"
#include "support/kernel_test.h"
#include "support/random_geometry.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr GBox kNullBox = canon::kNullBox;
constexpr double kEps = canon::kEps;
constexpr const char* kDivideMessage = "GBox: trying to divide by 0.0";

// Its coordinates tell every corner apart.
constexpr GBox kBox = {{1, 2, 3}, {4, 5, 6}};

class BoxMappingTest : public KernelTest {};

TEST_F(BoxMappingTest, ScalingAboutTheOrigin) {
  const GBox threes = {{3, 3, 3}, {3, 3, 3}};
  // A factor closer to 1 than DBL_EPSILON leaves the box alone; the next one up scales it.
  EXPECT_TRUE(SameBox(threes * 0.9999999999999999, threes));
  EXPECT_TRUE(SameBox(threes * 1.0000000000000002, GBox{{3.000000000000001, 3.000000000000001, 3.000000000000001},
                                                        {3.000000000000001, 3.000000000000001, 3.000000000000001}}));
  EXPECT_TRUE(SameBox(kBox * 2, GBox{{2, 4, 6}, {8, 10, 12}}));
  // A factor <= 0 exchanges the corners, so that the result stays proper; 0 gives the point box at the origin.
  EXPECT_TRUE(SameBox(kBox * -2, GBox{{-8, -10, -12}, {-2, -4, -6}}));
  EXPECT_TRUE(SameBox(kBox * 0.0, GBox{{0, 0, 0}, {0, 0, 0}}));
  EXPECT_TRUE(SameBox(-0.5 * kBox, kBox * -0.5));
  GBox inPlace = kBox;
  EXPECT_EQ(&(inPlace *= 3), &inPlace);
  EXPECT_TRUE(SameBox(inPlace, kBox * 3));
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// Below DBL_EPSILON in magnitude (strict) the divisor is refused; otherwise the box is scaled by 1/s.
TEST_F(BoxMappingTest, DivisionScalesByTheReciprocal) {
  for (double s : {0.0, -0.0, 1e-17, -1e-17, std::nextafter(kEps, 0.0)}) {
    sink::Clear();
    EXPECT_TRUE(SameBox(kBox / s, canon::kInfiniteBox)) << s;
    GBox inPlace = kBox;
    EXPECT_EQ(&(inPlace /= s), &inPlace);
    EXPECT_TRUE(SameBox(inPlace, canon::kInfiniteBox)) << s;
    EXPECT_THAT(sink::Messages(), ElementsAre(kDivideMessage, kDivideMessage)) << s;
  }
  sink::Clear();
  for (double s : {1e-15, kEps, -2.0, 3.0, 1.0}) {
    EXPECT_TRUE(SameBox(kBox / s, kBox * (1.0 / s))) << s;
    GBox inPlace = kBox;
    inPlace /= s;
    EXPECT_TRUE(SameBox(inPlace, kBox * (1.0 / s))) << s;
  }
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// The row form reads the columns of the matrix, the column form its rows: for the unit box and a positive matrix the
// high corner is the sum of the columns or of the rows.
TEST_F(BoxMappingTest, MatrixMapsTheCornersInRowOrColumnForm) {
  const GMatrix& m = canon::kDistinctMatrix;
  EXPECT_TRUE(SameBox(canon::kUnitBox * m, GBox{{0, 0, 0}, {26, 33, 41}}));
  EXPECT_TRUE(SameBox(m * canon::kUnitBox, GBox{{0, 0, 0}, {10, 31, 59}}));
  // The quarter turn: p x M = (-y, x, z), M x p = (y, -x, z).
  EXPECT_TRUE(SameBox(kBox * canon::kQuarterTurnZ, GBox{{-5, 1, 3}, {-2, 4, 6}}));
  EXPECT_TRUE(SameBox(canon::kQuarterTurnZ * kBox, GBox{{2, -4, 3}, {5, -1, 6}}));
  GBox inPlace = kBox;
  EXPECT_EQ(&(inPlace *= canon::kQuarterTurnZ), &inPlace);
  EXPECT_TRUE(SameBox(inPlace, kBox * canon::kQuarterTurnZ));
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// A matrix equal to the identity within the relative tolerance returns the box as it is, unmapped: a box inverted
// by less than the distance tolerance keeps its order, where mapping its corners would sort them.
TEST_F(BoxMappingTest, IdentityMatrixReturnsTheBoxUnchanged) {
  const GBox nearlyInverted = {{1 + 5e-07, 2, 3}, {1, 5, 6}};
  GMatrix nearIdentity = canon::kIdentityMatrix;
  nearIdentity.m_matrix[1] = 1e-10;
  for (const GMatrix& m : {canon::kIdentityMatrix, nearIdentity}) {
    EXPECT_TRUE(SameBox(nearlyInverted * m, nearlyInverted));
    EXPECT_TRUE(SameBox(m * nearlyInverted, nearlyInverted));
    GBox inPlace = nearlyInverted;
    inPlace *= m;
    EXPECT_TRUE(SameBox(inPlace, nearlyInverted));
  }
  // Just beyond the relative tolerance the corners are mapped, and so sorted.
  GMatrix offIdentity = canon::kIdentityMatrix;
  offIdentity.m_matrix[1] = 2e-10;
  const GBox sorted = nearlyInverted * offIdentity;
  EXPECT_EQ(sorted.m_low.m_x, 1);
  EXPECT_EQ(sorted.m_high.m_x, 1 + 5e-07);
}

// box * t maps the corners as positions, s (p x M) + t; t * box scales, turns by M in column form, then translates.
TEST_F(BoxMappingTest, TransformationOrdersReadTheMatrixTransposed) {
  GTransf t = canon::kQuarterTurnZTransf;
  t.m_scaling = 2;
  t.m_translation = {10, 0, 0};
  // (-2y + 10, 2x, 2z) and (2y + 10, -2x, 2z).
  EXPECT_TRUE(SameBox(kBox * t, GBox{{0, 2, 6}, {6, 8, 12}}));
  EXPECT_TRUE(SameBox(t * kBox, GBox{{14, -8, 6}, {20, -2, 12}}));
  GBox inPlace = kBox;
  EXPECT_EQ(&(inPlace *= t), &inPlace);
  EXPECT_TRUE(SameBox(inPlace, kBox * t));
  // A negative factor: t * box exchanges the corners when it scales.
  t = canon::kIdentityTransf;
  t.m_scaling = -1;
  t.m_translation = {0.5, 0, 0};
  EXPECT_TRUE(SameBox(t * kBox, GBox{{-3.5, -5, -6}, {-0.5, -2, -3}}));
  EXPECT_TRUE(SameBox(kBox * t, GBox{{-3.5, -5, -6}, {-0.5, -2, -3}}));
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// box * t has no identity shortcut: the identity transformation sorts the corners of a nearly inverted box, as does
// the final BuildBox of t * box, while the matrix step of t * box returns it as it is.
TEST_F(BoxMappingTest, IdentityTransformationRebuildsTheBox) {
  const GBox nearlyInverted = {{1 + 5e-07, 2, 3}, {1, 5, 6}};
  const GBox sorted = {{1, 2, 3}, {1 + 5e-07, 5, 6}};
  EXPECT_TRUE(SameBox(nearlyInverted * canon::kIdentityTransf, sorted));
  EXPECT_TRUE(SameBox(canon::kIdentityTransf * nearlyInverted, sorted));
}

// The column reading of m12 translates x; the row reading takes it as the weight of x and divides.
TEST_F(BoxMappingTest, HomogeneousMatrixMapsTheCornersInEitherReading) {
  G4x4 m = canon::kIdentity4x4;
  m.m_matrix[12] = 10;
  EXPECT_TRUE(SameBox(m * canon::kUnitBox, GBox{{10, 0, 0}, {11, 1, 1}}));
  EXPECT_TRUE(SameBox(canon::kUnitBox * m, GBox{{0, 0, 0}, {1 * (1.0 / 11), 1, 1}}));
  GBox inPlace = canon::kUnitBox;
  EXPECT_EQ(&(inPlace *= m), &inPlace);  // the matrix on the left
  EXPECT_TRUE(SameBox(inPlace, GBox{{10, 0, 0}, {11, 1, 1}}));
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// A perspective division by w = z: the corners behind the eye (z = -1) are mapped and kept like the others.
TEST_F(BoxMappingTest, HomogeneousMatrixClipsNoCorner) {
  G4x4 perspective = canon::kIdentity4x4;
  perspective.m_matrix[11] = 1;
  perspective.m_matrix[15] = 0;
  const GBox box = {{1, 1, -1}, {2, 2, 1}};
  EXPECT_TRUE(SameBox(perspective * box, GBox{{-2, -2, 1}, {2, 2, 1}}));
  // The four corners in the plane of the eye have weight 0: each reports, and its numerators are multiplied by 1e30.
  EXPECT_TRUE(SameBox(perspective * canon::kUnitBox, GBox{{0, 0, 0}, {1e30, 1e30, 1}}));
  EXPECT_THAT(sink::Messages(), ElementsAre("GPosition: in multiplying G4x4, trying to divide by 0.0",
                                            "GPosition: in multiplying G4x4, trying to divide by 0.0",
                                            "GPosition: in multiplying G4x4, trying to divide by 0.0",
                                            "GPosition: in multiplying G4x4, trying to divide by 0.0"));
}

// The image of the empty box is empty: every mapping, scaling and division of a null box gives the canonical null
// box, where mapping the sentinel corners would give the infinite box (identity transformation) or a huge proper box
// (a rotation).
TEST_F(BoxMappingTest, NullBoxMapsToTheCanonicalNullBox) {
  const GTransf turn = RotateTransf(0.5, BuildUnitVector(1, 2, 3), GPosition{1, 1, 1});
  G4x4 general;
  for (int k = 0; k < 16; ++k) general.m_matrix[k] = k + 1;
  const std::pair<const char*, std::function<GBox(const GBox&)>> forms[] = {
      {"* 1", [](const GBox& b) { return b * 1.0; }},
      {"* 2", [](const GBox& b) { return b * 2.0; }},
      {"* -2", [](const GBox& b) { return b * -2.0; }},
      {"* 0", [](const GBox& b) { return b * 0.0; }},
      {"2 *", [](const GBox& b) { return 2.0 * b; }},
      {"*= -1", [](GBox b) { return b *= -1.0; }},
      {"/ 4", [](const GBox& b) { return b / 4.0; }},
      {"/= -1e-10", [](GBox b) { return b /= -1e-10; }},
      {"* identity matrix", [](const GBox& b) { return b * canon::kIdentityMatrix; }},
      {"* quarter turn", [](const GBox& b) { return b * canon::kQuarterTurnZ; }},
      {"matrix *", [](const GBox& b) { return canon::kDistinctMatrix * b; }},
      {"*= matrix", [](GBox b) { return b *= canon::kDistinctMatrix; }},
      {"* identity transf", [](const GBox& b) { return b * canon::kIdentityTransf; }},
      {"* turn", [turn](const GBox& b) { return b * turn; }},
      {"identity transf *", [](const GBox& b) { return canon::kIdentityTransf * b; }},
      {"turn *", [turn](const GBox& b) { return turn * b; }},
      {"*= turn", [turn](GBox b) { return b *= turn; }},
      {"* identity 4x4", [](const GBox& b) { return b * canon::kIdentity4x4; }},
      {"* 4x4", [general](const GBox& b) { return b * general; }},
      {"4x4 *", [general](const GBox& b) { return general * b; }},
      {"*= 4x4", [general](GBox b) { return b *= general; }},
  };
  for (const GBox& null : {kNullBox, canon::kInvertedBox}) {
    for (const auto& [name, map] : forms) EXPECT_TRUE(SameBox(map(null), kNullBox)) << name << " of " << null;
  }
  EXPECT_THAT(sink::Messages(), IsEmpty());
  // Division by too small a number still reports.
  EXPECT_TRUE(SameBox(canon::kInvertedBox / 0.0, kNullBox));
  GBox inPlace = kNullBox;
  inPlace /= 1e-17;
  EXPECT_TRUE(SameBox(inPlace, kNullBox));
  EXPECT_THAT(sink::Messages(), ElementsAre(kDivideMessage, kDivideMessage));
  // Translation moves a null box like any other and is not among them.
  GBox moved = canon::kInvertedBox;
  moved += GVector{1, 0, 0};
  EXPECT_TRUE(SameBox(moved, GBox{{1, 0, 2}, {2, 1, 1}}));
}

GBox RandomBox(std::mt19937_64& engine) {
  return BuildBox(random_geometry::Position(engine, 10), random_geometry::Position(engine, 10));
}

// Every corner, mapped as the form maps a position, lies in the result, and every face of the result is reached by
// one of them: the result is the exact bounding box.
template <class MapPosition>
::testing::AssertionResult BoundsExactly(const GBox& box, const GBox& mapped, MapPosition map) {
  GPosition corners[8];
  box.GiveCorners(corners);
  bool touches[6] = {};
  for (GPosition& c : corners) {
    c = map(c);
    if (!(mapped >> c)) return ::testing::AssertionFailure() << "a mapped corner is outside " << mapped;
    for (int axis = 0; axis < 3; ++axis) {
      touches[axis] = touches[axis] || c[axis] == mapped.m_low[axis];
      touches[3 + axis] = touches[3 + axis] || c[axis] == mapped.m_high[axis];
    }
  }
  for (bool t : touches)
    if (!t) return ::testing::AssertionFailure() << "a face of " << mapped << " is reached by no corner";
  return ::testing::AssertionSuccess();
}

// t * box in the terms of a single position: s (M x p) + t, the matrix read by rows.
GPosition ColumnFormImage(const GTransf& t, const GPosition& p) {
  const double* m = t.m_matrix.m_matrix;
  const double s = t.m_scaling;
  const GPosition q = {s * p.m_x, s * p.m_y, s * p.m_z};
  return {(m[0] * q.m_x + m[1] * q.m_y + m[2] * q.m_z) + t.m_translation.m_x,
          (m[3] * q.m_x + m[4] * q.m_y + m[5] * q.m_z) + t.m_translation.m_y,
          (m[6] * q.m_x + m[7] * q.m_y + m[8] * q.m_z) + t.m_translation.m_z};
}

TEST_F(BoxMappingTest, MappedBoxBoundsEveryMappedCornerExactly) {
  std::mt19937_64 engine(5101);
  for (int i = 0; i < 500; ++i) {
    const GBox box = RandomBox(engine);
    const GTransf t = random_geometry::RigidMotionWithScale(engine);
    EXPECT_TRUE(BoundsExactly(box, box * t, [&t](GPosition p) { return p *= t; })) << i;
    EXPECT_TRUE(BoundsExactly(box, t * box, [&t](const GPosition& p) { return ColumnFormImage(t, p); })) << i;
    EXPECT_TRUE(BoundsExactly(box, box * t.m_matrix, [&t](GPosition p) { return p *= t.m_matrix; })) << i;
    G4x4 perspective = canon::kIdentity4x4;
    perspective.m_matrix[3] = random_geometry::Uniform(engine, -0.01, 0.01);
    perspective.m_matrix[13] = random_geometry::Uniform(engine, -5, 5);
    EXPECT_TRUE(BoundsExactly(box, perspective * box, [&](const GPosition& p) { return perspective * p; })) << i;
    EXPECT_TRUE(BoundsExactly(box, box * perspective, [&](const GPosition& p) { return p * perspective; })) << i;
  }
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

Eigen::AlignedBox3d ToEigen(const GBox& box) {
  return {eigen_bridge::Column(box.m_low), eigen_bridge::Column(box.m_high)};
}

GBox FromEigen(const Eigen::AlignedBox3d& box) {
  return {{box.min().x(), box.min().y(), box.min().z()}, {box.max().x(), box.max().y(), box.max().z()}};
}

// Eigen bounds the image from the centre and the half sizes, in other roundings: for coordinates of at most a few
// hundred the two agree within 1e-12. box * t is Eigen's map x -> s M^T x + t; t * box reads the matrix
// transposed, so it is x -> s M x + t.
TEST_F(BoxMappingTest, AgreesWithEigensAlignedBox) {
  std::mt19937_64 engine(5102);
  for (int i = 0; i < 500; ++i) {
    const GBox box = RandomBox(engine);
    const GTransf t = random_geometry::RigidMotionWithScale(engine);
    EXPECT_TRUE(NearBox(box * t, FromEigen(ToEigen(box).transformed(eigen_bridge::Affine(t))), 1e-12)) << i;
    Eigen::Affine3d columnForm = eigen_bridge::Affine(t);
    columnForm.linear() = t.m_scaling * eigen_bridge::Elements(t.m_matrix);
    EXPECT_TRUE(NearBox(t * box, FromEigen(ToEigen(box).transformed(columnForm)), 1e-12)) << i;
  }
}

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

TEST_F(BoxMappingTest, OrdinaryInputMatchesTheCornersBitForBit) {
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

TEST_F(BoxMappingTest, SpecialInputMatchesTheCornersBitForBit) {
  std::mt19937_64 engine(5202);
  for (int i = 0; i < 200000; ++i) {
    const GBox box = SpecialBox(engine);
    const GTransf t = SpecialTransf(engine);
    ASSERT_TRUE(AllFormsMatch(box, t)) << i << ": " << box;
  }
}

// Where corners tie at zero with different signs, the first corner in corner order gives the bound's sign. The
// quarter turn's zero elements multiply the box's zero and negative coordinates into zeros of both signs.
TEST_F(BoxMappingTest, ZeroBoundsKeepTheSignOfTheFirstCorner) {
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
TEST_F(BoxMappingTest, ShortcutRefusesWhatTheCornersMustDecide) {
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
