// The repair of a transformation whose matrix drifted from orthonormal.
#include <initializer_list>
#include <limits>
#include <random>

#include "support/canonical_values.h"
#include "support/kernel_test.h"
#include "support/matrix_assertions.h"
#include "support/random_geometry.h"

using ::testing::IsEmpty;

namespace {

struct Healing {
  GTransf out;
  int healed;
  long status;
};

Healing Heal(const GTransf& in) {
  Healing h = {canon::kNullTransf, 7, 7};
  GTransfHealer(in, h.out, &h.healed, &h.status);
  return h;
}

class HealerTest : public KernelTest {};

// An orthonormal matrix is healed as it is: out is in to the bit.
TEST_F(HealerTest, OrthonormalIsHealedUnchanged) {
  for (const GTransf& in : {canon::kIdentityTransf, canon::kMirrorZTransf,
                            RotateTransf(0.7, BuildUnitVector(1, 2, 2), {1, 2, 3}) * ScaleTransf(3)}) {
    const Healing h = Heal(in);
    EXPECT_EQ(h.healed, 1);
    EXPECT_EQ(h.status, 0);
    EXPECT_TRUE(SameTransf(h.out, in));
  }
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// A drifted matrix comes back orthonormal; the translation, the scale and the flags (whatever they hold) are copied.
TEST_F(HealerTest, DriftedIsHealed) {
  std::mt19937_64 engine(4505);
  for (int i = 0; i < 200; ++i) {
    GTransf in = random_geometry::RigidMotionWithScale(engine);
    for (double& e : in.m_matrix.m_matrix) e += random_geometry::Uniform(engine, -1e-7, 1e-7);
    in.m_hasRotation = 2;
    in.m_hasReflection = 3;
    in.m_hasShear = 4;
    const Healing h = Heal(in);
    EXPECT_EQ(h.healed, 1) << i;
    EXPECT_EQ(h.status, 0) << i;
    EXPECT_EQ(in.m_matrix.IsEuclidean(), 0) << i;
    EXPECT_EQ(h.out.m_matrix.IsEuclidean(), 1) << i;
    EXPECT_TRUE(NearMatrix(h.out.m_matrix, in.m_matrix, 1e-6)) << i;
    GTransf expected = in;
    expected.m_matrix = h.out.m_matrix;
    EXPECT_TRUE(SameTransf(h.out, expected)) << i;
  }
}

// A matrix the iteration does not settle within six steps: out is in, not healed, and the status is 0 all the same.
TEST_F(HealerTest, UnsettledIsCopied) {
  const GTransf in = {{{1.5, 0, 0, 0, 1, 0, 0, 0, 1}}, {1, 2, 3}, 2, 1, 0, 1};
  const Healing h = Heal(in);
  EXPECT_EQ(h.healed, 0);
  EXPECT_EQ(h.status, 0);
  EXPECT_TRUE(SameTransf(h.out, in));
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

TEST_F(HealerTest, InPlace) {
  GTransf drifted = {{{1.2, 0, 0, 0, 1, 0, 0, 0, 1}}, {1, 2, 3}, 2, 1, 0, 0};
  int healed = 7;
  long status = 7;
  GTransfHealer(drifted, drifted, &healed, &status);
  EXPECT_EQ(healed, 1);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(SameTransf(drifted, GTransf{canon::kIdentityMatrix, {1, 2, 3}, 2, 1, 0, 0}));
  const GTransf unsettled = {{{1.5, 0, 0, 0, 1, 0, 0, 0, 1}}, {1, 2, 3}, 2, 1, 0, 0};
  GTransf t = unsettled;
  GTransfHealer(t, t, &healed, &status);
  EXPECT_EQ(healed, 0);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(SameTransf(t, unsettled));
}

TEST_F(HealerTest, NonFiniteMatrixIsCopied) {
  const GTransf in = {{{1, 0, 0, 0, std::numeric_limits<double>::quiet_NaN(), 0, 0, 0, 1}}, {1, 2, 3}, 2, 1, 0, 0};
  const Healing h = Heal(in);
  EXPECT_EQ(h.healed, 0);
  EXPECT_EQ(h.status, 0);
  EXPECT_TRUE(SameTransf(h.out, in));
}

}  // namespace
