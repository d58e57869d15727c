// The table's entries for bore lines, bore cones, point fences and point frustums. A fence's positions and its plane
// arrays hold exactly as many entries as the operation may use; a fence may also claim positions without an array.
#include <cmath>
#include <cstdint>
#include <vector>

#include "operations/checks.h"
#include "operations/entry_makers.h"
#include "operations/ordinary.h"
#include "operations/table.h"
#include "operations/volume_checks.h"
#include "support/canonical_values.h"

namespace operations {

using namespace ordinary;

namespace {

GPosition Beside(const GPosition& p, const GUnitVector& u) { return {p.m_x + u.m_x, p.m_y + u.m_y, p.m_z + u.m_z}; }

// What cutting a bore line to a box it misses gives.
GBoreLine NullBoreLine() { return BuildBoreLine({0, 0, 0}, {1, 0, 0}); }

// The unit square's polygon is swept along +z from depth 0 to 1, and a frustum's eye lies below it.
constexpr GPosition kEye = {0.5, 0.5, -2};

// Degenerate fences: no direction, a direction in the polygon's plane, all positions in one.
std::vector<std::vector<double>> DegenerateFences(const std::vector<double>& rest) {
  const std::vector<GPosition> onePoint(kFencePositions, GPosition{0, 0, 0});
  std::vector<std::vector<double>> bases = {Flat(Square(), GUnitVector{0, 0, 0}, 1.0, 0.0),
                                            Flat(Square(), canon::kUnitX, 1.0, 0.0),
                                            Flat(onePoint, canon::kUnitZ, 1.0, 0.0)};
  for (std::vector<double>& b : bases) b.insert(b.end(), rest.begin(), rest.end());
  return bases;
}

// A bore line clipped away is shrunk to its point, or a null line stays as it was.
struct LineClippedAway {
  static bool Holds(const GBoreLine& before, const GBoreLine& after) {
    return (after.m_front == 0 && after.m_back == 0) || (before.IsNull() && SameNumbers(after, before));
  }
  static constexpr const char* kWhat =
      "a bore line clipped away is neither shrunk to its point nor the null line it was";
};

std::vector<Operation> BoreLineOperations() {
  return {
      {"GBoreLine builders and queries", Flat(BoreLine(), kOtherPoint, 1.25),
       [](Arguments& a, Results& o) {
         GBoreLine line = a.BoreLine();
         const GPosition p = a.Position();
         const double t = a.D();
         o.Add(BuildBoreLine(line.m_point, line.m_direction));
         o.Add(BuildBoreLine(line.m_point, line.m_direction, line.m_front, line.m_back, line.m_radius));
         o.Add(line.Evaluate(t));
         o.Add(line.Evaluate(p));
         o.Flag(line >> p);
         o.Flag(line >> t);
         o.Flag(line.IsEqual(NullBoreLine()));
         o.Flag(line.IsNull());
         o.Flag(line.IsInfinite());
         line.MakeInfinite();
         o.Add(line);
         o.Expect(line.m_front == 1e30 && line.m_back == -1e30 && line.IsInfinite() == 1, "MakeInfinite");
       }},
      // A bore line never meets a null box, and its cut to a box it misses is the null bore line.
      {"GBoreLine and GBox",
       Flat(BoreLine(), kBox),
       [](Arguments& a, Results& o) {
         const GBoreLine line = a.BoreLine();
         const GBox box = a.Box();
         const int hit = line && box;
         const GBoreLine cut = o.Honest(Finite(line, box), [&] { return line & box; });
         o.Flag(hit);
         o.Add(cut);
         if (box.IsNull()) o.Expect(hit == 0, "a bore line meets a null box");
         if (hit == 0) o.Expect(SameNumbers(cut, NullBoreLine()), "the cut to a box missed is not the null bore line");
         ExpectBatchAgrees(a, o, line, {box, kBox, canon::kNullBox, kOtherBox, canon::kUnitBox});
       },
       {Flat(BoreLine(), canon::kNullBox), Flat(NullBoreLine(), kBox)}},
      // The range holds both ends of the segment.
      {"BoreLineRange",
       Flat(BoreLine()),
       [](Arguments& a, Results& o) {
         const GBoreLine line = a.BoreLine();
         const GBox range = o.Honest(Finite(line), [&] { return BoreLineRange(line); });
         o.Add(range);
         o.CallsDone();
         const GBox ends = {line.Evaluate(line.m_front), line.Evaluate(line.m_back)};
         if (!HasNaN(ends) && !std::isnan(line.m_radius) && !HasNaN(range))
           o.Expect(Contains(range, ends.m_low) && Contains(range, ends.m_high), "a range misses an end");
       },
       {Flat(BuildBoreLine(kPoint, {0, 0, 0}, 5, -3, 0.25))}},
      {"GBoreLine * and / scalar", Flat(BoreLine(), 2.5),
       [](Arguments& a, Results& o) {
         GBoreLine line = a.BoreLine(), other = line;
         const double s = a.D();
         const GBoreLine scaled = line * s, divided = line / s;
         o.Add(scaled);
         o.Add(divided);
         o.Add(line *= s);
         o.Expect(SameNumbers(line, scaled), "GBoreLine *= s is not *");
         o.Add(other /= s);
         o.Expect(SameNumbers(other, divided), "GBoreLine /= s is not /");
       }},
      {"GBoreLine and GMatrix, GTransf", Flat(BoreLine(), Matrix(), Transf()),
       [](Arguments& a, Results& o) {
         GBoreLine line = a.BoreLine(), other = line;
         const GMatrix m = a.Matrix();
         const GTransf t = a.Transf();
         const GBoreLine byMatrix = line * m;
         const GBoreLine byTransf = o.Honest(Finite(line, t), [&] { return line * t; });
         o.Add(byMatrix);
         o.Add(o.Honest(Finite(line, m), [&] { return m * line; }));
         o.Add(byTransf);
         o.Add(line *= m);
         o.Expect(SameNumbers(line, byMatrix), "GBoreLine *= GMatrix is not line * m");
         o.Add(other *= t);
         o.Expect(SameNumbers(other, byTransf), "GBoreLine *= GTransf is not line * t");
       }},
      MappingBy4x4<GBoreLine>("GBoreLine and G4x4", Flat(BoreLine(), Similarity4x4())),
      MappingBy4x4<GBoreLine>("GBoreLine and G4x4, perspective", Flat(BoreLine(), Perspective4x4())),
      {"GBoreLine + and - vector", Flat(BoreLine(), kVector),
       [](Arguments& a, Results& o) {
         GBoreLine line = a.BoreLine(), other = line;
         const GVector v = a.Vector();
         o.Add(line + v);
         o.Add(line - v);
         o.Add(line += v);
         o.Add(other -= v);
       }},
      ClipWPlane<GBoreLine, LineClippedAway>(
          "GBoreLine::ClipWPlane", Flat(BoreLine(), 1.0, -2.0, 0.5, 0.25),
          {Flat(NullBoreLine(), 1.0, -2.0, 0.5, 0.25), Flat(BoreLine(), 0.0, 0.0, 0.0, 0.25)}),
  };
}

std::vector<Operation> BoreConeOperations() {
  return {
      // The cone holds the line and the eye it was built from; a matrix that is no similarity leaves it as it was.
      {"GBoreCone",
       Flat(BoreLine(), kEye, Transf(), Similarity4x4()),
       [](Arguments& a, Results& o) {
         const GBoreLine line = a.BoreLine();
         const GPosition eye = a.Position();
         const GTransf t = a.Transf();
         const G4x4 m = a.Matrix4();
         GBoreCone cone;
         long status = -1;
         BuildBoreCone(line, eye, cone, &status);
         o.Expect(status == 0, "BuildBoreCone wrote a status other than 0");
         o.Expect(SameNumbers(cone.m_boreLine, line) && SameNumbers(cone.m_eyePoint, eye),
                  "a bore cone holds another line or eye");
         o.Add(o.Honest(Finite(cone), [&] { return BoreConeRange(cone); }));
         GBoreCone mapped = cone;
         mapped *= t;
         o.Add(mapped);
         o.Add(o.Honest(Finite(mapped), [&] { return BoreConeRange(mapped); }));
         mapped = cone;
         mapped *= m;
         o.Add(mapped);
         o.CallsDone();
         ExpectOnlySimilaritiesMap(o, m, SameNumbers(mapped, cone), "a matrix that is no similarity changed a cone");
       },
       // The eye in the plane of the square, and on the bore line's point.
       {Flat(BoreLine(), Beside(kPoint, GetPerpVector(Direction())), Transf(), Similarity4x4()),
        Flat(BoreLine(), kPoint, Transf(), canon::kZero4x4)}},
  };
}

std::vector<Operation> FenceOperations() {
  return {
      // Built into an array of exactly the count: a refused fence and its array stay as they were, a built one holds
      // the positions.
      {"BuildPtFence", Flat(Square(), canon::kUnitZ, 1.0, 0.0),
       [](Arguments& a, Results& o) {
         const unsigned long n = a.Count(kFencePositions, kMostFencePositions);
         const GPosition* positions = a.Polygon(n);
         const GUnitVector d = a.Unit();
         const double front = a.D(), back = a.D();
         GPosition* array = a.Array<GPosition>(n);
         GPosition* before = a.Array<GPosition>(n);
         for (unsigned long i = 0; i < n; ++i) array[i] = before[i] = GPosition{-7, -7, -7};
         GPtFence fence = {0, array, {}, 0, 0};
         const GPtFence empty = fence;
         long status = -1;
         BuildPtFence(n, positions, d, front, back, fence, &status);
         o.Status(status);
         o.Add(fence.m_direction);
         o.Add(fence.m_front);
         o.Add(fence.m_back);
         if (status == 2)
           o.Expect(SameFence(fence, empty) && SamePositions(array, before, n), "a refused fence changed");
         else
           o.Expect(SamePositions(array, positions, n), "a built fence holds other positions");
         GPtFence few = empty;
         BuildPtFence(n < 3 ? n : 3, positions, d, front, back, few, &status);
         o.Expect(status == 2 && SameFence(few, empty), "a fence of fewer than four positions was built");
       },
       DegenerateFences({})},
      // The planes go into arrays of exactly one more entry than the positions; a fence of no positions holds no
      // point.
      {"GPtFence planes and tests", Flat(Square(), canon::kUnitZ, 1.0, 0.0, kBox, kPoint),
       [](Arguments& a, Results& o) {
         const GPtFence fence = ReadFence(a);
         const GBox box = a.Box();
         const GPosition p = a.Position();
         const std::size_t planes = fence.m_numPoints + std::size_t{1};
         GPosition* points = a.Array<GPosition>(planes);
         GUnitVector* normals = a.Array<GUnitVector>(planes);
         fence.FindPlanes(points, normals);
         o.Add(points[0]);
         o.Add(points[planes - 1]);
         // The side normals are normalised; the front and back normals are the direction as it is.
         o.Add(normals[0]);
         o.Add(normals[planes - 1]);
         for (std::size_t k = 1; k + 1 < planes; ++k) o.Unit(normals[k]);
         int inside = -1;
         long status = -1;
         IsPtInPtFence(fence, points, normals, p, &inside, &status);
         o.Flag(inside);
         o.Expect(status == 0, "IsPtInPtFence wrote a status other than 0");
         if (fence.m_numPoints == 0) o.Expect(inside == 0, "an empty fence contains a point");
         o.Flag(fence && box);
         ExpectBatchAgrees(a, o, fence, {box, kBox, canon::kNullBox, canon::kUnitBox, kOtherBox});
       },
       DegenerateFences(Flat(kBox, kPoint))},
      // The range holds every front and back point; that of no positions is the null box.
      {"PtFenceRange", Flat(Square(), canon::kUnitZ, 1.0, 0.0),
       [](Arguments& a, Results& o) {
         const GPtFence fence = ReadFence(a);
         const GBox range = o.Honest(Finite(fence), [&] { return PtFenceRange(fence); });
         o.Add(range);
         o.CallsDone();
         if (fence.m_numPoints == 0)
           o.Expect(SameNumbers(range, kNullBox), "the range of no positions is not the null box");
         ExpectRangeHoldsEnds(o, fence, range);
       },
       DegenerateFences({})},
      // A matrix that is no similarity leaves the fence and its positions as they were; the range of the mapped
      // fence holds its ends.
      {"GPtFence mappings", Flat(Square(), canon::kUnitZ, 1.0, 0.0, Transf(), Similarity4x4()),
       [](Arguments& a, Results& o) {
         GPtFence fence = ReadFence(a);
         const GTransf t = a.Transf();
         const G4x4 m = a.Matrix4();
         const bool unchanged = MapKeeps(a, fence, fence.m_points, fence.m_numPoints, m, SameFence);
         fence *= t;
         o.Add(fence.m_direction);
         o.Add(fence.m_front);
         o.Add(fence.m_back);
         for (uint32_t i = 0; i < fence.m_numPoints; ++i) o.Add(fence.m_points[i]);
         const GBox range = PtFenceRange(fence);
         o.CallsDone();
         ExpectOnlySimilaritiesMap(o, m, unchanged, "a matrix that is no similarity changed a fence");
         ExpectRangeHoldsEnds(o, fence, range);
       },
       DegenerateFences(Flat(Transf(), Similarity4x4()))},
      // A fence that claims positions without an array: every operation refuses it and touches nothing.
      {"GPtFence of lost positions", Flat(canon::kUnitZ, 1.0, 0.0, kBox, kPoint, Transf(), Similarity4x4()),
       [](Arguments& a, Results& o) {
         const uint32_t n = static_cast<uint32_t>(a.Count(kFencePositions, UINT32_MAX)) | 1;
         const GUnitVector d = a.Unit();
         const double front = a.D(), back = a.D();
         const GPtFence lost = {n, nullptr, d, front, back};
         const GBox box = a.Box();
         const GPosition point = a.Position();
         const GTransf t = a.Transf();
         const G4x4 m = a.Matrix4();
         o.Expect(SameNumbers(PtFenceRange(lost), kNullBox), "the range of lost positions is not the null box");
         o.Expect((lost && box) == 0, "lost positions meet a box");
         unsigned char hit = 7;
         o.Expect(HitBoxes(lost, &box, 1, &hit) == 0 && hit == 0, "lost positions meet a box in a batch");
         GPtFence mapped = lost;
         mapped *= t;
         mapped *= m;
         o.Expect(SameFence(mapped, lost), "a fence of lost positions was mapped");
         GPosition* planePoints = a.Array<GPosition>(1);
         GUnitVector* planeNormals = a.Array<GUnitVector>(1);
         lost.FindPlanes(planePoints, planeNormals);
         int inside = -1;
         long status = -1;
         IsPtInPtFence(lost, planePoints, planeNormals, point, &inside, &status);
         o.Expect(inside == 0 && status == 0, "lost positions contain a point");
         GPtFrustum frustum = {lost, point};
         o.Expect(SameNumbers(PtFrustumRange(frustum), kNullBox), "the range of lost positions is not the null box");
         frustum *= t;
         frustum *= m;
         o.Expect(SameFence(frustum.m_fence, lost) && SameNumbers(frustum.m_eyePoint, point),
                  "a lost frustum was mapped");
         const unsigned long room = n < 64 ? n : 64;
         GPtFence destination = {0, a.Array<GPosition>(room), {}, 0, 0};
         BuildPtFence(n, nullptr, d, 1, 0, destination, &status);
         o.Expect(status == 2 && destination.m_numPoints == 0, "a fence was built from no positions");
       }},
  };
}

std::vector<Operation> FrustumOperations() {
  return {
      // Built into an array of exactly the count, or at times into none, which is refused where there are positions
      // to copy; the range of no positions is the null box; a matrix that is no similarity leaves the frustum and its
      // positions as they were.
      {"GPtFrustum",
       Flat(Square(), canon::kUnitZ, 1.0, 0.0, kEye, Transf(), Similarity4x4()),
       [](Arguments& a, Results& o) {
         const GPtFence fence = ReadFence(a);
         const GPosition eye = a.Position();
         const GTransf t = a.Transf();
         const G4x4 m = a.Matrix4();
         const bool withArray = !a.Rarely(8);
         GPosition* array = a.Array<GPosition>(fence.m_numPoints);
         GPtFrustum frustum = {{0, withArray ? array : nullptr, {}, 0, 0}, {}};
         long status = -1;
         BuildPtFrustum(fence, eye, frustum, &status);
         o.Status(status);
         if (status == 2) {
           o.Expect(!withArray && fence.m_numPoints > 0 && frustum.m_fence.m_numPoints == 0,
                    "a frustum refused with an array");
           return;
         }
         if (withArray)
           o.Expect(SamePositions(array, fence.m_points, fence.m_numPoints), "a built frustum holds other positions");
         const GBox range = o.Honest(Finite(frustum.m_fence, eye), [&] { return PtFrustumRange(frustum); });
         o.Add(range);
         if (fence.m_numPoints == 0)
           o.Expect(SameNumbers(range, kNullBox), "the range of no positions is not the null box");
         const bool unchanged = MapKeeps(
             a, frustum, array, withArray ? fence.m_numPoints : 0, m, [](const GPtFrustum& x, const GPtFrustum& y) {
               return SameFence(x.m_fence, y.m_fence) && SameNumbers(x.m_eyePoint, y.m_eyePoint);
             });
         frustum *= t;
         o.Add(frustum.m_eyePoint);
         for (uint32_t i = 0; withArray && i < fence.m_numPoints; ++i) o.Add(array[i]);
         o.Add(PtFrustumRange(frustum));
         o.CallsDone();
         ExpectOnlySimilaritiesMap(o, m, unchanged, "a matrix that is no similarity changed a frustum");
       },
       // The eye on a position, and in the front plane.
       {Flat(Square(), canon::kUnitZ, 1.0, 0.0, canon::kUnitSquare[2], Transf(), Similarity4x4()),
        Flat(Square(), canon::kUnitZ, 1.0, 0.0, GPosition{3, -4, 1}, Transf(), Similarity4x4())}},
  };
}

}  // namespace

std::vector<Operation> VolumeOperations() {
  return Joined({BoreLineOperations, BoreConeOperations, FenceOperations, FrustumOperations});
}

}  // namespace operations
