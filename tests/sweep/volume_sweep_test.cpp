// The bad-input sweep of bore lines, bore cones, point fences and point frustums.
#include <cmath>
#include <cstring>
#include <vector>

#include "support/canonical_values.h"
#include "support/fences.h"
#include "support/kernel_test.h"
#include "sweep/cases.h"
#include "sweep/sweep.h"

using namespace sweep;
using namespace sweep::ordinary;

namespace {

// Infinite components do not count. Callers use this to skip comparisons that a NaN would make
// false whatever the operation did.
bool HasNaN(const GPosition& p) { return std::isnan(p.m_x) || std::isnan(p.m_y) || std::isnan(p.m_z); }

// The bounds are inclusive: a box from 0 to 1 on each axis holds (1, 0.5, 0). A NaN in the box or
// the point gives false, so callers rule NaN out first.
bool Contains(const GBox& b, const GPosition& p) {
  return b.m_low.m_x <= p.m_x && p.m_x <= b.m_high.m_x && b.m_low.m_y <= p.m_y && p.m_y <= b.m_high.m_y &&
         b.m_low.m_z <= p.m_z && p.m_z <= b.m_high.m_z;
}

template <class T>
bool Same(const T& a, const T& b) {
  // Comparing bytes lets a NaN equal itself when its bits are the same, which == would not. An
  // untouched record with a NaN argument thus counts as unchanged; on the other hand, 0.0 and -0.0
  // differ.
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// Without this overload the template would compare the vector objects themselves, with their
// buffer pointers, instead of the positions. As a non-template it is preferred when both match.
bool Same(const std::vector<GPosition>& a, const std::vector<GPosition>& b) {
  // The sizes are compared first, so that memcmp does not read past the shorter array.
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(GPosition)) == 0;
}

// With u of unit length, the result is one unit from p along u.
GPosition Beside(const GPosition& p, const GUnitVector& u) { return {p.m_x + u.m_x, p.m_y + u.m_y, p.m_z + u.m_z}; }

// What cutting a bore line to a box it misses gives.
GBoreLine NullBoreLine() { return BuildBoreLine({0, 0, 0}, {1, 0, 0}); }

// The unit square's polygon is swept along +z from depth 0 to 1, and a frustum's eye lies below it.
using fences::kSquare;
// Over the middle of the square in x and y, and 2 behind the polygon's plane, so it lies in
// neither the back plane at depth 0 nor the front plane at depth 1.
constexpr GPosition kEye = {0.5, 0.5, -2};

// Degenerate fences: no direction, a direction in the polygon's plane, all positions in one.
const std::vector<GPosition> kOnePoint(kSquare.size(), GPosition{0, 0, 0});
// The numbers stand in the order in which Fence reads them: positions, direction, front, back.
// kOnePoint has to be defined above, since initialisation at run time follows the order of
// definition within a file.
const std::vector<std::vector<double>> kDegenerateFences = {Flat(kSquare, GUnitVector{0, 0, 0}, 1.0, 0.0),
                                                            Flat(kSquare, canon::kUnitX, 1.0, 0.0),
                                                            Flat(kOnePoint, canon::kUnitZ, 1.0, 0.0)};

// Each degenerate fence followed by the rest of a case's arguments.
std::vector<std::vector<double>> DegenerateFences(const std::vector<double>& rest) {
  // Works on a copy, so the shared list stays as it is for the next caller. An empty rest gives
  // the bare fences; a box and a point add their six and three numbers to each.
  std::vector<std::vector<double>> bases = kDegenerateFences;
  for (std::vector<double>& b : bases) b.insert(b.end(), rest.begin(), rest.end());
  return bases;
}

// A fence over the case's positions, with an array of its own.
struct Fence {
  // The fence points into this vector's buffer, so a mapping of the fence shows up here, and the
  // vector must not be resized while the fence is in use.
  std::vector<GPosition> points;
  GPtFence fence;
  // Reads as many positions as kSquare has, then the direction, the front and the back. A case
  // using Fence must therefore begin its arguments with these four, and every replacement polygon
  // needs the same number of positions.
  explicit Fence(Args& a) : points(a.Positions(kSquare.size())) {
    const GUnitVector d = a.Unit();
    const double front = a.D(), back = a.D();
    // The cast is needed because list initialisation does not allow narrowing from size_t.
    fence = {static_cast<uint32_t>(points.size()), points.data(), d, front, back};
  }
};

// In these cases an operator that changes its operand runs after those that need the argument as
// read, or works on a copy.
std::vector<Case> BoreLineCases() {
  return {
      {"GBoreLine builders and queries", Flat(BoreLine(), kOtherPoint, 1.25),
       [](Args& a, Out& o) {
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
         // Comes after the queries, which are to see the line with the front and back it was
         // given.
         line.MakeInfinite();
         o.Add(line);
       }},
      // A bore line never meets a null box, and its cut to a box it misses is the null bore line.
      {"GBoreLine and GBox",
       Flat(BoreLine(), kBox),
       [](Args& a, Out& o) {
         const GBoreLine line = a.BoreLine();
         const GBox box = a.Box();
         const int hit = line && box;
         const GBoreLine cut = line & box;
         o.Flag(hit);
         o.Add(cut);
         if (box.IsNull()) o.Expect(hit == 0, "a bore line meets a null box");
         // The implication goes one way: when hit is 0, the cut must match the null bore line bit
         // for bit, while the cut of a line that hits is just recorded.
         if (hit == 0) o.Expect(Same(cut, NullBoreLine()), "the cut to a box missed is not the null bore line");
         // The swept box shares the batch with fixed ones, a null box among them, so a special
         // value in it is met next to ordinary neighbours.
         ExpectBatchAgrees(o, line, {box, kBox, canon::kNullBox, kOtherBox});
       },
       {Flat(BoreLine(), canon::kNullBox), Flat(NullBoreLine(), kBox)}},
      // The range holds both ends of the segment.
      {"BoreLineRange",
       Flat(BoreLine()),
       [](Args& a, Out& o) {
         const GBoreLine line = a.BoreLine();
         const GBox range = BoreLineRange(line);
         o.Add(range);
         // The calls below this point serve the expectation and are not part of the operation
         // under test.
         o.CallsDone();
         // A GBox is used here merely to hold two points: m_low is the front end and m_high the
         // back end, with no order between their coordinates.
         const GBox ends = {line.Evaluate(line.m_front), line.Evaluate(line.m_back)};
         // A NaN in an end, the radius or the range would make the containment false or
         // meaningless, so such input is recorded without an expectation. Infinite values are
         // still compared.
         if (!HasNaN(ends.m_low) && !HasNaN(ends.m_high) && !std::isnan(line.m_radius) && !HasNaN(range.m_low) &&
             !HasNaN(range.m_high))
           o.Expect(Contains(range, ends.m_low) && Contains(range, ends.m_high), "a range misses an end");
       },
       {Flat(BuildBoreLine(kPoint, {0, 0, 0}, 5, -3, 0.25))}},
      {"GBoreLine * and / scalar", Flat(BoreLine(), 2.5),
       [](Args& a, Out& o) {
         // other is a second copy, so that *= and /= both start from the line as read.
         GBoreLine line = a.BoreLine(), other = line;
         const double s = a.D();
         o.Add(line * s);
         o.Add(line / s);
         o.Add(line *= s);
         o.Add(other /= s);
       }},
      {"GBoreLine and GMatrix, GTransf", Flat(BoreLine(), Matrix(), Transf()),
       [](Args& a, Out& o) {
         GBoreLine line = a.BoreLine(), other = line;
         const GMatrix m = a.Matrix();
         const GTransf t = a.Transf();
         o.Add(line * m);
         o.Add(m * line);
         o.Add(line * t);
         // The two in-place products use separate copies, so neither result contains the other's
         // mapping.
         o.Add(line *= m);
         o.Add(other *= t);
       }},
      {"GBoreLine and G4x4", Flat(BoreLine(), Similarity4x4()),
       [](Args& a, Out& o) {
         GBoreLine line = a.BoreLine();
         const G4x4 m = a.Matrix4();
         o.Add(line * m);
         o.Add(m * line);
         o.Add(line *= m);
       }},
      {"GBoreLine and G4x4, perspective", Flat(BoreLine(), Perspective4x4()),
       [](Args& a, Out& o) {
         GBoreLine line = a.BoreLine();
         const G4x4 m = a.Matrix4();
         o.Add(line * m);
         o.Add(m * line);
       }},
      {"GBoreLine + and - vector", Flat(BoreLine(), kVector),
       [](Args& a, Out& o) {
         GBoreLine line = a.BoreLine(), other = line;
         const GVector v = a.Vector();
         o.Add(line + v);
         o.Add(line - v);
         o.Add(line += v);
         o.Add(other -= v);
       }},
      // 0 leaves a line shrunk to its point, or a null line as it was.
      {"GBoreLine::ClipWPlane",
       Flat(BoreLine(), 1.0, -2.0, 0.5, 0.25),
       [](Args& a, Out& o) {
         const GBoreLine line = a.BoreLine();
         const double pa = a.D(), pb = a.D(), pc = a.D(), pd = a.D();
         // Clips a copy, because the expectation below compares the result with the line as it
         // came in.
         GBoreLine clipped = line;
         const int kept = clipped.ClipWPlane(pa, pb, pc, pd);
         o.Flag(kept);
         o.Add(clipped);
         // Comparing with == accepts -0.0 as a shrunk end, while a null line has to keep its exact
         // bits. A nonzero return is recorded without a further demand.
         if (kept == 0)
           o.Expect((clipped.m_front == 0 && clipped.m_back == 0) || (line.IsNull() && Same(clipped, line)),
                    "a bore line clipped away is neither shrunk to its point nor the null line it was");
       },
       {Flat(NullBoreLine(), 1.0, -2.0, 0.5, 0.25), Flat(BoreLine(), 0.0, 0.0, 0.0, 0.25)}},
  };
}

std::vector<Case> BoreConeCases() {
  return {
      {"GBoreCone",
       Flat(BoreLine(), kEye, Transf(), Similarity4x4()),
       [](Args& a, Out& o) {
         const GBoreLine line = a.BoreLine();
         const GPosition eye = a.Position();
         const GTransf t = a.Transf();
         const G4x4 m = a.Matrix4();
         GBoreCone cone;
         // Starts at a value other than the expected 0, so a builder that writes no status fails
         // the expectation.
         long status = -1;
         BuildBoreCone(line, eye, cone, &status);
         o.Expect(status == 0, "BuildBoreCone wrote a status other than 0");
         o.Add(BoreConeRange(cone));
         GBoreCone mapped = cone;
         mapped *= t;
         o.Add(mapped);
         // Starts again from the built cone. After the next line mapped holds the effect of m
         // alone, which is what the last expectation compares with cone.
         mapped = cone;
         mapped *= m;
         o.Add(mapped);
         o.CallsDone();
         GTransf similarity;
         // A nonzero result means that m could not be converted to a GTransf. The converted value
         // itself is not used.
         if (ConvertG4x4ToGTransf(m, similarity) != 0)
           o.Expect(Same(mapped, cone), "a matrix that is no similarity changed a cone");
       },
       // The eye in the plane of the square, and on the bore line's point.
       {Flat(BoreLine(), Beside(kPoint, GetPerpVector(Direction())), Transf(), Similarity4x4()),
        Flat(BoreLine(), kPoint, Transf(), canon::kZero4x4)}},
  };
}

std::vector<Case> FenceCases() {
  return {
      // A refused fence and its array stay as they were.
      {"BuildPtFence", Flat(kSquare, canon::kUnitZ, 1.0, 0.0),
       [](Args& a, Out& o) {
         const std::vector<GPosition> positions = a.Positions(kSquare.size());
         const GUnitVector d = a.Unit();
         const double front = a.D(), back = a.D();
         // The array has the size of the input and a fill of -7, so that positions written by a
         // refused build would show against the copy taken below.
         std::vector<GPosition> array(positions.size(), GPosition{-7, -7, -7});
         const std::vector<GPosition> before = array;
         // The fence starts with 0 points but already carries the array, since the caller provides
         // the storage that the builder fills.
         GPtFence fence = {0, array.data(), {}, 0, 0};
         const GPtFence empty = fence;
         long status = -1;
         BuildPtFence(positions.size(), positions.data(), d, front, back, fence, &status);
         o.Status(status);
         o.Add(fence.m_direction);
         o.Add(fence.m_front);
         o.Add(fence.m_back);
         // Status 2 is the refusal. The fence's fields and the array are compared separately,
         // because the positions lie outside the fence record; other statuses bring no such
         // demand.
         if (status == 2) o.Expect(fences::SameFence(fence, empty) && Same(array, before), "a refused fence changed");
       },
       DegenerateFences({})},
      {"GPtFence planes and tests", Flat(kSquare, canon::kUnitZ, 1.0, 0.0, kBox, kPoint),
       [](Args& a, Out& o) {
         const Fence f(a);
         const GBox box = a.Box();
         const GPosition p = a.Position();
         // The polygon is closed, its last position repeating the first, so n positions make n - 1
         // sides. With the front and back planes that is n + 1: 5 positions give 4 sides and 6
         // planes.
         std::vector<GPosition> points(f.points.size() + 1);
         std::vector<GUnitVector> normals(f.points.size() + 1);
         // Must run before IsPtInPtFence, which reads the planes from these two arrays.
         f.fence.FindPlanes(points.data(), normals.data());
         o.Add(points.front());
         o.Add(points.back());
         // The side normals are normalised; the front and back normals are the direction as it is.
         o.Add(normals.front());
         o.Add(normals.back());
         // Skips the first and last entries, which belong to the front and back planes. With 6
         // normals, k runs from 1 to 4.
         for (std::size_t k = 1; k + 1 < normals.size(); ++k) o.Unit(normals[k]);
         int inside = -1;
         long status = -1;
         IsPtInPtFence(f.fence, points.data(), normals.data(), p, &inside, &status);
         o.Flag(inside);
         o.Expect(status == 0, "IsPtInPtFence wrote a status other than 0");
         o.Flag(f.fence && box);
         ExpectBatchAgrees(o, f.fence, {box, kBox, canon::kNullBox, canon::kUnitBox});
       },
       DegenerateFences(Flat(kBox, kPoint))},
      // The range holds every front and back point.
      {"PtFenceRange", Flat(kSquare, canon::kUnitZ, 1.0, 0.0),
       [](Args& a, Out& o) {
         const Fence f(a);
         const GBox range = PtFenceRange(f.fence);
         o.Add(range);
         o.CallsDone();
         const GPtFence& fence = f.fence;
         // The offset from a position to its front end, in plain arithmetic. A direction of (0, 0,
         // 1) with front 1 and back 0 gives (0, 0, 1) and (0, 0, 0), so position (1, 1, 0) has its
         // ends at (1, 1, 1) and (1, 1, 0).
         const GVector front = {fence.m_front * fence.m_direction.m_x, fence.m_front * fence.m_direction.m_y,
                                fence.m_front * fence.m_direction.m_z};
         const GVector back = {fence.m_back * fence.m_direction.m_x, fence.m_back * fence.m_direction.m_y,
                               fence.m_back * fence.m_direction.m_z};
         std::vector<GPosition> ends;
         bool anyNaN = false;
         for (const GPosition& p : f.points)
           for (const GVector& v : {front, back}) {
             ends.push_back({p.m_x + v.m_x, p.m_y + v.m_y, p.m_z + v.m_z});
             // One NaN end drops the expectation for the whole fence, not for that end alone. It
             // can arise without a NaN argument: a back depth of 0 times an infinite direction
             // component is NaN.
             anyNaN = anyNaN || HasNaN(ends.back());
           }
         // A NaN among the ends spoils the bounding box as BuildBox's comparisons do.
         if (!anyNaN)
           for (const GPosition& end : ends) o.Expect(Contains(range, end), "a fence's range misses one of its ends");
       },
       DegenerateFences({})},
      // A matrix that is no similarity leaves the fence and its positions as they were.
      {"GPtFence mappings", Flat(kSquare, canon::kUnitZ, 1.0, 0.0, Transf(), Similarity4x4()),
       [](Args& a, Out& o) {
         Fence f(a);
         const GTransf t = a.Transf();
         const G4x4 m = a.Matrix4();
         // The positions need a copy of their own, because the mapping changes them in place
         // through the fence's pointer.
         const std::vector<GPosition> before = f.points;
         const GPtFence fence = f.fence;
         f.fence *= m;
         // Settled before t is applied, since the next mapping moves the fence whether or not m
         // did.
         const bool unchanged = fences::SameFence(f.fence, fence) && Same(f.points, before);
         f.fence *= t;
         o.Add(f.fence.m_direction);
         o.Add(f.fence.m_front);
         o.Add(f.fence.m_back);
         // Read from the vector, which the fence's pointer refers to, so these are the positions
         // after both mappings.
         for (const GPosition& p : f.points) o.Add(p);
         o.CallsDone();
         GTransf similarity;
         if (ConvertG4x4ToGTransf(m, similarity) != 0)
           o.Expect(unchanged, "a matrix that is no similarity changed a fence");
       },
       DegenerateFences(Flat(Transf(), Similarity4x4()))},
  };
}

std::vector<Case> FrustumCases() {
  return {
      {"GPtFrustum",
       Flat(kSquare, canon::kUnitZ, 1.0, 0.0, kEye, Transf(), Similarity4x4()),
       [](Args& a, Out& o) {
         const Fence f(a);
         const GPosition eye = a.Position();
         const GTransf t = a.Transf();
         const G4x4 m = a.Matrix4();
         // The frustum gets storage of its own, with room for each of the fence's positions, so
         // building and mapping it leave the source polygon alone.
         std::vector<GPosition> array(f.points.size());
         GPtFrustum frustum = {{0, array.data(), {}, 0, 0}, {}};
         long status = -1;
         BuildPtFrustum(f.fence, eye, frustum, &status);
         o.Expect(status == 0, "BuildPtFrustum wrote a status other than 0");
         // Recorded before any mapping, so it is the range of the frustum as built.
         o.Add(PtFrustumRange(frustum));
         // Taken after the build, so that the comparison below shows the effect of m alone.
         const std::vector<GPosition> before = array;
         const GPtFrustum built = frustum;
         frustum *= m;
         // All three parts have to match: the fence's record, the eye and the positions in the
         // array. As with the fence, this is settled before t changes them.
         const bool unchanged = fences::SameFence(frustum.m_fence, built.m_fence) &&
                                Same(frustum.m_eyePoint, built.m_eyePoint) && Same(array, before);
         frustum *= t;
         o.Add(frustum.m_eyePoint);
         for (const GPosition& p : array) o.Add(p);
         o.CallsDone();
         GTransf similarity;
         // The conversion decides afterwards whether m had to leave the frustum alone; for a
         // matrix that converts, unchanged is ignored.
         if (ConvertG4x4ToGTransf(m, similarity) != 0)
           o.Expect(unchanged, "a matrix that is no similarity changed a frustum");
       },
       // The eye on a position, and in the front plane.
       {Flat(kSquare, canon::kUnitZ, 1.0, 0.0, kSquare[2], Transf(), Similarity4x4()),
        Flat(kSquare, canon::kUnitZ, 1.0, 0.0, GPosition{3, -4, 1}, Transf(), Similarity4x4())}},
  };
}

}  // namespace

// The four lists are handed over as functions and joined into one family, which the test below
// sweeps in a single run.
std::vector<Case> sweep::VolumeFamilyCases() {
  return Joined({BoreLineCases, BoreConeCases, FenceCases, FrustumCases});
}

namespace {

// Adds nothing to KernelTest; it gives the sweep a suite name of its own.
class VolumeSweep : public KernelTest {};

TEST_F(VolumeSweep, EveryArgumentTakesEverySpecialValue) { Sweep(VolumeFamilyCases()); }

}  // namespace
