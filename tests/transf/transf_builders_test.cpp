// The builders of GTransf: their fields, the sense of rotations and fixed points.
#include <cmath>
#include <initializer_list>
#include <random>

#include "math/elementary.h"
#include "support/canonical_values.h"
#include "support/kernel_test.h"
#include "support/mapped.h"
#include "support/matrix_assertions.h"
#include "support/random_geometry.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The translation that keeps p fixed: p - p x M, each coordinate p_j - (p.x M(0,j) + p.y M(1,j) + p.z M(2,j)).
GVector FixedPointTranslation(const GPosition& p, const GMatrix& matrix) {
  const double* m = matrix.m_matrix;
  return {p.m_x - (p.m_x * m[0] + p.m_y * m[3] + p.m_z * m[6]), p.m_y - (p.m_x * m[1] + p.m_y * m[4] + p.m_z * m[7]),
          p.m_z - (p.m_x * m[2] + p.m_y * m[5] + p.m_z * m[8])};
}

class TransfBuildersTest : public KernelTest {};

// Every builder of the table, field by field: the matrix builders' own matrices, the fixed-point translation,
// scale 1 for the rigid builders, and the flags each sets.
TEST_F(TransfBuildersTest, EveryField) {
  const GPosition p = {1, -2, 3};
  const GUnitVector axis = BuildUnitVector(1, 2, 2);
  const GMatrix& I = canon::kIdentityMatrix;
  const GMatrix turn = Rotation(0.7, axis), turnCS = Rotation(0.6, 0.8, axis), mirror = Reflection(axis);
  struct Case {
    const char* what;
    GTransf built, expected;
  };
  const Case cases[] = {
      {"ScaleTransf(s)", ScaleTransf(2.5), {I, {0, 0, 0}, 2.5, 0, 0, 0}},
      {"ScaleTransf(0)", ScaleTransf(0), {I, {0, 0, 0}, 0, 0, 0, 0}},
      {"ScaleTransf(1)", ScaleTransf(1), canon::kIdentityTransf},
      {"ScaleTransf(s, p)", ScaleTransf(2.5, p), {I, {-1.5, 3, -4.5}, 2.5, 0, 0, 0}},
      {"ScaleTransf(-2, p)", ScaleTransf(-2, p), {I, {3, -6, 9}, -2, 0, 0, 0}},
      {"TranslateTransf", TranslateTransf({4, 5, -6}), {I, {4, 5, -6}, 1, 0, 0, 0}},
      {"RotateTransf(angle, axis)", RotateTransf(0.7, axis), {turn, {0, 0, 0}, 1, 1, 0, 0}},
      {"RotateTransf(0, axis)", RotateTransf(0.0, axis), {Rotation(0.0, axis), {0, 0, 0}, 1, 1, 0, 0}},
      {"RotateTransf(angle, axis, p)",
       RotateTransf(0.7, axis, p),
       {Rotation(quenril::Cos(0.7), quenril::Sin(0.7), axis), FixedPointTranslation(p, turn), 1, 1, 0, 0}},
      {"RotateTransf(c, s, axis)", RotateTransf(0.6, 0.8, axis), {turnCS, {0, 0, 0}, 1, 1, 0, 0}},
      {"RotateTransf(c, s, axis, p)",
       RotateTransf(0.6, 0.8, axis, p),
       {turnCS, FixedPointTranslation(p, turnCS), 1, 1, 0, 0}},
      {"ReflectTransf(n)", ReflectTransf(axis), {mirror, {0, 0, 0}, 1, 0, 1, 0}},
      {"ReflectTransf(n, p)", ReflectTransf(axis, p), {mirror, FixedPointTranslation(p, mirror), 1, 0, 1, 0}},
      {"BuildTransf",
       BuildTransf(canon::kDistinctMatrix, {1, 2, 3}, -4, 1, 0, 1),
       {canon::kDistinctMatrix, {1, 2, 3}, -4, 1, 0, 1}},
      // The low 8 bits of each flag.
      {"BuildTransf(256, 257, -1)", BuildTransf(I, {0, 0, 0}, 1, 256, 257, -1), {I, {0, 0, 0}, 1, 0, 1, 255}},
      {"BuildTransf(2, 511, 0x1234)", BuildTransf(I, {0, 0, 0}, 1, 2, 511, 0x1234), {I, {0, 0, 0}, 1, 2, 255, 0x34}},
  };
  for (const Case& c : cases) EXPECT_TRUE(SameTransf(c.built, c.expected)) << c.what;
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// A positive angle turns counter-clockwise seen from the tip of the axis.
TEST_F(TransfBuildersTest, RotationSense) {
  const double angle = 0.3;
  EXPECT_TRUE(NearXyz(Mapped(GPosition{0, 1, 0}, RotateTransf(angle, canon::kUnitX)),
                      GPosition{0, std::cos(angle), std::sin(angle)}, 1e-16));
  EXPECT_TRUE(NearXyz(Mapped(GPosition{0, 0, 1}, RotateTransf(angle, canon::kUnitY)),
                      GPosition{std::sin(angle), 0, std::cos(angle)}, 1e-16));
  EXPECT_TRUE(NearXyz(Mapped(GPosition{1, 0, 0}, RotateTransf(angle, canon::kUnitZ)),
                      GPosition{std::cos(angle), std::sin(angle), 0}, 1e-16));
  EXPECT_TRUE(SameTransf(RotateTransf(0.0, 1.0, canon::kUnitZ), canon::kQuarterTurnZTransf));
  EXPECT_TRUE(SameTransf(ReflectTransf(canon::kUnitZ), canon::kMirrorZTransf));
}

// Each builder about a point keeps the point fixed; the rotation keeps its axis through the point, the reflection
// mirrors at the plane through it, the scaling scales the distances from it.
TEST_F(TransfBuildersTest, FixedPoints) {
  std::mt19937_64 engine(4201);
  for (int i = 0; i < 300; ++i) {
    const GPosition p = random_geometry::Position(engine, 100);
    const GUnitVector axis = random_geometry::Direction(engine);
    const double angle = random_geometry::Uniform(engine, -7, 7), s = random_geometry::Uniform(engine, -3, 3);
    const GPosition alongAxis = {p.m_x + axis.m_x, p.m_y + axis.m_y, p.m_z + axis.m_z};
    const GPosition mirrored = {p.m_x - axis.m_x, p.m_y - axis.m_y, p.m_z - axis.m_z};
    for (const GTransf& rotation :
         {RotateTransf(angle, axis, p), RotateTransf(quenril::Cos(angle), quenril::Sin(angle), axis, p)}) {
      EXPECT_TRUE(NearXyz(Mapped(p, rotation), p, 1e-12)) << i;
      EXPECT_TRUE(NearXyz(Mapped(alongAxis, rotation), alongAxis, 1e-12)) << i;
    }
    const GTransf reflection = ReflectTransf(axis, p);
    EXPECT_TRUE(NearXyz(Mapped(p, reflection), p, 1e-12)) << i;
    EXPECT_TRUE(NearXyz(Mapped(alongAxis, reflection), mirrored, 1e-12)) << i;
    const GTransf scaling = ScaleTransf(s, p);
    EXPECT_TRUE(NearXyz(Mapped(p, scaling), p, 1e-12)) << i;
    EXPECT_TRUE(NearXyz(Mapped(alongAxis, scaling),
                        GPosition{p.m_x + s * axis.m_x, p.m_y + s * axis.m_y, p.m_z + s * axis.m_z}, 1e-12))
        << i;
  }
}

// The builders check nothing; the matrix builder's message for a cosine above 1 comes through once.
TEST_F(TransfBuildersTest, MessagesOfTheMatrixBuilders) {
  const GTransf t = RotateTransf(2.0, 0.0, canon::kUnitZ, {1, 1, 1});
  EXPECT_TRUE(SameMatrix(t.m_matrix, GMatrix{{2, 0, 0, 0, 2, 0, 0, 0, 1}}));
  EXPECT_TRUE(SameXyz(t.m_translation, GVector{-1, -1, 0}));
  EXPECT_EQ(t.m_hasRotation, 1);
  EXPECT_THAT(sink::Messages(), ElementsAre("GMatrix: abs(cosine or sine of angle) > 1.0"));
  sink::Clear();
  RotateTransf(0.0, -1.5, canon::kUnitZ);
  EXPECT_THAT(sink::Messages(), ElementsAre("GMatrix: abs(cosine or sine of angle) > 1.0"));
  sink::Clear();
  // A non-unit normal is used as it is.
  EXPECT_TRUE(SameMatrix(ReflectTransf(GUnitVector{2, 0, 0}).m_matrix, GMatrix{{-7, 0, 0, 0, 1, 0, 0, 0, 1}}));
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

}  // namespace
