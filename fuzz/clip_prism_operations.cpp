// The geometry target's operations on clip volumes, with any stored count (up to 255, of which at most six slots
// exist), and on right prisms, over arrays of exactly their count.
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

GClipVolume Volume(FuzzInput& in) {
  GClipVolume volume;
  if (in.Byte() & 1) {
    GBox box = Box(in);
    ConvertGBoxToGClipVolume(&box, &volume);
  } else {
    for (auto& plane : volume.m_planes)
      for (double& c : plane) c = in.Double();
  }
  volume.m_numPlanes = in.Byte();
  return volume;
}

bool SameVolume(const GClipVolume& a, const GClipVolume& b) {
  return SameNumbers(a.m_planes, b.m_planes) && a.m_numPlanes == b.m_numPlanes;
}

bool FiniteProper(const GBox& b) {
  return AllFinite(b) && b.m_low.m_x <= b.m_high.m_x && b.m_low.m_y <= b.m_high.m_y && b.m_low.m_z <= b.m_high.m_z;
}

}  // namespace

void ClipVolumeOperations(FuzzInput& in) {
  const GClipVolume volume = Volume(in);
  GBox box = Box(in);
  const GPosition p = Position(in);
  const unsigned char count = volume.m_numPlanes;

  // A volume that contains a proper box meets it: the nearest corner of every plane is inside, so the farthest is.
  const int contains = volume >> box, meets = volume && box;
  Require(IsBoolean(contains) && IsBoolean(meets), "a clip volume's box test is no boolean");
  if (contains == 1 && FiniteProper(box) && AllFinite(volume.m_planes))
    Require(meets == 1, "a volume contains a box it does not meet");
  RequireBatchAgrees(in, volume, Box);
  int inside = -1;
  long status = -1;
  IsPtInClipVolume(volume, p, &inside, &status);
  Require(inside >= 0 && inside <= 2 && status == 0, "IsPtInClipVolume's outputs");
  const GBox range = Honest(AllFinite(volume.m_planes), [&] { return ClipVolumeRange(volume); });
  if (count > 6) Require(SameNumbers(range, kNullBox), "the range of a count above 6 is not the null box");

  // The mappings keep the count; the scaling refuses a count of 0 or above 6.
  const GMatrix m = Matrix(in);
  const GTransf t = Transf(in);
  const GVector v = Vector(in);
  const double s = in.Double();
  const GClipVolume images[] = {volume * m, m * volume, volume * t, volume + v, volume - v};
  for (const GClipVolume& image : images) Require(image.m_numPlanes == count, "a mapping changed the count");
  const GClipVolume scaled = volume * s, divided = volume / s;
  if (count == 0 || count > 6)
    Require(SameVolume(scaled, volume) && SameVolume(divided, volume), "a refused scaling changed the volume");
  GClipVolume x = volume;
  x *= m;
  x *= t;
  x += v;
  x -= v;
  x *= s;
  x /= s;
  Require(x.m_numPlanes == count, "an in-place mapping changed the count");

  // The volume of a finite proper box contains it and meets it: its faces lie at distance 0 from their planes, within
  // any tolerance that is not negative (a negative one asks for more than the box itself).
  GClipVolume faces;
  Require(ConvertGBoxToGClipVolume(&box, &faces) == 0, "ConvertGBoxToGClipVolume returned other than 0");
  if (FiniteProper(box) && TolerancesAreLengths())
    Require((faces >> box) == 1 && (faces && box) == 1, "a box's own volume misses it");

  // The builders read at most six planes, from arrays of exactly that many.
  const unsigned builtCount = in.Byte();
  const unsigned used = builtCount < 6 ? builtCount : 6;
  double* coefficients = static_cast<double*>(std::malloc((4 * used + 1) * sizeof(double)));
  GPosition* points = static_cast<GPosition*>(std::malloc((used + 1) * sizeof(GPosition)));
  GUnitVector* normals = static_cast<GUnitVector*>(std::malloc((used + 1) * sizeof(GUnitVector)));
  for (unsigned k = 0; k < used; ++k) {
    std::memcpy(coefficients + 4 * k, volume.m_planes[k], 4 * sizeof(double));
    points[k] = Position(in);
    normals[k] = Unit(in);
  }
  const GClipVolume built = BuildClipVolume(builtCount, coefficients);
  const GClipVolume throughPoints = BuildClipVolume(builtCount, points, normals);
  Require(built.m_numPlanes == used && throughPoints.m_numPlanes == used, "a builder's count");
  std::free(coefficients);
  std::free(points);
  std::free(normals);
}

void PrismOperations(FuzzInput& in) {
  const uint32_t n = in.Byte() % 128;
  GPosition* positions = static_cast<GPosition*>(std::malloc((n == 0 ? 1 : n) * sizeof(GPosition)));
  GPosition* array = static_cast<GPosition*>(std::malloc((n == 0 ? 1 : n) * sizeof(GPosition)));
  for (uint32_t i = 0; i < n; ++i) {
    positions[i] = Position(in);
    array[i] = {-7, -7, -7};
  }
  const bool withArray = in.Byte() % 8 != 0;
  const GTransf placement = Transf(in);
  const double height = in.Double();
  GRtPrism prism = {placement, withArray ? array : nullptr, 0, 0};
  const GRtPrism empty = prism;
  long status = -1;
  if (in.Byte() & 1) {
    BuildRtPrism(placement, positions, n, height, prism, &status);
  } else {
    const GUnitVector normal = Unit(in);
    const double front = in.Double(), back = in.Double();
    BuildRtPrism(positions, n, normal, front, back, prism, &status);
  }
  Require(IsStatus(status), "a status neither 0 nor 2");
  if (status == 2)
    Require(prism.m_numPoints == 0 && prism.m_points == empty.m_points && SameTransf(prism.m_transf, placement) &&
                SameNumbers(prism.m_height, empty.m_height),
            "a refused prism changed");
  if (!withArray) Require(status == 2, "a prism was built without an array");

  // The range holds the polygon at both its heights, mapped as the range maps it.
  const GBox range = RtPrismRange(prism);
  if (prism.m_numPoints == 0) Require(SameNumbers(range, kNullBox), "the range of no positions is not the null box");
  bool anyNaN = false;
  for (uint32_t i = 0; i < prism.m_numPoints; ++i)
    for (double dz : {0.0, prism.m_height}) {
      GPosition corner = {array[i].m_x, array[i].m_y, dz == 0.0 ? array[i].m_z : array[i].m_z + dz};
      anyNaN = anyNaN || HasNaN(corner *= prism.m_transf);
    }
  for (uint32_t i = 0; i < prism.m_numPoints && !anyNaN; ++i)
    for (double dz : {0.0, prism.m_height}) {
      GPosition corner = {array[i].m_x, array[i].m_y, dz == 0.0 ? array[i].m_z : array[i].m_z + dz};
      Require(Contains(range, corner *= prism.m_transf), "a prism's range misses a corner");
    }

  // A matrix that is no similarity leaves the prism as it was; a lost array is reported by the range.
  const G4x4 g = Matrix4(in);
  const GTransf before = prism.m_transf;
  prism *= g;
  GTransf similarity;
  if (ConvertG4x4ToGTransf(g, similarity) != 0)
    Require(SameTransf(prism.m_transf, before), "a matrix that is no similarity moved a prism");
  prism *= Transf(in);
  const GRtPrism lost = {placement, nullptr, n | 1, height};
  Require(SameNumbers(RtPrismRange(lost), kNullBox), "the range of lost positions is not the null box");
  std::free(positions);
  std::free(array);
}

}  // namespace fuzz
