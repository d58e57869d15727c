// The validity assertions of bore lines and cones, point fences and frustums, right prisms and clip volumes.
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "support/canonical_values.h"
#include "support/kernel_test.h"

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr const char* kInvalidPosition = "GPosition has an invalid coordinate";
constexpr const char* kNullUnit = "GUnitVector: using a NULL unit vector";
constexpr const char* kNotUnit = "GUnitVector: vector is not a unit vector";
constexpr const char* kBadLine = "GBoreLine has an invalid front, back, or radius";
constexpr const char* kConeEye = "GBoreCone: eye point is between front and back planes";
constexpr const char* kFenceFew = "GPtFence: Less than 4 points";
constexpr const char* kFenceNull = "GPtFence: NULL pointer";
constexpr const char* kFenceOpen = "GPtFence: point set is not closed";
constexpr const char* kFenceNotPlanar = "GPtFence: point set is not planar with respect to direction vector";
constexpr const char* kFenceLimits = "GPtFence: invalid m_front or m_back";
constexpr const char* kFrustumEye = "GPtFrustum: eye point is between front and back planes";
constexpr const char* kPrismFew = "GRtPrism: Less than 4 points";
constexpr const char* kPrismNull = "GRtPrism: NULL pointer";
constexpr const char* kPrismOpen = "GRtPrism: point set is not closed";
constexpr const char* kPrismNotFlat = "GRtPrism: point set is not planar in xz";
constexpr const char* kPrismHeight = "GRtPrism: invalid height";

// A distance tolerance that sums and means of a few points keep exactly: t = 2^-20.
const double kT = std::ldexp(1, -20);

class VolumeAssertionsTest : public KernelTest {
 protected:
  void SetUp() override {
    KernelTest::SetUp();
    SetTolerances(1e-10, kT, 1e-3);
  }
};

using Messages = std::vector<std::string>;

TEST_F(VolumeAssertionsTest, BoreLines) {
  struct Case {
    GBoreLine line;
    Messages messages;
  } cases[] = {
      {canon::kBoreLineAlongX, {kBadLine}},  // radius 0
      {{{0, 0, 0}, canon::kUnitX, 2, 2, 1e-9}, {}},
      {{{0, 0, 0}, canon::kUnitX, 1e30, -1e30, 1}, {}},
      {{{0, 0, 0}, canon::kUnitX, 1, std::nextafter(1, 2), 1}, {kBadLine}},
      {{{0, 0, 0}, canon::kUnitX, 1, -1, -1}, {kBadLine}},
      {{{0, 0, 0}, canon::kUnitX, kNaN, kNaN, kNaN}, {}},
      {{{kNaN, 0, 0}, {0, 0, 0}, -1, 1, 0}, {kInvalidPosition, kNullUnit, kBadLine}},
  };
  for (const Case& c : cases) {
    Gassert_valid(c.line);
    EXPECT_THAT(sink::Messages(), ElementsAreArray(c.messages));
    sink::Clear();
  }
}

// Along +z from the origin, front plane at z = 1, back plane at z = -1: the eye point may not lie more than t behind
// the front plane and less than t behind the back plane (both strict).
TEST_F(VolumeAssertionsTest, BoreConeEyePoint) {
  const GBoreLine line = {{0, 0, 0}, canon::kUnitZ, 1, -1, 0.5};
  struct Case {
    double eyeZ;
    bool between;
  } cases[] = {{0, true},
               {1 - kT, false},  // exactly t behind the front plane
               {std::nextafter(1 - kT, 0), true},
               {-1 - kT, false},  // exactly t behind the back plane
               {std::nextafter(-1 - kT, 0), true},
               {std::nextafter(-1 - kT, -2), false},
               {5, false},
               {-5, false},
               {kNaN, false}};
  for (const Case& c : cases) {
    Gassert_valid(GBoreCone{line, {3, -4, c.eyeZ}});
    const Messages expected = std::isnan(c.eyeZ) ? Messages{kInvalidPosition}
                              : c.between        ? Messages{kConeEye}
                                                 : Messages{};
    EXPECT_THAT(sink::Messages(), ElementsAreArray(expected)) << c.eyeZ;
    sink::Clear();
  }
  // The bore line's own tests come first.
  Gassert_valid(GBoreCone{{{0, 0, 0}, {1, 1, 0}, 1, -1, 0}, {kNaN, 0, 0}});
  EXPECT_THAT(sink::Messages(), ElementsAre(kNotUnit, kBadLine, kInvalidPosition));
}

// The closed unit square at z = 0, seen along +z.
std::vector<GPosition> Square() { return {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}}; }

GPtFence FenceOf(std::vector<GPosition>& points) {
  return {static_cast<uint32_t>(points.size()), points.data(), canon::kUnitZ, 1, -1};
}

// The centroid counts the closing point again: with the third corner raised by 5t, the mean height is exactly t and
// the four flat points lie exactly t from it (which passes), the raised one 4t.
TEST_F(VolumeAssertionsTest, FencePlanarity) {
  struct Case {
    double raise;
    int offending;
  } cases[] = {{0, 0}, {4 * kT, 1}, {5 * kT, 1}, {6 * kT, 5}, {1, 5}};
  for (const Case& c : cases) {
    std::vector<GPosition> points = Square();
    points[2].m_z = c.raise;
    Gassert_valid(FenceOf(points));
    EXPECT_THAT(sink::Messages(), ElementsAreArray(Messages(c.offending, kFenceNotPlanar))) << c.raise;
    sink::Clear();
  }
}

TEST_F(VolumeAssertionsTest, FenceTestsAndTheirOrder) {
  std::vector<GPosition> square = Square();
  std::vector<GPosition> open = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  std::vector<GPosition> three = {{0, 0, 0}, {1, 0, 1}, {1, 1, 0}};  // open and not planar as well
  GPtFence limits = FenceOf(square);
  limits.m_front = 1e30;
  limits.m_back = -1e30;
  struct Case {
    const char* name;
    GPtFence fence;
    Messages messages;
  } cases[] = {
      {"closed square", FenceOf(square), {}},
      {"open ends", limits, {}},
      {"not closed", FenceOf(open), {kFenceOpen}},
      {"three points", FenceOf(three), {kFenceFew, kFenceOpen, kFenceNotPlanar, kFenceNotPlanar, kFenceNotPlanar}},
      {"null array", {5, nullptr, canon::kUnitZ, 1, -1}, {kFenceNull}},
      {"null everything", {0, nullptr, {0, 0, 0}, -1, 1}, {kNullUnit, kFenceFew, kFenceNull, kFenceLimits}},
      {"back before front", {5, square.data(), canon::kUnitZ, 1, std::nextafter(1, 2)}, {kFenceLimits}},
      {"front beyond 1e30", {5, square.data(), canon::kUnitZ, 2e30, -1}, {kFenceLimits}},
      {"back beyond -1e30", {5, square.data(), canon::kUnitZ, 1, -2e30}, {kFenceLimits}},
      {"NaN limits", {5, square.data(), canon::kUnitZ, kNaN, kNaN}, {}},
      {"not a unit direction", {5, square.data(), {0, 0, 2}, 1, -1}, {kNotUnit}},
  };
  for (const Case& c : cases) {
    Gassert_valid(c.fence);
    EXPECT_THAT(sink::Messages(), ElementsAreArray(c.messages)) << c.name;
    sink::Clear();
  }
}

// A fence or prism without points but with an array has no first or last point: it counts as closed and planar,
// and the array is not read (a read of the empty allocation would show under the address sanitizer).
TEST_F(VolumeAssertionsTest, EmptyPointSetsReadNothing) {
  const std::unique_ptr<GPosition[]> empty(new GPosition[0]);
  Gassert_valid(GPtFence{0, empty.get(), canon::kUnitZ, 1, -1});
  EXPECT_THAT(sink::Messages(), ElementsAre(kFenceFew));
  sink::Clear();
  Gassert_valid(GPtFrustum{{0, empty.get(), canon::kUnitZ, 1, -1}, {0, 0, 0}});
  EXPECT_THAT(sink::Messages(), ElementsAre(kFenceFew));
  sink::Clear();
  Gassert_valid(GRtPrism{canon::kIdentityTransf, empty.get(), 0, 1});
  EXPECT_THAT(sink::Messages(), ElementsAre(kPrismFew));
}

// The frustum's eye point is tested against the planes through the centroid of its points, not through the origin:
// the square lifted to z = 5 has its planes at z = 6 and z = 4.
TEST_F(VolumeAssertionsTest, FrustumEyePoint) {
  std::vector<GPosition> lifted = Square();
  for (GPosition& p : lifted) p.m_z = 5;
  struct Case {
    double eyeZ;
    Messages messages;
  } cases[] = {{5.5, {kFrustumEye}},      {0.5, {}}, {10, {}}, {4 - kT, {}}, {std::nextafter(4 - kT, 5), {kFrustumEye}},
               {kNaN, {kInvalidPosition}}};
  for (const Case& c : cases) {
    Gassert_valid(GPtFrustum{FenceOf(lifted), {0.5, 0.5, c.eyeZ}});
    EXPECT_THAT(sink::Messages(), ElementsAreArray(c.messages)) << c.eyeZ;
    sink::Clear();
  }
  // Without an array the fence reports it and the eye point is not tested.
  Gassert_valid(GPtFrustum{{5, nullptr, canon::kUnitZ, 1, -1}, {0, 0, 0}});
  EXPECT_THAT(sink::Messages(), ElementsAre(kFenceNull));
}

TEST_F(VolumeAssertionsTest, Prisms) {
  std::vector<GPosition> triangle = {{0, 0, 0}, {4, 0, 0}, {0, 3, 0}, {0, 0, 0}};
  std::vector<GPosition> open = {{0, 0, 0}, {4, 0, 0}, {0, 3, 0}, {1, 0, 0}};
  std::vector<GPosition> raised = triangle;
  raised[1].m_z = 4 * kT;  // the mean z is t: the others lie exactly t from it
  std::vector<GPosition> tilted = triangle;
  tilted[1].m_z = 1;
  const auto prism = [](std::vector<GPosition>& points, double height) {
    return GRtPrism{canon::kIdentityTransf, points.data(), static_cast<uint32_t>(points.size()), height};
  };
  GRtPrism badTransf = prism(triangle, 1);
  badTransf.m_transf.m_scaling = 0;
  struct Case {
    const char* name;
    GRtPrism prism;
    Messages messages;
  } cases[] = {
      {"valid", prism(triangle, 2), {}},
      {"height 0", prism(triangle, 0), {}},
      {"height 1e30", prism(triangle, 1e30), {}},
      {"height 2e30", prism(triangle, 2e30), {kPrismHeight}},
      {"negative height", prism(triangle, -0.5), {kPrismHeight}},
      {"NaN height", prism(triangle, kNaN), {}},
      {"not closed", prism(open, 1), {kPrismOpen}},
      {"raised by 4t", prism(raised, 1), {kPrismNotFlat}},
      {"tilted", prism(tilted, 1), {kPrismNotFlat, kPrismNotFlat, kPrismNotFlat, kPrismNotFlat}},
      {"null array", {canon::kIdentityTransf, nullptr, 2, -1}, {kPrismFew, kPrismNull, kPrismHeight}},
      {"transformation first", badTransf, {"GTransf has an invalid scale"}},
  };
  for (const Case& c : cases) {
    Gassert_valid(c.prism);
    EXPECT_THAT(sink::Messages(), ElementsAreArray(c.messages)) << c.name;
    sink::Clear();
  }
}

TEST_F(VolumeAssertionsTest, ClipVolumesPassWhateverTheyHold) {
  GClipVolume volume = {};
  volume.m_numPlanes = 200;
  volume.m_planes[0][0] = kNaN;
  Gassert_valid(volume);
  Gassert_valid(GClipVolume{});
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

}  // namespace
