// GRtPrism: the world and local builders, the mappings and the range.
#include <Eigen/Geometry>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "support/box_assertions.h"
#include "support/canonical_values.h"
#include "support/eigen_bridge.h"
#include "support/kernel_test.h"
#include "support/mapped.h"
#include "support/random_geometry.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr const char* kNotClosed = "BuildRtPrism: pts aren't closed";
constexpr const char* kNoArray = "BuildRtPrism: m_points isn't set";
constexpr const char* kTooFew = "BuildRtPrism: too few pts";
const std::vector<GPosition> kSquare = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}};
// Not a builder's result: the fields of a prism that a refused build must leave as they are.
const GTransf kSentinelTransf = {{{-7, -7, -7, -7, -7, -7, -7, -7, -7}}, {-7, -7, -7}, -7, 1, 1, 1};
constexpr GPosition kSentinelPosition = {-9, -9, -9};

class RtPrismTest : public KernelTest {};

// Every field the same bits (the padding after the flags does not count).
bool SameTransf(const GTransf& a, const GTransf& b) {
  for (int k = 0; k < 9; ++k)
    if (!SameBits(a.m_matrix.m_matrix[k], b.m_matrix.m_matrix[k])) return false;
  return SameBits(a.m_translation.m_x, b.m_translation.m_x) && SameBits(a.m_translation.m_y, b.m_translation.m_y) &&
         SameBits(a.m_translation.m_z, b.m_translation.m_z) && SameBits(a.m_scaling, b.m_scaling) &&
         a.m_hasRotation == b.m_hasRotation && a.m_hasReflection == b.m_hasReflection && a.m_hasShear == b.m_hasShear;
}

// A prism with sentinel fields over an array of sentinel positions.
struct SentinelPrism {
  explicit SentinelPrism(std::size_t room) : array(room, kSentinelPosition) {
    prism = {kSentinelTransf, array.data(), 77, 9.5};
  }
  bool FieldsUnchanged() const {
    return SameTransf(prism.m_transf, kSentinelTransf) && prism.m_points == array.data() && prism.m_numPoints == 77 &&
           prism.m_height == 9.5;
  }
  bool ArrayUnchanged() const {
    return std::all_of(array.begin(), array.end(), [](const GPosition& p) { return SameXyz(p, kSentinelPosition); });
  }
  // A build was refused: status 2 with the one message, nothing written. The caller's null m_points is put back.
  void ExpectRefused(long status, const char* message) {
    EXPECT_EQ(status, 2) << message;
    EXPECT_THAT(sink::Messages(), ElementsAre(message));
    sink::Clear();
    if (prism.m_points == nullptr) prism.m_points = array.data();
    EXPECT_TRUE(FieldsUnchanged()) << message;
    EXPECT_TRUE(ArrayUnchanged()) << message;
  }
  std::vector<GPosition> array;
  GRtPrism prism;
};

// The unit square at z = 0 along +z: the frame is the identity frame at the back depth, the local positions are the
// square's, and the prism covers exactly the depths from back to front.
TEST_F(RtPrismTest, WorldFormCoversTheDepthsFromBackToFront) {
  struct Case {
    double front, back;
    GPosition origin;
    double height;
    GBox range;
  };
  const Case cases[] = {
      {1, 0, {0, 0, 0}, 1, {{0, 0, 0}, {1, 1, 1}}}, {2, -1, {0, 0, -1}, 3, {{0, 0, -1}, {1, 1, 2}}},
      {2, 1, {0, 0, 1}, 1, {{0, 0, 1}, {1, 1, 2}}}, {-1, -3, {0, 0, -3}, 2, {{0, 0, -3}, {1, 1, -1}}},
      {1, 1, {0, 0, 1}, 0, {{0, 0, 1}, {1, 1, 1}}},
  };
  for (const Case& c : cases) {
    SentinelPrism s(5);
    long status = -1;
    BuildRtPrism(kSquare.data(), 5, canon::kUnitZ, c.front, c.back, s.prism, &status);
    EXPECT_EQ(status, 0) << c.back;
    EXPECT_THAT(s.prism.m_transf.m_matrix.m_matrix, ElementsAre(1, 0, 0, 0, 1, 0, 0, 0, 1)) << c.back;
    EXPECT_TRUE(SameXyz(s.prism.m_transf.m_translation, c.origin)) << c.back;
    EXPECT_EQ(s.prism.m_transf.m_scaling, 1);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(SameXyz(s.array[i], kSquare[i])) << c.back << " " << i;
    EXPECT_EQ(s.prism.m_numPoints, 5u);
    EXPECT_EQ(s.prism.m_height, c.height) << c.back;
    EXPECT_TRUE(SameBox(RtPrismRange(s.prism), c.range)) << c.back;
  }
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

TEST_F(RtPrismTest, WorldFormRefusals) {
  std::vector<GPosition> open = kSquare;
  open[4] = {2e-6, 0, 0};
  std::vector<GPosition> nearlyClosed = kSquare;
  nearlyClosed[4] = {9e-7, 0, 0};
  struct Case {
    const std::vector<GPosition>* positions;
    unsigned long count;
    GUnitVector normal;
    double front, back;
    bool noArray;
    const char* message;  // null: accepted
  };
  const Case cases[] = {
      {&kSquare, 5, {0, 0, 0}, 1, 0, false, "BuildRtPrism: normal is invalid"},
      {&kSquare, 5, {9e-7, -9e-7, 0}, 1, 0, false, "BuildRtPrism: normal is invalid"},
      {&open, 5, canon::kUnitZ, 1, 0, false, kNotClosed},
      {&nearlyClosed, 5, canon::kUnitZ, 1, 0, false, nullptr},
      {&kSquare, 5, canon::kUnitZ, 1, 1.5, false, "BuildRtPrism: f_depth < b_depth"},
      {&kSquare, 5, canon::kUnitZ, 1, 0, true, kNoArray},
      {&kSquare, 0, canon::kUnitZ, 1, 0, false, kTooFew},
      {&kSquare, 1, canon::kUnitZ, 1, 0, false, kTooFew},
  };
  for (const Case& c : cases) {
    SentinelPrism s(5);
    if (c.noArray) s.prism.m_points = nullptr;
    long status = -1;
    BuildRtPrism(c.positions->data(), c.count, c.normal, c.front, c.back, s.prism, &status);
    if (c.message == nullptr) {
      EXPECT_EQ(status, 0);
      EXPECT_THAT(sink::Messages(), IsEmpty());
      continue;
    }
    s.ExpectRefused(status, c.message);
  }
}

// When the first two positions coincide there is no x axis: the moved positions are already in the caller's array,
// the other fields stay.
TEST_F(RtPrismTest, WorldFormWithCoincidentFirstPositions) {
  const std::vector<GPosition> repeated = {{1, 2, 3}, {1, 2, 3}, {2, 2, 3}, {1, 2, 3}};
  SentinelPrism s(4);
  long status = -1;
  BuildRtPrism(repeated.data(), 4, canon::kUnitZ, 1, -0.5, s.prism, &status);
  EXPECT_EQ(status, 2);
  EXPECT_THAT(sink::Messages(), ElementsAre("GUnitVector: tried to create a NULL unit vector",
                                            "BuildRtPrism: pts[0] and pts[1] are the same\n"));
  EXPECT_TRUE(s.FieldsUnchanged());
  for (int i = 0; i < 4; ++i)
    EXPECT_TRUE(SameXyz(s.array[i], GPosition{repeated[i].m_x, repeated[i].m_y, repeated[i].m_z - 0.5})) << i;
}

TEST_F(RtPrismTest, LocalFormCopiesThePositions) {
  const std::vector<GPosition> local = {{0, 0, 2}, {3, 0, 2}, {0, 4, 2.5}, {1e-7, 0, 2}};
  const GTransf placement = RotateTransf(0.7, BuildUnitVector(1, 1, 0), GPosition{1, 2, 3});
  for (double height : {0.0, 2.5}) {
    SentinelPrism s(4);
    long status = -1;
    BuildRtPrism(placement, local.data(), 4, height, s.prism, &status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(SameTransf(s.prism.m_transf, placement));
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(SameXyz(s.array[i], local[i])) << i;
    EXPECT_EQ(s.prism.m_numPoints, 4u);
    EXPECT_EQ(s.prism.m_height, height);
  }
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

TEST_F(RtPrismTest, LocalFormRefusals) {
  std::vector<GPosition> open = kSquare;
  open[4] = {0, 2e-6, 0};
  struct Case {
    const std::vector<GPosition>* positions;
    unsigned long count;
    double height;
    bool noArray;
    const char* message;
  };
  const Case cases[] = {
      {&kSquare, 5, -1, false, "BuildRtPrism: height is negative"},
      {&open, 5, 1, false, kNotClosed},
      {&kSquare, 5, 1, true, kNoArray},
      {&kSquare, 0, 1, false, kTooFew},
  };
  for (const Case& c : cases) {
    SentinelPrism s(5);
    if (c.noArray) s.prism.m_points = nullptr;
    long status = -1;
    BuildRtPrism(canon::kIdentityTransf, c.positions->data(), c.count, c.height, s.prism, &status);
    s.ExpectRefused(status, c.message);
  }
}

// A closed polygon of n positions on a circle about centre, in the plane perpendicular to normal.
std::vector<GPosition> Polygon(std::mt19937_64& engine, const GPosition& centre, const GUnitVector& normal, int n) {
  const GUnitVector e1 = GetPerpVector(normal);
  const GVector e2 = {normal.m_y * e1.m_z - normal.m_z * e1.m_y, normal.m_z * e1.m_x - normal.m_x * e1.m_z,
                      normal.m_x * e1.m_y - normal.m_y * e1.m_x};
  const double r = random_geometry::Uniform(engine, 0.5, 5);
  std::vector<GPosition> polygon;
  for (int i = 0; i < n - 1; ++i) {
    const double a = 2 * canon::kPi * i / (n - 1);
    const double c = r * std::cos(a), s = r * std::sin(a);
    polygon.push_back({centre.m_x + c * e1.m_x + s * e2.m_x, centre.m_y + c * e1.m_y + s * e2.m_y,
                       centre.m_z + c * e1.m_z + s * e2.m_z});
  }
  polygon.push_back(polygon.front());
  return polygon;
}

GPosition Along(const GPosition& p, const GUnitVector& n, double depth) {
  return {p.m_x + depth * n.m_x, p.m_y + depth * n.m_y, p.m_z + depth * n.m_z};
}

// The prism's bottom maps back onto the polygon at the back depth and its top onto the polygon at the front depth;
// the local positions lie at z = 0 and the frame is orthonormal.
TEST_F(RtPrismTest, WorldFormPlacesBottomAndTopAtTheDepths) {
  std::mt19937_64 engine(6501);
  for (int i = 0; i < 300; ++i) {
    const GUnitVector normal = random_geometry::Direction(engine);
    const std::vector<GPosition> polygon = Polygon(engine, random_geometry::Position(engine, 20), normal, 4 + i % 20);
    const double a = random_geometry::Uniform(engine, -10, 10), b = random_geometry::Uniform(engine, -10, 10);
    const double front = std::max(a, b), back = std::min(a, b);
    std::vector<GPosition> local(polygon.size());
    GRtPrism prism = {canon::kIdentityTransf, local.data(), 0, 0};
    long status = -1;
    BuildRtPrism(polygon.data(), polygon.size(), normal, front, back, prism, &status);
    ASSERT_EQ(status, 0) << i;
    EXPECT_EQ(prism.m_height, front - back);
    EXPECT_EQ(prism.m_transf.m_matrix.IsEuclidean(), 1) << i;
    const GBox range = RtPrismRange(prism);
    for (std::size_t k = 0; k < polygon.size(); ++k) {
      EXPECT_EQ(local[k].m_z, 0) << i;
      const GPosition bottom = Mapped(local[k], prism.m_transf);
      const GPosition top = Mapped(GPosition{local[k].m_x, local[k].m_y, prism.m_height}, prism.m_transf);
      EXPECT_TRUE(NearXyz(bottom, Along(polygon[k], normal, back), 1e-12 * 40)) << i << " " << k;
      EXPECT_TRUE(NearXyz(top, Along(polygon[k], normal, front), 1e-12 * 40)) << i << " " << k;
      EXPECT_TRUE(range >> bottom && range >> top) << i << " " << k;
    }
  }
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// The caller may pass its position array as m_points too: the prism is the same.
TEST_F(RtPrismTest, WorldFormInPlace) {
  const std::vector<GPosition> polygon = {{1, 2, 3}, {4, 2.5, 3.5}, {2, 6, 1}, {1, 2, 3}};
  const GUnitVector normal = BuildUnitVector(0.2, -0.1, 1);
  std::vector<GPosition> apart(4), inPlace = polygon;
  GRtPrism a = {canon::kIdentityTransf, apart.data(), 0, 0}, b = {canon::kIdentityTransf, inPlace.data(), 0, 0};
  long status = -1;
  BuildRtPrism(polygon.data(), 4, normal, 3, 0.5, a, &status);
  BuildRtPrism(inPlace.data(), 4, normal, 3, 0.5, b, &status);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(SameTransf(a.m_transf, b.m_transf));
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(SameXyz(apart[i], inPlace[i])) << i;
}

// The mappings change m_transf only.
TEST_F(RtPrismTest, MappingsMoveThePlacement) {
  std::vector<GPosition> local = kSquare;
  const GTransf placement = RotateTransf(0.4, canon::kUnitZ, GPosition{1, 0, 0}) * ScaleTransf(2);
  GRtPrism prism = {placement, local.data(), 5, 1.5};
  const GBox before = RtPrismRange(prism);
  const GVector v = {10, -20, 30};
  prism *= TranslateTransf(v);
  EXPECT_EQ(prism.m_points, local.data());
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(SameXyz(local[i], kSquare[i]));
  EXPECT_TRUE(NearBox(RtPrismRange(prism),
                      GBox{{before.m_low.m_x + 10, before.m_low.m_y - 20, before.m_low.m_z + 30},
                           {before.m_high.m_x + 10, before.m_high.m_y - 20, before.m_high.m_z + 30}},
                      1e-13));
  // A G4x4 that is a similarity maps like the transformation it decomposes into.
  G4x4 turn;
  long status;
  Rotate4x4(1.2, BuildUnitVector(1, 2, 2), GPosition{3, 1, 0}, turn, &status);
  GTransf decomposed;
  ASSERT_EQ(ConvertG4x4ToGTransf(turn, decomposed), 0);
  GTransf expected = prism.m_transf * decomposed;
  prism *= turn;
  EXPECT_TRUE(SameTransf(prism.m_transf, expected));
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// A matrix with three scale factors is no similarity: composing with the null transformation would collapse the
// prism onto a point. It is reported and the prism stays as it was.
TEST_F(RtPrismTest, NonSimilarityMatrixLeavesThePrism) {
  std::vector<GPosition> local = kSquare;
  GRtPrism prism = {RotateTransf(0.4, canon::kUnitZ), local.data(), 5, 1.5};
  const GRtPrism before = prism;
  G4x4 stretch;
  long status;
  Scale4x4(1, 2, 1, stretch, &status);
  prism *= stretch;
  EXPECT_THAT(sink::Messages(), ElementsAre("GRtPrism: G4x4 is not a similarity transformation"));
  EXPECT_TRUE(SameTransf(prism.m_transf, before.m_transf));
  EXPECT_EQ(prism.m_points, before.m_points);
  EXPECT_EQ(prism.m_numPoints, before.m_numPoints);
  EXPECT_EQ(prism.m_height, before.m_height);
}

TEST_F(RtPrismTest, RangeWithoutPositionsIsNull) {
  GRtPrism prism = {canon::kIdentityTransf, nullptr, 0, 1};
  EXPECT_TRUE(SameBox(RtPrismRange(prism), canon::kNullBox));
  // A count without an array: nothing is read.
  prism.m_numPoints = 5;
  EXPECT_TRUE(SameBox(RtPrismRange(prism), canon::kNullBox));
  EXPECT_THAT(sink::Messages(), ElementsAre("GBox: can't build with 0 points", "GRtPrism: NULL pointer"));
}

// Up to 100 positions the range works in the call's frame, above on the heap: the 101st position, a repetition of
// the first, changes nothing.
TEST_F(RtPrismTest, RangeAboveTheLocalLimitIsTheSame) {
  std::mt19937_64 engine(6502);
  std::vector<GPosition> positions = Polygon(engine, {1, 2, 3}, canon::kUnitZ, 100);
  const GTransf t = random_geometry::RigidMotionWithScale(engine);
  GRtPrism local = {t, positions.data(), 100, 2};
  const GBox expected = RtPrismRange(local);
  positions.push_back(positions.front());
  GRtPrism heap = {t, positions.data(), 101, 2};
  EXPECT_TRUE(SameBox(RtPrismRange(heap), expected));
}

// The range holds every polygon position at both heights, mapped by the placement, and is no larger: it matches the
// bounding box of the same positions mapped by Eigen.
TEST_F(RtPrismTest, RangeBoundsThePrismExactly) {
  std::mt19937_64 engine(6503);
  for (int i = 0; i < 200; ++i) {
    const int n = 4 + static_cast<int>(random_geometry::Uniform(engine, 0, 160));
    std::vector<GPosition> positions(n);
    for (GPosition& p : positions) p = random_geometry::Position(engine, 10);
    const GTransf t = random_geometry::RigidMotionWithScale(engine);
    const double height = random_geometry::Uniform(engine, 0, 10);
    const GRtPrism prism = {t, positions.data(), static_cast<uint32_t>(n), height};
    const GBox range = RtPrismRange(prism);
    const Eigen::Affine3d affine = eigen_bridge::Affine(t);
    Eigen::AlignedBox3d expected;
    for (const GPosition& p : positions) {
      for (double lift : {0.0, height}) {
        const GPosition q = {p.m_x, p.m_y, p.m_z + lift};
        const GPosition mapped = Mapped(q, t);
        EXPECT_TRUE(range.m_low.m_x <= mapped.m_x && mapped.m_x <= range.m_high.m_x && range.m_low.m_y <= mapped.m_y &&
                    mapped.m_y <= range.m_high.m_y && range.m_low.m_z <= mapped.m_z && mapped.m_z <= range.m_high.m_z)
            << i;
        expected.extend(affine * eigen_bridge::Column(q));
      }
    }
    const GBox eigen = {{expected.min()[0], expected.min()[1], expected.min()[2]},
                        {expected.max()[0], expected.max()[1], expected.max()[2]}};
    EXPECT_TRUE(NearBox(range, eigen, 1e-10)) << i << ": " << range << " is not " << eigen;
  }
}

}  // namespace
