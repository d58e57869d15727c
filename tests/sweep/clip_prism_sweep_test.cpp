// The bad-input sweep of clip volumes and right prisms. A clip volume's stored count is swept too: 0, 3, 6, and
// counts that no builder makes (7, 255), which every operation reads as 6 or refuses.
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

// Runs clip volumes and right prisms through their tests, builders and mappings, and checks what
// must hold whatever numbers come in: statuses, kept counts, refused calls that change nothing,
// ranges that hold their corners. A case pairs a flat list of doubles with a function that reads
// them back through Args in the same order, so a change to one needs the same change to the other.
// Results and expectations go to Out. The stored counts are not among those doubles: two clip
// volume cases loop over them, on copies of one volume. The helpers below decide when a geometric
// check applies at all.
constexpr unsigned char kStoredCounts[] = {0, 3, 6, 7, 255};

// Compares bytes, so a NaN equals a NaN of the same bits and +0 differs from -0. Padding would be
// compared too, so use it on types or fields that have none.
template <class T>
bool Same(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// Planes and count are compared apart, so that padding bytes in the struct cannot make two equal
// volumes differ.
bool SameVolume(const GClipVolume& a, const GClipVolume& b) {
  return std::memcmp(a.m_planes, b.m_planes, sizeof a.m_planes) == 0 && a.m_numPlanes == b.m_numPlanes;
}

bool Finite(const GBox& b) {
  const double c[6] = {b.m_low.m_x, b.m_low.m_y, b.m_low.m_z, b.m_high.m_x, b.m_high.m_y, b.m_high.m_z};
  for (double x : c)
    if (!std::isfinite(x)) return false;
  return true;
}

// Looks at all six planes whatever the count is: with a count of 3, a NaN in the last plane still
// makes the volume count as not finite.
bool Finite(const GClipVolume& v) {
  for (const auto& plane : v.m_planes)
    for (double c : plane)
      if (!std::isfinite(c)) return false;
  return true;
}

// False for a NaN limit, since every comparison with NaN is false, and for any inverted axis,
// however slight. A point box is proper.
bool Proper(const GBox& b) {
  return b.m_low.m_x <= b.m_high.m_x && b.m_low.m_y <= b.m_high.m_y && b.m_low.m_z <= b.m_high.m_z;
}

// The faces belong to the box and there is no tolerance. A NaN in either argument gives false, so
// callers must rule NaN out before they expect true.
bool Contains(const GBox& b, const GPosition& p) {
  return b.m_low.m_x <= p.m_x && p.m_x <= b.m_high.m_x && b.m_low.m_y <= p.m_y && p.m_y <= b.m_high.m_y &&
         b.m_low.m_z <= p.m_z && p.m_z <= b.m_high.m_z;
}

// Six planes read from the arguments, stored with the count given.
GClipVolume Volume(Args& a, unsigned char count) {
  // Takes 24 doubles, four for each plane, from the arguments. The count comes from the caller and
  // does not use up an argument.
  GClipVolume volume;
  for (auto& plane : volume.m_planes)
    for (double& c : plane) c = a.D();
  volume.m_numPlanes = count;
  return volume;
}

// The faces of the box kBox, normals inward, some not of unit length, so that the normalisation works.
std::vector<double> BoxFaces() {
  GClipVolume faces;
  GBox box = kBox;
  ConvertGBoxToGClipVolume(&box, &faces);
  // All four numbers of the plane are scaled, the offset with the normal, so the plane stays where
  // it is: z - 2 = 0 and 3z - 6 = 0 are the same plane. Scaling the normal alone would move it.
  for (int i = 0; i < 4; ++i) faces.m_planes[1][i] *= 3;
  std::vector<double> coefficients;
  for (const auto& plane : faces.m_planes) coefficients.insert(coefficients.end(), plane, plane + 4);
  return coefficients;
}

std::vector<Case> ClipVolumeCases() {
  return {
      // A volume that contains a box meets it; the volume of a box contains and meets the box.
      {"GClipVolume tests",
       Flat(BoxFaces(), kOtherBox, kPoint),
       [](Args& a, Out& o) {
         const GClipVolume stored = Volume(a, 6);
         GBox box = a.Box();
         const GPosition p = a.Position();
         for (unsigned char count : kStoredCounts) {
           GClipVolume volume = stored;
           volume.m_numPlanes = count;
           // The && here is an operator on a volume and a box that asks whether they meet, not a
           // logical and of two conditions.
           const int contains = volume >> box, meets = volume && box;
           o.Flag(contains);
           o.Flag(meets);
           ExpectBatchAgrees(o, volume, {box, kBox, canon::kNullBox, canon::kUnitBox});
           // Containing implies meeting only for real boxes and planes. With NaN, infinite or
           // inverted limits the two answers need not follow from each other, so the check is left
           // out.
           if (contains == 1 && Finite(box) && Proper(box) && Finite(volume))
             o.Expect(meets == 1, "a volume contains a box it does not meet");
           // Both outputs start at -1, which is no accepted result, so an output left unwritten
           // fails the check below. The status must be 0 for the counts 7 and 255 as well.
           int inside = -1;
           long status = -1;
           IsPtInClipVolume(volume, p, &inside, &status);
           o.Expect(inside >= 0 && inside <= 2 && status == 0, "IsPtInClipVolume's outputs");
           o.Add(ClipVolumeRange(volume));
           if (count > 6) o.Expect(Same(ClipVolumeRange(volume), canon::kNullBox), "the range of a count above 6");
         }
         // A caller's null pointers are refused, whatever the other argument holds.
         int inside = -1;
         long status = -1;
         IsPtInClipVolume(stored, p, nullptr, &status);
         o.Expect(status == 2, "IsPtInClipVolume with no inside");
         // With nowhere to report the refusal, the only sign of it is that inside still holds its
         // -1.
         IsPtInClipVolume(stored, p, &inside, nullptr);
         o.Expect(inside == -1, "IsPtInClipVolume wrote inside with no status");
         // A copy of a filled volume, so that any write made before the null box is noticed shows
         // up as a difference.
         GClipVolume untouched = stored;
         o.Expect(ConvertGBoxToGClipVolume(nullptr, &untouched) == 2 && SameVolume(untouched, stored) &&
                      ConvertGBoxToGClipVolume(&box, nullptr) == 2,
                  "ConvertGBoxToGClipVolume with a null pointer");
         GClipVolume faces;
         o.Expect(ConvertGBoxToGClipVolume(&box, &faces) == 0, "ConvertGBoxToGClipVolume returned other than 0");
         o.Add(faces.m_planes);
         // The box touches its own faces, so this holds only if points on a plane count as inside.
         // Swept limits can be inverted or not finite, hence the guard.
         if (Finite(box) && Proper(box)) o.Expect((faces >> box) == 1 && (faces && box) == 1, "a box's own volume");
       },
       {Flat(std::vector<double>(24, 0.0), kBox, kPoint)}},
      // The builders take at most six planes from arrays of exactly what they read.
      {"BuildClipVolume", Flat(BoxFaces()),
       [](Args& a, Out& o) {
         const GClipVolume stored = Volume(a, 6);
         for (unsigned count : {0u, 3u, 6u, 7u, 1000u}) {
           // The arrays are sized to the planes that may be read, not to the count passed. A count
           // of 1000 comes with 24 coefficients, 6 points and 6 normals, so reading a seventh
           // plane would run past the end of the allocation.
           const unsigned used = count < 6 ? count : 6;
           std::vector<double> coefficients(4 * used);
           std::vector<GPosition> points(used);
           std::vector<GUnitVector> normals(used);
           for (unsigned k = 0; k < used; ++k) {
             std::memcpy(&coefficients[4 * k], stored.m_planes[k], 4 * sizeof(double));
             normals[k] = {stored.m_planes[k][0], stored.m_planes[k][1], stored.m_planes[k][2]};
             // For a unit normal n and offset d, the point -d * n lies on the plane n.p + d = 0: n
             // = (0, 0, 1) and d = -2 give (0, 0, 2). For a normal of another length it does not,
             // so the planes of the two builds need not agree; only their counts are checked.
             points[k] = {-stored.m_planes[k][3] * normals[k].m_x, -stored.m_planes[k][3] * normals[k].m_y,
                          -stored.m_planes[k][3] * normals[k].m_z};
           }
           const GClipVolume built = BuildClipVolume(count, coefficients.data());
           const GClipVolume throughPoints = BuildClipVolume(count, points.data(), normals.data());
           o.Add(built.m_planes);
           o.Add(throughPoints.m_planes);
           o.Expect(built.m_numPlanes == used && throughPoints.m_numPlanes == used, "a built count");
           // Each way of leaving out an array, tried with each count, 0 included. The result must
           // match a value-initialised volume, count and planes alike.
           const GClipVolume refused[] = {BuildClipVolume(count, nullptr), BuildClipVolume(count, nullptr, nullptr),
                                          BuildClipVolume(count, points.data(), nullptr),
                                          BuildClipVolume(count, nullptr, normals.data())};
           for (const GClipVolume& r : refused) o.Expect(SameVolume(r, GClipVolume{}), "a build from a null array");
         }
       }},
      // The mappings keep the count; the scaling refuses a count of 0 or above 6 and gives the volume back.
      {"GClipVolume mappings",
       Flat(BoxFaces(), Matrix(), Transf(), kVector, 1.5),
       [](Args& a, Out& o) {
         const GClipVolume stored = Volume(a, 6);
         const GMatrix m = a.Matrix();
         const GTransf t = a.Transf();
         const GVector v = a.Vector();
         const double s = a.D();
         for (unsigned char count : kStoredCounts) {
           GClipVolume volume = stored;
           volume.m_numPlanes = count;
           // The products and sums must carry the count over unread, even 7 and 255, which the
           // scaling below refuses.
           const GClipVolume images[] = {volume * m, m * volume, volume * t, volume + v, volume - v};
           for (const GClipVolume& image : images) {
             o.Add(image.m_planes);
             o.Expect(image.m_numPlanes == count, "a mapping changed the count");
           }
           const GClipVolume scaled = volume * s, divided = volume / s;
           o.Add(scaled.m_planes);
           o.Add(divided.m_planes);
           // The comparison is by bits, so a refused volume that holds NaNs still has to come back
           // exactly as it went in.
           if (count == 0 || count > 6)
             o.Expect(SameVolume(scaled, volume) && SameVolume(divided, volume),
                      "a refused scaling changed the volume");
           // The steps run on one volume, each taking the result of the one before, so a NaN or an
           // overflow from an early mapping reaches the later ones. The count is checked once,
           // after the last.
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

// The unit square in its local plane, extruded by 2 and placed by a similarity.
std::vector<Case> PrismCases() {
  return {
      // A refused prism stays as it was; the range holds the polygon at both its heights.
      {"BuildRtPrism and RtPrismRange", Flat(Transf(), fences::kSquare, 2.0),
       [](Args& a, Out& o) {
         const GTransf t = a.Transf();
         const std::vector<GPosition> positions = a.Positions(fences::kSquare.size());
         const double height = a.D();
         std::vector<GPosition> array(positions.size(), GPosition{-7, -7, -7});
         // The prism holds a pointer into array, not positions of its own, so array must outlive
         // it and must not be resized while the prism is in use.
         GRtPrism prism = {canon::kIdentityTransf, array.data(), 0, 0};
         long status = -1;
         BuildRtPrism(t, positions.data(), positions.size(), height, prism, &status);
         o.Status(status);
         // A refused build must leave the count and height it was given. The prism is then put
         // together by hand from the refused values, so that RtPrismRange meets them too.
         if (status == 2) {
           o.Expect(prism.m_numPoints == 0 && Same(prism.m_height, 0.0), "a refused prism changed");
           prism = {t, array.data(), static_cast<uint32_t>(positions.size()), height};
           array = positions;
         }
         const GBox range = RtPrismRange(prism);
         o.Add(range);
         o.CallsDone();
         bool anyNaN = false;
         std::vector<GPosition> ends;
         for (const GPosition& p : array) {
           // The height is added along the local z axis, before the placement: (1, 0, 0) with
           // height 2 gives (1, 0, 0) and (1, 0, 2), and t then maps both. Adding it after the
           // mapping would ignore the rotation and scale of t.
           GPosition bottom = p, top = {p.m_x, p.m_y, p.m_z + height};
           ends.push_back(bottom *= t);
           ends.push_back(top *= t);
           // Only the two ends just added are looked at. An infinite height can also bring NaN in
           // here, as 0 times infinity in the mapping is NaN.
           for (const GPosition& e : {ends[ends.size() - 2], ends.back()})
             anyNaN = anyNaN || std::isnan(e.m_x) || std::isnan(e.m_y) || std::isnan(e.m_z);
         }
         // A NaN among the ends spoils the bounding box as BuildBox's comparisons do.
         if (!anyNaN)
           for (const GPosition& e : ends) o.Expect(Contains(range, e), "a prism's range misses a corner");
       }},
      {"BuildRtPrism from world positions",
       Flat(fences::kSquare, canon::kUnitZ, 1.0, -0.5),
       [](Args& a, Out& o) {
         const std::vector<GPosition> positions = a.Positions(fences::kSquare.size());
         const GUnitVector normal = a.Unit();
         const double front = a.D(), back = a.D();
         // The filler gives every position a defined value, so the ones recorded below can be read
         // even when the build is refused and writes none.
         std::vector<GPosition> array(positions.size(), GPosition{-7, -7, -7});
         GRtPrism prism = {canon::kIdentityTransf, array.data(), 0, 0};
         long status = -1;
         BuildRtPrism(positions.data(), positions.size(), normal, front, back, prism, &status);
         // This form takes no placement: the prism's transformation and height are results, so
         // they are recorded along with the positions.
         o.Status(status);
         o.Add(prism.m_transf);
         o.Add(prism.m_height);
         for (const GPosition& p : array) o.Add(p);
         if (status == 2) o.Expect(prism.m_numPoints == 0, "a refused prism took a count");
       },
       {Flat(std::vector<GPosition>(5, GPosition{1, 2, 3}), canon::kUnitZ, 1.0, -0.5)}},
      // A matrix that is no similarity leaves the prism as it was.
      {"GRtPrism mappings", Flat(Transf(), ordinary::Transf().Inverse(), Similarity4x4()),
       [](Args& a, Out& o) {
         // In the ordinary values t is the inverse of the placement, so the first mapping roughly
         // undoes it before the 4x4 matrix is applied.
         const GTransf placement = a.Transf(), t = a.Transf();
         const G4x4 m = a.Matrix4();
         std::vector<GPosition> array = fences::kSquare;
         GRtPrism prism = {placement, array.data(), static_cast<uint32_t>(array.size()), 2};
         prism *= t;
         o.Add(prism.m_transf);
         // Taken between the two mappings, because the check below concerns the matrix alone.
         const GTransf before = prism.m_transf;
         prism *= m;
         o.Add(prism.m_transf);
         o.Add(RtPrismRange(prism));
         o.CallsDone();
         GTransf similarity;
         // The conversion to a GTransf decides what counts as a similarity, so the prism mapping
         // has to refuse the same matrices. Comparing bits lets a placement already holding NaN
         // pass as unchanged. The flags are not compared.
         if (ConvertG4x4ToGTransf(m, similarity) != 0)
           o.Expect(Same(prism.m_transf.m_matrix, before.m_matrix) &&
                        Same(prism.m_transf.m_translation, before.m_translation) &&
                        Same(prism.m_transf.m_scaling, before.m_scaling),
                    "a matrix that is no similarity moved a prism");
       }},
  };
}

}  // namespace

// Defined outside the unnamed namespace because cases.h declares it for other suites. New case
// functions in this family must be added to this list to be run.
std::vector<Case> sweep::ClipVolumeAndPrismCases() { return Joined({ClipVolumeCases, PrismCases}); }

namespace {

class ClipVolumeAndPrismSweep : public KernelTest {};

TEST_F(ClipVolumeAndPrismSweep, EveryArgumentTakesEverySpecialValue) { Sweep(ClipVolumeAndPrismCases()); }

}  // namespace
