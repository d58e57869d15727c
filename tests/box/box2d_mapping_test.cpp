// GBox2d mappings: scaling, division and the corner bounds under matrices and transformations, against Eigen.
#include <Eigen/Geometry>
#include <cmath>
#include <random>

#include "support/box_assertions.h"
#include "support/canonical_values.h"
#include "support/kernel_test.h"
#include "support/random_geometry.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr GBox2d kNullBox2d = canon::kNullBox2d;
constexpr double kEps = canon::kEps;
constexpr const char* kDivideMessage = "GBox2d: trying to divide by 0.0";

// Its coordinates tell every corner apart.
constexpr GBox2d kBox = {{1, 2}, {4, 5}};

class Box2dMappingTest : public KernelTest {};

TEST_F(Box2dMappingTest, ScalingAboutTheOrigin) {
  const GBox2d threes = {{3, 3}, {3, 3}};
  EXPECT_TRUE(SameBox2d(threes * 0.9999999999999999, threes));
  EXPECT_TRUE(SameBox2d(threes * 1.0000000000000002,
                        GBox2d{{3.000000000000001, 3.000000000000001}, {3.000000000000001, 3.000000000000001}}));
  EXPECT_TRUE(SameBox2d(kBox * 2, GBox2d{{2, 4}, {8, 10}}));
  EXPECT_TRUE(SameBox2d(GBox2d{{1, 3}, {2, 4}} * -1, GBox2d{{-2, -4}, {-1, -3}}));
  EXPECT_TRUE(SameBox2d(kBox * 0.0, GBox2d{{0, 0}, {0, 0}}));
  EXPECT_TRUE(SameBox2d(-0.5 * kBox, kBox * -0.5));
  GBox2d inPlace = kBox;
  EXPECT_EQ(&(inPlace *= 3), &inPlace);
  EXPECT_TRUE(SameBox2d(inPlace, kBox * 3));
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

TEST_F(Box2dMappingTest, DivisionScalesByTheReciprocal) {
  for (double s : {0.0, -0.0, 1e-17, std::nextafter(kEps, 0.0)}) {
    sink::Clear();
    EXPECT_TRUE(SameBox2d(kBox / s, canon::kInfiniteBox2d)) << s;
    GBox2d inPlace = kBox;
    EXPECT_EQ(&(inPlace /= s), &inPlace);
    EXPECT_TRUE(SameBox2d(inPlace, canon::kInfiniteBox2d)) << s;
    EXPECT_THAT(sink::Messages(), ElementsAre(kDivideMessage, kDivideMessage)) << s;
  }
  sink::Clear();
  for (double s : {1e-15, kEps, -2.0, 3.0}) EXPECT_TRUE(SameBox2d(kBox / s, kBox * (1.0 / s))) << s;
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// The image of the empty box is empty: a null box, canonical or not, gives the canonical null box under every
// scaling, division and mapping, where its corners would map to proper boxes (the infinite box under the identity
// transformation, a huge box under a turn, the point box at the origin under the factor 0).
TEST_F(Box2dMappingTest, ANullBoxStaysTheCanonicalNullBox) {
  const GTransf2d turn = RotateTransf2d(0.5);
  for (const GBox2d& null : {kNullBox2d, canon::kInvertedBox2d}) {
    for (double s : {2.0, -1.0, 0.0, 1.0}) {
      EXPECT_TRUE(SameBox2d(null * s, kNullBox2d)) << null << " * " << s;
      EXPECT_TRUE(SameBox2d(null / (s == 0.0 ? 0.5 : s), kNullBox2d)) << null << " / " << s;
    }
    EXPECT_TRUE(SameBox2d(null * canon::kQuarterTurn2d, kNullBox2d)) << null;
    EXPECT_TRUE(SameBox2d(canon::kQuarterTurn2d * null, kNullBox2d)) << null;
    EXPECT_TRUE(SameBox2d(null * canon::kIdentityMatrix2d, kNullBox2d)) << null;
    EXPECT_TRUE(SameBox2d(null * canon::kZeroMatrix2d, kNullBox2d)) << null;
    EXPECT_TRUE(SameBox2d(null * turn, kNullBox2d)) << null;
    EXPECT_TRUE(SameBox2d(null * canon::kIdentityTransf2d, kNullBox2d)) << null;
    GBox2d inPlace = null;
    inPlace *= turn;
    EXPECT_TRUE(SameBox2d(inPlace, kNullBox2d)) << null;
    inPlace = null;
    inPlace *= canon::kQuarterTurn2d;
    EXPECT_TRUE(SameBox2d(inPlace, kNullBox2d)) << null;
  }
  EXPECT_THAT(sink::Messages(), IsEmpty());
  // Divided by 0 it is reported first, and stays null.
  EXPECT_TRUE(SameBox2d(canon::kInvertedBox2d / 0.0, kNullBox2d));
  EXPECT_THAT(sink::Messages(), ElementsAre(kDivideMessage));
}

// The row form reads the matrix's columns, the column form its rows.
TEST_F(Box2dMappingTest, MatrixMapsTheCornersInRowOrColumnForm) {
  const GMatrix2d& m = canon::kDistinctMatrix2d;
  EXPECT_TRUE(SameBox2d(canon::kUnitBox2d * m, GBox2d{{0, 0}, {7, 10}}));
  EXPECT_TRUE(SameBox2d(m * canon::kUnitBox2d, GBox2d{{0, 0}, {5, 12}}));
  // The quarter turn: p x M = (-y, x), M x p = (y, -x).
  EXPECT_TRUE(SameBox2d(kBox * canon::kQuarterTurn2d, GBox2d{{-5, 1}, {-2, 4}}));
  EXPECT_TRUE(SameBox2d(canon::kQuarterTurn2d * kBox, GBox2d{{2, -4}, {5, -1}}));
  GBox2d inPlace = kBox;
  EXPECT_EQ(&(inPlace *= canon::kQuarterTurn2d), &inPlace);
  EXPECT_TRUE(SameBox2d(inPlace, kBox * canon::kQuarterTurn2d));
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// A matrix equal to the identity within the relative tolerance returns the box unmapped: a box inverted by less than
// the distance tolerance keeps its order, where mapping its corners would sort them. A transformation has no such
// shortcut.
TEST_F(Box2dMappingTest, OnlyTheMatrixMappingHasAnIdentityShortcut) {
  const GBox2d nearlyInverted = {{1 + 5e-07, 0}, {1, 1}};
  const GMatrix2d nearIdentity = {{1 + 5e-11, 0, 0, 1}};
  EXPECT_TRUE(SameBox2d(nearlyInverted * nearIdentity, nearlyInverted));
  EXPECT_TRUE(SameBox2d(nearIdentity * nearlyInverted, nearlyInverted));
  const GBox2d sorted = {{1, 0}, {1 + 5e-07, 1}};
  const GMatrix2d stretch = {{1 + 2e-10, 0, 0, 1}};
  EXPECT_TRUE(SameBox2d(nearlyInverted * stretch, GBox2d{{1 + 2e-10, 0}, {(1 + 5e-07) * (1 + 2e-10), 1}}));
  EXPECT_TRUE(SameBox2d(nearlyInverted * canon::kIdentityTransf2d, sorted));
  GBox2d inPlace = nearlyInverted;
  inPlace *= canon::kIdentityTransf2d;
  EXPECT_TRUE(SameBox2d(inPlace, sorted));
}

TEST_F(Box2dMappingTest, TransformationMapsTheCornersAsPositions) {
  const GTransf2d t = {canon::kQuarterTurn2d, {10, 20}, 2, 1, 0, 0};
  // Corners (1, 2), (4, 2), (4, 5), (1, 5) go to 2 (-y, x) + (10, 20).
  EXPECT_TRUE(SameBox2d(kBox * t, GBox2d{{0, 22}, {6, 28}}));
}

// Against Eigen: the kernel's box of the mapped corners is Eigen's aligned box of the four corners mapped by the
// same affine map (the kernel's row vectors are Eigen's column vectors with the matrix transposed).
TEST_F(Box2dMappingTest, MappingsMatchEigen) {
  std::mt19937_64 engine(5201);
  for (int i = 0; i < 300; ++i) {
    const GTransf2d t = random_geometry::RigidMotionWithScale2d(engine, i % 2 == 0);
    const GPosition2d a = random_geometry::Position2d(engine, 10), b = random_geometry::Position2d(engine, 10);
    const GBox2d box = BuildBox2d(a, b);
    Eigen::Matrix2d linear;
    linear << t.m_matrix.m_matrix[0], t.m_matrix.m_matrix[2], t.m_matrix.m_matrix[1], t.m_matrix.m_matrix[3];
    Eigen::AlignedBox2d byTransf, byRows, byColumns;
    for (int corner = 0; corner < 4; ++corner) {
      const Eigen::Vector2d c(corner == 1 || corner == 2 ? box.m_high.m_x : box.m_low.m_x,
                              corner >= 2 ? box.m_high.m_y : box.m_low.m_y);
      byTransf.extend(t.m_scaling * (linear * c) + Eigen::Vector2d(t.m_translation.m_x, t.m_translation.m_y));
      byRows.extend(linear * c);
      byColumns.extend(linear.transpose() * c);
    }
    const auto near = [](const GBox2d& kernel, const Eigen::AlignedBox2d& eigen) {
      return NearBox2d(kernel, GBox2d{{eigen.min().x(), eigen.min().y()}, {eigen.max().x(), eigen.max().y()}}, 1e-12);
    };
    EXPECT_TRUE(near(box * t, byTransf)) << i;
    EXPECT_TRUE(near(box * t.m_matrix, byRows)) << i;
    EXPECT_TRUE(near(t.m_matrix * box, byColumns)) << i;
  }
}

}  // namespace
