// The table's entries for clip volumes and right prisms. A clip volume's stored count takes 0, 3, 6, and counts that
// no builder makes (7, 255), which every operation reads as 6 or refuses; the fuzz target any count besides.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "operations/checks.h"
#include "operations/ordinary.h"
#include "operations/table.h"
#include "operations/volume_checks.h"
#include "support/canonical_values.h"

namespace operations {

using namespace ordinary;

namespace {

// The stored counts that every clip volume entry runs through, the first the arguments' own.
struct StoredCounts {
  unsigned char counts[5];
  explicit StoredCounts(Arguments& a) : counts{static_cast<unsigned char>(a.Count(6, 255)), 0, 3, 7, 255} {}
  const unsigned char* begin() const { return counts; }
  const unsigned char* end() const { return counts + 5; }
};

bool FiniteProper(const GBox& b) { return AllFinite(b) && Proper(b); }

// The faces of the box kBox, normals inward, some not of unit length, so that the normalisation works.
std::vector<double> BoxFaces() {
  GClipVolume faces;
  GBox box = kBox;
  ConvertGBoxToGClipVolume(&box, &faces);
  for (int i = 0; i < 4; ++i) faces.m_planes[1][i] *= 3;
  std::vector<double> coefficients;
  for (const auto& plane : faces.m_planes) coefficients.insert(coefficients.end(), plane, plane + 4);
  return coefficients;
}

std::vector<Operation> ClipVolumeOperations() {
  return {
      // A volume that contains a box meets it; the volume of a box contains and meets the box, within any tolerance
      // that is a length; the range of a count above 6 is the null box.
      {"GClipVolume tests",
       Flat(BoxFaces(), kOtherBox, kPoint),
       [](Arguments& a, Results& o) {
         const GClipVolume stored = a.Volume(6);
         GBox box = a.Box();
         const GPosition p = a.Position();
         for (unsigned char count : StoredCounts(a)) {
           GClipVolume volume = stored;
           volume.m_numPlanes = count;
           const int contains = volume >> box, meets = volume && box;
           o.Flag(contains);
           o.Flag(meets);
           ExpectBatchAgrees(a, o, volume, {box, kBox, canon::kNullBox, canon::kUnitBox, kOtherBox});
           if (contains == 1 && FiniteProper(box) && AllFinite(volume.m_planes))
             o.Expect(meets == 1, "a volume contains a box it does not meet");
           int inside = -1;
           long status = -1;
           IsPtInClipVolume(volume, p, &inside, &status);
           o.Expect(inside >= 0 && inside <= 2 && status == 0, "IsPtInClipVolume's outputs");
           const GBox range = o.Honest(AllFinite(volume.m_planes), [&] { return ClipVolumeRange(volume); });
           o.Add(range);
           if (count > 6) o.Expect(SameNumbers(range, kNullBox), "the range of a count above 6");
         }
         // A caller's null pointers are refused, whatever the other argument holds.
         int inside = -1;
         long status = -1;
         IsPtInClipVolume(stored, p, nullptr, &status);
         o.Expect(status == 2, "IsPtInClipVolume with no inside");
         IsPtInClipVolume(stored, p, &inside, nullptr);
         o.Expect(inside == -1, "IsPtInClipVolume wrote inside with no status");
         GClipVolume untouched = stored;
         o.Expect(ConvertGBoxToGClipVolume(nullptr, &untouched) == 2 && SameVolume(untouched, stored) &&
                      ConvertGBoxToGClipVolume(&box, nullptr) == 2,
                  "ConvertGBoxToGClipVolume with a null pointer");
         GClipVolume faces;
         o.Expect(ConvertGBoxToGClipVolume(&box, &faces) == 0, "ConvertGBoxToGClipVolume returned other than 0");
         o.Add(faces.m_planes);
         if (FiniteProper(box) && TolerancesAreLengths())
           o.Expect((faces >> box) == 1 && (faces && box) == 1, "a box's own volume");
       },
       {Flat(std::vector<double>(24, 0.0), kBox, kPoint)}},
      // The builders take at most six planes, from arrays of exactly what they read; a missing array is refused.
      {"BuildClipVolume", Flat(BoxFaces()),
       [](Arguments& a, Results& o) {
         const GClipVolume stored = a.Volume(6);
         const unsigned any = static_cast<unsigned>(a.Count(6, 1000));
         for (unsigned count : {any, 0u, 3u, 7u, 1000u}) {
           const unsigned used = count < 6 ? count : 6;
           double* coefficients = a.Array<double>(4 * used);
           GPosition* points = a.Array<GPosition>(used);
           GUnitVector* normals = a.Array<GUnitVector>(used);
           for (unsigned k = 0; k < used; ++k) {
             std::memcpy(&coefficients[4 * k], stored.m_planes[k], 4 * sizeof(double));
             normals[k] = {stored.m_planes[k][0], stored.m_planes[k][1], stored.m_planes[k][2]};
             points[k] = {-stored.m_planes[k][3] * normals[k].m_x, -stored.m_planes[k][3] * normals[k].m_y,
                          -stored.m_planes[k][3] * normals[k].m_z};
           }
           const GClipVolume built = BuildClipVolume(count, coefficients);
           const GClipVolume throughPoints = BuildClipVolume(count, points, normals);
           o.Add(built.m_planes);
           o.Add(throughPoints.m_planes);
           o.Expect(built.m_numPlanes == used && throughPoints.m_numPlanes == used, "a built count");
           const GClipVolume refused[] = {BuildClipVolume(count, nullptr), BuildClipVolume(count, nullptr, nullptr),
                                          BuildClipVolume(count, points, nullptr),
                                          BuildClipVolume(count, nullptr, normals)};
           for (const GClipVolume& r : refused) o.Expect(SameVolume(r, GClipVolume{}), "a build from a null array");
         }
       }},
      // The mappings keep the count; the scaling refuses a count of 0 or above 6 and gives the volume back.
      {"GClipVolume mappings",
       Flat(BoxFaces(), Matrix(), Transf(), kVector, 1.5),
       [](Arguments& a, Results& o) {
         const GClipVolume stored = a.Volume(6);
         const GMatrix m = a.Matrix();
         const GTransf t = a.Transf();
         const GVector v = a.Vector();
         const double s = a.D();
         for (unsigned char count : StoredCounts(a)) {
           GClipVolume volume = stored;
           volume.m_numPlanes = count;
           const GClipVolume images[] = {volume * m, m * volume, volume * t, volume + v, volume - v};
           for (const GClipVolume& image : images) {
             o.Add(image.m_planes);
             o.Expect(image.m_numPlanes == count, "a mapping changed the count");
           }
           const GClipVolume scaled = volume * s, divided = volume / s;
           o.Add(scaled.m_planes);
           o.Add(divided.m_planes);
           if (count == 0 || count > 6)
             o.Expect(SameVolume(scaled, volume) && SameVolume(divided, volume),
                      "a refused scaling changed the volume");
           GClipVolume x = volume;
           o.Add((x *= m).m_planes);
           o.Add((x *= t).m_planes);
           o.Add((x += v).m_planes);
           o.Add((x -= v).m_planes);
           o.Add((x *= s).m_planes);
           o.Add((x /= s).m_planes);
           o.Expect(x.m_numPlanes == count, "an in-place mapping changed the count");
         }
       },
       {Flat(std::vector<double>(24, 0.0), Matrix(), Transf(), kVector, 0.0)}},
  };
}

// The range holds the polygon of the prism at both its heights, mapped as the range maps it. A NaN among the corners
// spoils the bounding box as BuildBox's comparisons do, and nothing is judged then.
void ExpectRangeHoldsCorners(Results& o, const GRtPrism& prism, const GBox& range) {
  bool anyNaN = false;
  for (uint32_t i = 0; i < prism.m_numPoints; ++i)
    for (double dz : {0.0, prism.m_height}) {
      const GPosition& p = prism.m_points[i];
      GPosition corner = {p.m_x, p.m_y, dz == 0.0 ? p.m_z : p.m_z + dz};
      anyNaN = anyNaN || HasNaN(corner *= prism.m_transf);
    }
  for (uint32_t i = 0; i < prism.m_numPoints && !anyNaN; ++i)
    for (double dz : {0.0, prism.m_height}) {
      const GPosition& p = prism.m_points[i];
      GPosition corner = {p.m_x, p.m_y, dz == 0.0 ? p.m_z : p.m_z + dz};
      o.Expect(Contains(range, corner *= prism.m_transf), "a prism's range misses a corner");
    }
}

// Built into an array of exactly the count, or at times into none, which is refused, as are no positions: a refused
// prism stays as it was and its range is the null box. The range of the prism built, or of the one the caller could
// have written field by field where none was, holds the polygon at both its heights.
template <class Build>
void BuildAndRange(Arguments& a, Results& o, const GTransf& placement, const GPosition* positions, unsigned long n,
                   double height, Build build) {
  const bool withArray = !a.Rarely(8);
  GPosition* array = a.Array<GPosition>(n);
  for (unsigned long i = 0; i < n; ++i) array[i] = {-7, -7, -7};
  GRtPrism prism = {placement, withArray ? array : nullptr, 0, 0};
  const GRtPrism empty = prism;
  long status = -1;
  build(prism, n, &status);
  o.Status(status);
  o.Add(prism.m_transf);
  o.Add(prism.m_height);
  for (unsigned long i = 0; i < n; ++i) o.Add(array[i]);
  if (!withArray) o.Expect(status == 2, "a prism was built without an array");
  GRtPrism few = empty;
  long fewStatus = -1;
  build(few, 0, &fewStatus);
  o.Expect(fewStatus == 2 && few.m_numPoints == 0 && SameTransf(few.m_transf, placement),
           "a prism of no positions was built");
  if (status == 2) {
    o.Expect(prism.m_numPoints == 0 && prism.m_points == empty.m_points && SameTransf(prism.m_transf, placement) &&
                 SameNumbers(prism.m_height, empty.m_height),
             "a refused prism changed");
    o.Expect(SameNumbers(RtPrismRange(prism), kNullBox), "the range of no positions is not the null box");
    for (unsigned long i = 0; i < n; ++i) array[i] = positions[i];
    prism = {placement, array, static_cast<uint32_t>(n), height};
  }
  const GBox range = RtPrismRange(prism);
  o.Add(range);
  o.CallsDone();
  if (prism.m_numPoints == 0) o.Expect(SameNumbers(range, kNullBox), "the range of no positions is not the null box");
  ExpectRangeHoldsCorners(o, prism, range);
}

// The unit square in its local plane, extruded by 2 and placed by a similarity.
std::vector<Operation> PrismOperations() {
  return {
      {"BuildRtPrism and RtPrismRange", Flat(Transf(), Square(), 2.0),
       [](Arguments& a, Results& o) {
         const GTransf t = a.Transf();
         const unsigned long n = a.Count(canon::kUnitSquareCount, 127);
         const GPosition* positions = a.Polygon(n);
         const double height = a.D();
         BuildAndRange(a, o, t, positions, n, height, [&](GRtPrism& prism, unsigned long count, long* status) {
           BuildRtPrism(t, positions, count, height, prism, status);
         });
       }},
      {"BuildRtPrism from world positions",
       Flat(Square(), canon::kUnitZ, 1.0, -0.5),
       [](Arguments& a, Results& o) {
         const unsigned long n = a.Count(canon::kUnitSquareCount, 127);
         const GPosition* positions = a.Polygon(n);
         const GUnitVector normal = a.Unit();
         const double front = a.D(), back = a.D();
         BuildAndRange(a, o, canon::kIdentityTransf, positions, n, front - back,
                       [&](GRtPrism& prism, unsigned long count, long* status) {
                         BuildRtPrism(positions, count, normal, front, back, prism, status);
                       });
       },
       {Flat(std::vector<GPosition>(5, GPosition{1, 2, 3}), canon::kUnitZ, 1.0, -0.5)}},
      // A matrix that is no similarity leaves the prism as it was; the range of a prism that lost its array is the
      // null box.
      {"GRtPrism mappings", Flat(Transf(), ordinary::Transf().Inverse(), Similarity4x4()),
       [](Arguments& a, Results& o) {
         const GTransf placement = a.Transf(), t = a.Transf();
         const G4x4 m = a.Matrix4();
         GPosition* array = a.Array<GPosition>(canon::kUnitSquareCount);
         for (unsigned i = 0; i < canon::kUnitSquareCount; ++i) array[i] = canon::kUnitSquare[i];
         GRtPrism prism = {placement, array, canon::kUnitSquareCount, 2};
         prism *= t;
         o.Add(prism.m_transf);
         const GTransf before = prism.m_transf;
         prism *= m;
         o.Add(prism.m_transf);
         o.Add(RtPrismRange(prism));
         const GRtPrism lost = {placement, nullptr, canon::kUnitSquareCount, 2};
         const GBox lostRange = RtPrismRange(lost);
         o.CallsDone();
         ExpectOnlySimilaritiesMap(o, m, SameTransf(prism.m_transf, before),
                                   "a matrix that is no similarity moved a prism");
         o.Expect(SameNumbers(lostRange, kNullBox), "the range of lost positions is not the null box");
       }},
  };
}

}  // namespace

std::vector<Operation> ClipVolumeAndPrismOperations() { return Joined({ClipVolumeOperations, PrismOperations}); }

}  // namespace operations
