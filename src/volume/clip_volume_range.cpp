// GClipVolume: the corners where three planes meet, and the bounding box of the corners.
#include <cmath>

#include "box/box_ops.h"
#include "quenril/box.h"
#include "quenril/settings.h"
#include "quenril/vector.h"
#include "quenril/volume.h"
#include "settings/constants.h"
#include "settings/precondition.h"
#include "settings/tolerances.h"
#include "vector/vector_ops.h"
#include "volume/clip_volume_ops.h"

using namespace quenril;

namespace quenril {

unsigned ListPlaneTriples(unsigned planes, PlaneTriple triples[kMaxPlaneTriples]) {
  QUENRIL_EXPECTS(planes <= kMaxClipPlanes);
  unsigned count = 0;
  for (unsigned i = 0; i < planes; ++i)
    for (unsigned j = i + 1; j < planes; ++j)
      for (unsigned k = j + 1; k < planes; ++k)
        triples[count++] = {static_cast<unsigned char>(i), static_cast<unsigned char>(j),
                            static_cast<unsigned char>(k)};
  return count;
}

// The point x with u_k . x = u_k . p_k for k = 1, 2, 3 is (e1 (u2 x u3) + e2 (u3 x u1) + e3 (u1 x u2)) / det. The
// test weighs det against |u1 x u2|: det / |u1 x u2| is the component of the third normal along the line where the
// first two planes meet, which must exceed half the tolerance for the third plane to cut that line in one point.
bool IntersectThreePlanes(const GPosition& p1, const GUnitVector& u1, const GPosition& p2, const GUnitVector& u2,
                          const GPosition& p3, const GUnitVector& u3, double tol, GPosition& point) {
  const GVector c = Cross(u1, u2);
  const double det = Dot(c, u3);
  // Distance tolerance times 0.5, strict.
  if (!(std::fabs(det) > Length(c) * (tol * kPlaneTripleToleranceFactor))) return false;
  const double e1 = Dot(u1, p1);
  const double e2 = Dot(u2, p2);
  const double e3 = Dot(u3, p3);
  const GVector sum = Sum(Sum(Scaled(e1, Cross(u2, u3)), Scaled(e2, Cross(u3, u1))), Scaled(e3, c));
  point = {sum.m_x / det, sum.m_y / det, sum.m_z / det};
  return true;
}

unsigned FindClipVolumeVertices(const GClipVolume& volume, const GPosition* feet, const GUnitVector* normals,
                                double tol, GPosition corners[kMaxPlaneTriples]) {
  if (volume.m_numPlanes > kMaxClipPlanes) return 0;
  PlaneTriple triples[kMaxPlaneTriples];
  const unsigned count = ListPlaneTriples(volume.m_numPlanes, triples);
  if (count == 0) return 0;
  // The classification's own normalised copy, made once for all the candidates.
  UnitPlane planes[kMaxClipPlanes];
  const unsigned n = NormalizedPlanes(volume, planes);
  const auto planeAt = [&planes](unsigned k) { return planes[k].c; };
  unsigned found = 0;
  for (unsigned t = 0; t < count; ++t) {
    const PlaneTriple& p = triples[t];
    GPosition corner;
    if (IntersectThreePlanes(feet[p.i], normals[p.i], feet[p.j], normals[p.j], feet[p.k], normals[p.k], tol, corner) &&
        Classify(n, planeAt, corner, tol) != 0)
      corners[found++] = corner;
  }
  return found;
}

}  // namespace quenril

// The planes are taken as stored, not normalised: a plane whose normal is not of unit length has its foot point at
// -d times the unit normal. A normal too short to normalise becomes the null unit vector (with its message), which
// meets no two other planes in a point.
GBox ClipVolumeRange(const GClipVolume& volume) {
  if (volume.m_numPlanes > kMaxClipPlanes) {
    Gassert_debug("GBox: can't build with ClipVolume number of planes > 6");
    return kNullBox;
  }
  const unsigned n = volume.m_numPlanes;
  GUnitVector normals[kMaxClipPlanes];
  GPosition feet[kMaxClipPlanes];
  for (unsigned k = 0; k < n; ++k) {
    const double* plane = volume.m_planes[k];
    normals[k] = BuildUnitVector(plane[0], plane[1], plane[2]);
    feet[k] = FootPoint(normals[k], plane[3]);
  }
  GPosition corners[kMaxPlaneTriples];
  const unsigned found = FindClipVolumeVertices(volume, feet, normals, DistanceTolerance(), corners);
  return BuildBox(found, corners);
}
