// The bad-input sweep of the integer arguments, and of every family again under extreme tolerances.
// The integer arguments: decimals and text sizes, indices, flags, counts.
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "operations/table.h"
#include "support/canonical_values.h"
#include "support/kernel_test.h"
#include "support/special_values.h"
#include "sweep/sweep.h"

namespace {

class SettingsSweep : public KernelTest {};

// Every value at decimals of every size, into texts of exactly the size given: the text ends within its buffer, and
// a finite value rounds to a finite number (beyond the range of a double the value needs no rounding: it comes back
// as it is, or as 0 where the rounding unit 10^-decimals exceeds every double).
TEST_F(SettingsSweep, RoundValue) {
  const int decimals[] = {INT_MIN, -400, -308, -23, -2, -1, 0, 2, 9, 10, 22, 23, 99, 100, 308, 309, 400, INT_MAX};
  std::vector<double> values(special::kValues, special::kValues + special::kCount);
  values.insert(values.end(), {2.5, -2.5, 1234.5, DBL_MAX, -DBL_MAX});
  for (double v : values)
    for (int d : decimals)
      for (uint64_t size : {uint64_t{0}, uint64_t{1}, uint64_t{6}, uint64_t{500}}) {
        char* text = size == 0 ? nullptr : static_cast<char*>(std::malloc(size));
        if (text != nullptr) std::memset(text, 'x', size);
        double rounded = -7;
        IMRoundValue(v, d, &rounded, size, text);
        if (text != nullptr) {
          EXPECT_NE(std::memchr(text, '\0', size), nullptr) << v << " " << d << " " << size;
        }
        std::free(text);
        if (std::isfinite(v)) {
          EXPECT_FALSE(std::isnan(rounded)) << v << " at " << d << " decimals";
        }
      }
}

// Indices of every size: each element access reports an index beyond its type's and returns a reference into the
// value itself.
TEST_F(SettingsSweep, Indices) {
  for (unsigned i : {0u, 1u, 2u, 3u, 7u, 0x80000000u, UINT_MAX}) {
    sink::Clear();
    GPosition p = {1, 2, 3};
    GVector v = {1, 2, 3};
    GUnitVector u = {1, 0, 0};
    GBox box = canon::kUnitBox;
    const GMatrix m = canon::kDistinctMatrix;
    const auto within = [](const void* element, const void* value, std::size_t size) {
      const char* e = static_cast<const char*>(element);
      const char* begin = static_cast<const char*>(value);
      return begin <= e && e < begin + size;
    };
    EXPECT_TRUE(within(&p[i], &p, sizeof p)) << i;
    EXPECT_TRUE(within(&v[i], &v, sizeof v)) << i;
    EXPECT_TRUE(within(&u[i], &u, sizeof u)) << i;
    EXPECT_TRUE(within(&box[i], &box, sizeof box)) << i;
    const GVector row = m[i];
    EXPECT_EQ(row.m_x, m.m_matrix[3 * (i < 2 ? i : 2)]) << i;
    EXPECT_EQ(sink::Count(), i >= 3 ? 5u : i == 2 ? 1u : 0u) << i;
  }
}

// Flags and switches of every size are stored as their low 8 bits; every validation id addresses a flag.
TEST_F(SettingsSweep, IntegerArguments) {
  for (int flag : {INT_MIN, -1, 0, 1, 2, 255, 256, 257, INT_MAX}) {
    const GTransf t = BuildTransf(canon::kIdentityMatrix, {0, 0, 0}, 1, flag, flag, flag);
    const unsigned char low = static_cast<unsigned char>(flag & 0xff);
    EXPECT_EQ(t.m_hasRotation, low) << flag;
    EXPECT_EQ(t.m_hasShear, low) << flag;
    const GMatrix m = BuildMatrix(canon::kUnitX, canon::kUnitY, canon::kUnitZ, flag);
    EXPECT_EQ(m.m_matrix[1], 0) << flag;  // rows or columns of the identity alike
    SetValidLevel(flag);
    EXPECT_EQ(GetValidLevel(), flag);
    SetValidLevel(0);
    SetValidate(flag);
    EXPECT_EQ(GetValidate(), flag);
    // Answered from then on without the registry (the switches that read it are the registry suite's, which sets up
    // a store of its own).
    SetMathValidateLevel(flag);
    EXPECT_EQ(CheckRegistryForMathValidateLevel(), flag);
  }
  for (int id = 0; id < 256; ++id) {
    SetValidationFlag(static_cast<unsigned char>(id));
    EXPECT_EQ(CheckValidationFlag(static_cast<unsigned char>(id)), 1) << id;
    ResetValidationFlag(static_cast<unsigned char>(id));
    EXPECT_EQ(CheckValidationFlag(static_cast<unsigned char>(id)), 0) << id;
  }
}

// Counts of every size: none is read beyond, and none that cannot hold positions is taken.
TEST_F(SettingsSweep, Counts) {
  EXPECT_TRUE(SameXyz(BuildBox(0, nullptr).m_low, canon::kNullBox.m_low));
  std::vector<GPosition> array(canon::kUnitSquareCount);
  std::vector<unsigned long> counts = {0, 3};
  // Where unsigned long is wider than the fence's count, a count it cannot hold is refused before any position is
  // read; where it is not, ULONG_MAX positions are the caller's to provide.
  if (sizeof(unsigned long) > sizeof(uint32_t)) counts.push_back(ULONG_MAX);
  for (unsigned long count : counts) {
    GPtFence fence = {0, array.data(), {}, 0, 0};
    long status = -1;
    BuildPtFence(count, canon::kUnitSquare, canon::kUnitZ, 1, 0, fence, &status);
    EXPECT_EQ(status, 2) << count;
    EXPECT_EQ(fence.m_numPoints, 0u) << count;
  }
  // A fence that claims more positions than any array holds, and none: every operation refuses it.
  sink::Clear();
  const GPtFence lost = {UINT32_MAX, nullptr, canon::kUnitZ, 1, 0};
  EXPECT_TRUE(SameXyz(PtFenceRange(lost).m_low, canon::kNullBox.m_low));
  EXPECT_EQ(lost && canon::kUnitBox, 0);
  GPtFrustum frustum = {lost, {0, 0, -1}};
  EXPECT_TRUE(SameXyz(PtFrustumRange(frustum).m_low, canon::kNullBox.m_low));
  frustum *= canon::kIdentityTransf;
  EXPECT_EQ(sink::Count(), 4u);
}

// The tolerances are arguments of nearly every operation: every family's sweep again with all three 0, and with
// every comparison as coarse as the order allows. (The text form reads no tolerance.)
TEST_F(SettingsSweep, EveryFamilyUnderExtremeTolerances) {
  const double settings[][3] = {{0, 0, 0}, {1, 1e300, 1e300}};
  for (const auto& s : settings) {
    SetTolerances(s[0], s[1], s[2]);
    for (auto family :
         {&operations::SettingsOperations, &operations::VectorOperations, &operations::TransfOperations,
          &operations::BoxOperations, &operations::VolumeOperations, &operations::PlaneOperations,
          &operations::ClipVolumeAndPrismOperations, &operations::AssertionOperations, &operations::SceneOperations}) {
      SCOPED_TRACE(testing::Message() << "tolerances " << s[0] << " " << s[1] << " " << s[2]);
      sweep::Sweep(family());
    }
  }
}

}  // namespace
