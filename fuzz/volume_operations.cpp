// The geometry target's operations on bore lines, bore cones, point fences and point frustums. Fence positions and
// plane arrays are heap blocks of exactly the size the operation may use, so that AddressSanitizer catches an access
// one past them; a fence may also claim any number of positions without an array.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "Quenril.h"
#include "fuzz_input.h"
#include "fuzz_values.h"
#include "geometry_operations.h"

namespace fuzz {

namespace {

const GBoreLine kNullBoreLineDirection = {{0, 0, 0}, {1, 0, 0}, 1e30, -1e30, 0};

// What cutting a bore line to a box it misses gives: the null bore line, with the distance tolerance as its radius.
GBoreLine NullBoreLine() { return BuildBoreLine({0, 0, 0}, kNullBoreLineDirection.m_direction); }

// A heap array of exactly n positions (n may be 0), freed with the owner.
struct Positions {
  GPosition* data;
  uint32_t n;
  explicit Positions(uint32_t count)
      : data(static_cast<GPosition*>(std::malloc(count == 0 ? 1 : count * sizeof(GPosition)))), n(count) {}
  ~Positions() { std::free(data); }
  Positions(const Positions&) = delete;
  Positions& operator=(const Positions&) = delete;
  bool operator==(const Positions& other) const {
    return n == other.n && std::memcmp(data, other.data, n * sizeof(GPosition)) == 0;
  }
};

// A count: mostly small (a polygon), at times above the local scratch of the box test (7 planes) and of the ranges
// (100 positions).
uint32_t Count(FuzzInput& in) {
  const uint8_t choice = in.Byte();
  return choice & 1 ? choice >> 1 & 15 : choice % 3 == 0 ? in.Uint16() % 300 : choice >> 1;
}

// The positions of a polygon: given one by one, or a regular polygon (closed, convex) around a point.
void FillPolygon(FuzzInput& in, Positions& p) {
  if (p.n == 0) return;
  if (in.Byte() & 1) {
    for (uint32_t i = 0; i < p.n; ++i) p.data[i] = Position(in);
    return;
  }
  const GPosition centre = Position(in);
  const double radius = in.Double();
  p.data[0] = centre;
  for (uint32_t i = 0; i + 1 < p.n; ++i) {
    const double angle = 6.283185307179586 * i / (p.n > 1 ? p.n - 1 : 1);
    p.data[i] = {centre.m_x + radius * std::cos(angle), centre.m_y + radius * std::sin(angle), centre.m_z};
  }
  p.data[p.n - 1] = p.data[0];
}

bool SameFence(const GPtFence& a, const GPtFence& b) {
  return a.m_numPoints == b.m_numPoints && a.m_points == b.m_points && SameNumbers(a.m_direction, b.m_direction) &&
         SameNumbers(a.m_front, b.m_front) && SameNumbers(a.m_back, b.m_back);
}

// The range holds each front and back point P + depth d, computed as the range computes it.
void RequireRangeHoldsEnds(const GPtFence& fence, const GBox& range) {
  bool anyNaN = false;
  for (uint32_t i = 0; i < fence.m_numPoints && !anyNaN; ++i)
    for (double depth : {fence.m_front, fence.m_back}) {
      const GPosition& p = fence.m_points[i];
      const GUnitVector& d = fence.m_direction;
      const GPosition end = {p.m_x + depth * d.m_x, p.m_y + depth * d.m_y, p.m_z + depth * d.m_z};
      anyNaN = anyNaN || HasNaN(end);
    }
  if (anyNaN) return;  // a NaN spoils the bounding box as BuildBox's comparisons do
  for (uint32_t i = 0; i < fence.m_numPoints; ++i)
    for (double depth : {fence.m_front, fence.m_back}) {
      const GPosition& p = fence.m_points[i];
      const GUnitVector& d = fence.m_direction;
      Require(Contains(range, {p.m_x + depth * d.m_x, p.m_y + depth * d.m_y, p.m_z + depth * d.m_z}),
              "a fence's range misses one of its ends");
    }
}

// Maps value by m, and requires that a matrix that is no similarity leave it and the positions of array as they were.
template <class T, class Same>
void RequireOnlySimilaritiesMap(T& value, const Positions& array, const G4x4& m, Same same) {
  Positions before(array.n);
  std::memcpy(before.data, array.data, array.n * sizeof(GPosition));
  const T unmapped = value;
  value *= m;
  GTransf similarity;
  if (ConvertG4x4ToGTransf(m, similarity) != 0)
    Require(same(value, unmapped) && array == before, "a matrix that is no similarity moved a volume");
}

// A fence of positions that have lost their array: every operation refuses it and touches nothing.
void LostPositions(FuzzInput& in) {
  const GPtFence lost = {in.Uint32() | 1, nullptr, Unit(in), in.Double(), in.Double()};
  const GBox box = Box(in);
  GPosition point = Position(in);
  Require(SameNumbers(PtFenceRange(lost), kNullBox), "the range of lost positions is not the null box");
  Require((lost && box) == 0, "lost positions meet a box");
  unsigned char hit = 7;
  Require(HitBoxes(lost, &box, 1, &hit) == 0 && hit == 0, "lost positions meet a box in a batch");
  GPtFence mapped = lost;
  mapped *= Transf(in);
  mapped *= Matrix4(in);
  Require(SameFence(mapped, lost), "a fence of lost positions was mapped");
  GPosition planePoints[1];
  GUnitVector planeNormals[1];
  lost.FindPlanes(planePoints, planeNormals);
  int inside = -1;
  long status = -1;
  IsPtInPtFence(lost, planePoints, planeNormals, point, &inside, &status);
  Require(inside == 0 && status == 0, "lost positions contain a point");
  GPtFrustum frustum = {lost, point};
  Require(SameNumbers(PtFrustumRange(frustum), kNullBox), "the range of lost positions is not the null box");
  frustum *= Transf(in);
  frustum *= Matrix4(in);
  Require(SameFence(frustum.m_fence, lost) && SameNumbers(frustum.m_eyePoint, point), "a lost frustum was mapped");
  Positions array(lost.m_numPoints < 64 ? lost.m_numPoints : 64);
  GPtFence destination = {0, array.data, {}, 0, 0};
  BuildPtFence(lost.m_numPoints, nullptr, lost.m_direction, 1, 0, destination, &status);
  Require(status == 2 && destination.m_numPoints == 0, "a fence was built from no positions");
}

}  // namespace

void BoreLineOperations(FuzzInput& in) {
  GBoreLine line = BoreLine(in);
  const GBox box = in.Byte() & 1 ? kNullBox : Box(in);
  const GPosition p = Position(in);
  const double s = in.Double();
  const GMatrix m = Matrix(in);
  const GTransf t = Transf(in);
  const G4x4 g = Matrix4(in);

  // A null box is never met; a box that is not met cuts the line to the null bore line.
  const int hit = line && box;
  Require(IsBoolean(hit), "the hit test is no boolean");
  if (box.IsNull()) Require(hit == 0, "a bore line meets a null box");
  const GBoreLine cut = Honest(Finite(line, box), [&] { return line & box; });
  if (hit == 0) Require(SameNumbers(cut, NullBoreLine()), "the cut to a box missed is not the null bore line");
  RequireBatchAgrees(in, line, Box);

  // The range holds both ends.
  const GBox range = Honest(Finite(line), [&] { return BoreLineRange(line); });
  const GPosition front = line.Evaluate(line.m_front), back = line.Evaluate(line.m_back);
  if (!HasNaN(front) && !HasNaN(back) && !std::isnan(line.m_radius) && !HasNaN(range))
    Require(Contains(range, front) && Contains(range, back), "a bore line's range misses an end");

  Require(IsBoolean(line >> p) && IsBoolean(line >> s) && IsBoolean(line.IsEqual(cut)) && IsBoolean(line.IsNull()) &&
              IsBoolean(line.IsInfinite()),
          "a bore-line test is no boolean");
  (void)line.Evaluate(p);

  // The in-place forms are the free forms (the G4x4 one with the matrix on the left).
  GBoreLine inPlace = line;
  Require(SameNumbers(inPlace *= s, line * s), "GBoreLine *= s is not *");
  inPlace = line;
  Require(SameNumbers(inPlace /= s, line / s), "GBoreLine /= s is not /");
  inPlace = line;
  Require(SameNumbers(inPlace *= m, line * m), "GBoreLine *= GMatrix is not line * m");
  inPlace = line;
  Require(SameNumbers(inPlace *= t, line * t), "GBoreLine *= GTransf is not line * t");
  inPlace = line;
  Require(SameNumbers(inPlace *= g, g * line), "GBoreLine *= G4x4 is not m * line");
  const GVector v = {p.m_x, p.m_y, p.m_z};
  const GBoreLine images[] = {Honest(Finite(line, m), [&] { return m * line; }),
                              Honest(Finite(line, t), [&] { return line * t; }),
                              Honest(Finite(line, g), [&] { return line * g; }),
                              Honest(Finite(line, g), [&] { return g * line; }),
                              line + v,
                              line - v};
  (void)images;

  // Clipping keeps the line, or shrinks it to its point (a null line stays as it was).
  GBoreLine clipped = line;
  const double a = in.Double(), b = in.Double(), c = in.Double(), d = in.Double();
  const int kept = clipped.ClipWPlane(a, b, c, d);
  Require(IsBoolean(kept), "ClipWPlane returned neither 0 nor 1");
  if (kept == 0)
    Require((clipped.m_front == 0 && clipped.m_back == 0) || (line.IsNull() && SameNumbers(clipped, line)),
            "a bore line clipped away is not shrunk to its point");
  line.MakeInfinite();
  Require(line.m_front == 1e30 && line.m_back == -1e30 && line.IsInfinite() == 1, "MakeInfinite");
}

void BoreConeOperations(FuzzInput& in) {
  const GBoreLine line = BoreLine(in);
  const GPosition eye = Position(in);
  GBoreCone cone;
  long status = -1;
  BuildBoreCone(line, eye, cone, &status);
  Require(status == 0 && SameNumbers(cone.m_boreLine, line) && SameNumbers(cone.m_eyePoint, eye), "BuildBoreCone");
  (void)Honest(Finite(cone), [&] { return BoreConeRange(cone); });
  GBoreCone mapped = cone;
  mapped *= Transf(in);
  (void)Honest(Finite(mapped), [&] { return BoreConeRange(mapped); });
  const G4x4 g = Matrix4(in);
  mapped = cone;
  mapped *= g;
  GTransf similarity;
  if (ConvertG4x4ToGTransf(g, similarity) != 0)
    Require(SameNumbers(mapped, cone), "a matrix that is no similarity moved a cone");
}

void FenceOperations(FuzzInput& in) {
  if (in.Byte() % 8 == 0) return LostPositions(in);
  Positions source(Count(in));
  FillPolygon(in, source);
  const GUnitVector direction = Unit(in);
  const double front = in.Double(), back = in.Double();

  // Built into an array of exactly the count; a refused fence and its array stay as they were.
  Positions array(source.n);
  for (uint32_t i = 0; i < array.n; ++i) array.data[i] = {-7, -7, -7};
  GPtFence fence = {0, array.data, {}, 0, 0};
  const GPtFence empty = fence;
  long status = -1;
  BuildPtFence(source.n, source.data, direction, front, back, fence, &status);
  Require(IsStatus(status), "a status neither 0 nor 2");
  if (status == 2) {
    Require(SameFence(fence, empty), "a refused fence changed");
    // The fence the caller could have written field by field, which nothing else tests.
    std::memcpy(array.data, source.data, source.n * sizeof(GPosition));
    fence = {source.n, array.data, direction, front, back};
  } else {
    Require(array == source, "a built fence holds other positions");
  }

  // Planes into arrays of exactly m_numPoints + 1 entries.
  Positions planePoints(fence.m_numPoints + 1);
  GUnitVector* planeNormals = static_cast<GUnitVector*>(std::malloc((fence.m_numPoints + 1) * sizeof(GUnitVector)));
  fence.FindPlanes(planePoints.data, planeNormals);
  int inside = -1;
  IsPtInPtFence(fence, planePoints.data, planeNormals, Position(in), &inside, &status);
  Require(IsBoolean(inside) && status == 0, "IsPtInPtFence's outputs");
  if (fence.m_numPoints == 0) Require(inside == 0, "an empty fence contains a point");
  std::free(planeNormals);
  Require(IsBoolean(fence && Box(in)), "the box test is no boolean");
  RequireBatchAgrees(in, fence, Box);

  const GBox range = Honest(Finite(fence), [&] { return PtFenceRange(fence); });
  if (fence.m_numPoints == 0) Require(SameNumbers(range, kNullBox), "the range of no positions is not the null box");
  RequireRangeHoldsEnds(fence, range);

  RequireOnlySimilaritiesMap(fence, array, Matrix4(in), SameFence);
  fence *= Transf(in);
  RequireRangeHoldsEnds(fence, PtFenceRange(fence));
}

void FrustumOperations(FuzzInput& in) {
  Positions source(Count(in));
  FillPolygon(in, source);
  const GPtFence fence = {source.n, source.data, Unit(in), in.Double(), in.Double()};
  const GPosition eye = Position(in);
  // Into an array of exactly the count, or into none.
  const bool withArray = in.Byte() % 8 != 0;
  Positions array(source.n);
  GPtFrustum frustum = {{0, withArray ? array.data : nullptr, {}, 0, 0}, {}};
  long status = -1;
  BuildPtFrustum(fence, eye, frustum, &status);
  Require(IsStatus(status), "a status neither 0 nor 2");
  if (status == 2) {
    Require(!withArray && source.n > 0 && frustum.m_fence.m_numPoints == 0, "a frustum refused with an array");
    return;
  }
  Require(array == source || !withArray, "a built frustum holds other positions");
  const GBox range = Honest(Finite(frustum.m_fence, eye), [&] { return PtFrustumRange(frustum); });
  if (fence.m_numPoints == 0) Require(SameNumbers(range, kNullBox), "the range of no positions is not the null box");

  RequireOnlySimilaritiesMap(frustum, array, Matrix4(in), [](const GPtFrustum& a, const GPtFrustum& b) {
    return SameFence(a.m_fence, b.m_fence) && SameNumbers(a.m_eyePoint, b.m_eyePoint);
  });
  frustum *= Transf(in);
  (void)PtFrustumRange(frustum);
}

}  // namespace fuzz
