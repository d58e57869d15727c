// Internal helpers of the clip volume: the planes an operation reads, their normalisation, the plane tests of boxes
// and points on a normalised copy, and the corner search. The box tests are inline and work on planes normalised
// once, so that a loop over many boxes pays the normalisation once.
#ifndef QUENRIL_SRC_VOLUME_CLIP_VOLUME_OPS_H
#define QUENRIL_SRC_VOLUME_CLIP_VOLUME_OPS_H

#include <cmath>

#include "box/box_ops.h"
#include "quenril/box.h"
#include "quenril/vector.h"
#include "quenril/volume.h"
#include "settings/constants.h"
#include "vector/vector_ops.h"

namespace quenril {

static_assert(sizeof(GClipVolume::m_planes) / sizeof(GClipVolume::m_planes[0]) == kMaxClipPlanes, "plane slots");

// The planes an operation reads: m_numPlanes of them, but never more than the six slots. A caller can write any
// count into the field; what lies beyond the slots is not the volume's.
inline unsigned PlanesInUse(const GClipVolume& volume) {
  return volume.m_numPlanes < kMaxClipPlanes ? volume.m_numPlanes : kMaxClipPlanes;
}

// The normalisation of one plane (a, b, c, d): when x = (a a + b b) + c c is off 1 by more than DBL_EPSILON
// (strict), all four coefficients are divided by sqrt(x), which keeps the plane where it is. A plane without a
// normal (x = 0) would be divided by zero and turn into NaNs: it is left as it is, and its unit normal is then the
// null unit vector (UnitNormal below), at signed distance 0 from every point. A NaN coefficient fails the test and
// stays.
inline void NormalizePlane(double* plane) {
  const double x = (plane[0] * plane[0] + plane[1] * plane[1]) + plane[2] * plane[2];
  if (std::fabs(x - 1.0) > kZeroDivisor && x > 0) {
    const double length = std::sqrt(x);
    plane[0] = plane[0] / length;
    plane[1] = plane[1] / length;
    plane[2] = plane[2] / length;
    plane[3] = plane[3] / length;
  }
}

// BuildUnitVector(a, b, c) of a plane, its message included. A normalised plane's normal lies inside the
// normalisation window, where BuildUnitVector returns its input unchanged: that case is answered without the call.
inline GUnitVector UnitNormal(const double* plane) {
  const double q = plane[0] * plane[0] + plane[1] * plane[1] + plane[2] * plane[2];
  if (kUnitWindowLow <= q && q <= kUnitWindowHigh) return {plane[0], plane[1], plane[2]};
  return BuildUnitVector(plane[0], plane[1], plane[2]);
}

// The point of the plane with unit normal u and offset d nearest the origin: (-d) u.
inline GPosition FootPoint(const GUnitVector& u, double d) { return {-d * u.m_x, -d * u.m_y, -d * u.m_z}; }

// A plane of a normalised copy: its unit normal and its offset. The signed distance of x is u . (x + d u).
struct UnitPlane {
  GUnitVector u;
  double d;
};

// The planes in use, normalised as NormalizeClipPlanes would normalise a copy, into planes[0 .. n - 1]; returns n.
inline unsigned NormalizedPlanes(const GClipVolume& volume, UnitPlane planes[kMaxClipPlanes]) {
  const unsigned n = PlanesInUse(volume);
  for (unsigned k = 0; k < n; ++k) {
    double plane[4] = {volume.m_planes[k][0], volume.m_planes[k][1], volume.m_planes[k][2], volume.m_planes[k][3]};
    NormalizePlane(plane);
    planes[k] = {UnitNormal(plane), plane[3]};
  }
  return n;
}

// The signed distance of the box corner that lies deepest outside the plane: per axis m_low where the normal's
// component is positive, else m_high (a zero component picks m_high).
inline double NearestCornerDistance(const UnitPlane& plane, const GBox& box) {
  const GUnitVector& u = plane.u;
  const GPosition corner = {u.m_x > 0 ? box.m_low.m_x : box.m_high.m_x, u.m_y > 0 ? box.m_low.m_y : box.m_high.m_y,
                            u.m_z > 0 ? box.m_low.m_z : box.m_high.m_z};
  return SignedPlaneDistance(u, plane.d, corner);
}

// The signed distance of the box corner that lies deepest inside the plane: the opposite choice.
inline double FarthestCornerDistance(const UnitPlane& plane, const GBox& box) {
  const GUnitVector& u = plane.u;
  const GPosition corner = {u.m_x > 0 ? box.m_high.m_x : box.m_low.m_x, u.m_y > 0 ? box.m_high.m_y : box.m_low.m_y,
                            u.m_z > 0 ? box.m_high.m_z : box.m_low.m_z};
  return SignedPlaneDistance(u, plane.d, corner);
}

// Containment: no plane has the box's nearest corner further than tol outside it (distance tolerance, strict: a
// corner at -tol still counts as inside).
inline bool ContainsBox(const UnitPlane* planes, unsigned n, const GBox& box, double tol) {
  for (unsigned k = 0; k < n; ++k)
    if (NearestCornerDistance(planes[k], box) < -tol) return false;
  return true;
}

// Meeting: no plane has even the box's farthest corner further than tol outside it (strict, as for containment).
// Conservative: a box near an edge of the volume can pass every plane and still miss the volume.
inline bool MeetsBox(const UnitPlane* planes, unsigned n, const GBox& box, double tol) {
  for (unsigned k = 0; k < n; ++k)
    if (FarthestCornerDistance(planes[k], box) < -tol) return false;
  return true;
}

// The classification of IsPtInClipVolume: 0 when p lies further than tol outside some plane (strict), else 2 when it
// lies within tol of some plane (bound included), else 1.
inline int Classify(const UnitPlane* planes, unsigned n, const GPosition& p, double tol) {
  int inside = 1;
  for (unsigned k = 0; k < n; ++k) {
    const double s = SignedPlaneDistance(planes[k].u, planes[k].d, p);
    if (s < -tol) return 0;
    if (std::fabs(s) <= tol) inside = 2;
  }
  return inside;
}

// Every plane in use normalised in place by NormalizePlane.
void NormalizeClipPlanes(GClipVolume& volume);

// Three plane indices i < j < k.
struct PlaneTriple {
  unsigned char i, j, k;
};

// All index triples of planes[0 .. planes - 1] in lexicographic order, (0, 1, 2), (0, 1, 3), ..., (0, 2, 3), ...;
// returns their number: none for fewer than 3 planes, at most kMaxPlaneTriples (planes must be at most 6).
unsigned ListPlaneTriples(unsigned planes, PlaneTriple triples[kMaxPlaneTriples]);

// The single point where the planes through p1, p2, p3 with unit normals u1, u2, u3 meet. With c = u1 x u2 and
// det = c . u3, they meet in one point when |det| > |c| (tol * 0.5) (strict), tol the distance tolerance; otherwise
// false and point is not written.
bool IntersectThreePlanes(const GPosition& p1, const GUnitVector& u1, const GPosition& p2, const GUnitVector& u2,
                          const GPosition& p3, const GUnitVector& u3, double tol, GPosition& point);

// The corners of the volume: for each plane triple in order, the point where the three planes meet (feet and
// normals give each plane by a point and a unit normal), kept when IsPtInClipVolume finds it inside or on the
// boundary (tol the distance tolerance). Returns their number, at most kMaxPlaneTriples; none for a count above 6.
// A corner where more than three planes meet occurs once per triple.
unsigned FindClipVolumeVertices(const GClipVolume& volume, const GPosition* feet, const GUnitVector* normals,
                                double tol, GPosition corners[kMaxPlaneTriples]);

}  // namespace quenril

#endif
