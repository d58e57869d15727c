// Internal helpers of the clip volume: the planes an operation reads, their normalisation, the plane tests of boxes
// and points, and the corner search. The box tests are inline, in two forms: on the stored planes, each normalised
// when the test reaches it, and on planes normalised once, for a loop over many boxes.
#ifndef QUENRIL_SRC_VOLUME_CLIP_VOLUME_OPS_H
#define QUENRIL_SRC_VOLUME_CLIP_VOLUME_OPS_H

#include <cmath>

#include "box/box_ops.h"
#include "quenril/box.h"
#include "quenril/vector.h"
#include "quenril/volume.h"
#include "settings/constants.h"
#include "vector/lanes.h"
#include "vector/long_vectors.h"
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
// stays. A normal too long for x to be a double (finite coefficients beyond about 1e154) would be divided by
// infinity into the plane without a normal: the plane is scaled by a power of two first (long_vectors.h).
inline void NormalizePlane(double* plane) {
  const double x = (plane[0] * plane[0] + plane[1] * plane[1]) + plane[2] * plane[2];
  if (std::fabs(x - 1.0) > kZeroDivisor && x > 0) {
    double normal[3] = {plane[0], plane[1], plane[2]};
    double length = std::sqrt(x), scaledLength;
    int exponent;
    if (ScaleLongVector(x, normal, length, scaledLength, exponent)) {
      plane[0] = normal[0] / scaledLength;
      plane[1] = normal[1] / scaledLength;
      plane[2] = normal[2] / scaledLength;
      plane[3] = std::scalbn(plane[3], -exponent) / scaledLength;
      return;
    }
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

// A plane of a normalised copy, laid out as a stored plane: its unit normal u (0 to 2) and its offset d (3). The
// signed distance of x is u . (x + d u).
struct UnitPlane {
  double c[4];
};

// A stored plane normalised on a copy, as NormalizeClipPlanes would normalise it, with BuildUnitVector of its
// normal (and that one's message for a normal without length).
UnitPlane NormalizedCopy(const double* stored);

// A stored plane whose squared normal length (a a + b b) + c c, the x and y terms side by side, is within
// DBL_EPSILON of 1, as the builders leave it: the normalisation changes nothing and BuildUnitVector returns the
// normal as it is, so the operations read the stored plane itself.
inline bool IsUnitPlane(const double* stored) {
  const Pair ab = LoadPair(stored);
  const Pair squares = ab * ab;
  const double x = (squares[0] + squares[1]) + stored[2] * stored[2];
  return std::fabs(x - 1.0) <= kZeroDivisor;
}

// The plane that the operations read for a stored plane: the stored plane itself, or its normalised copy in scratch.
inline const double* NormalizedPlane(const double* stored, UnitPlane& scratch) {
  if (IsUnitPlane(stored)) return stored;
  scratch = NormalizedCopy(stored);
  return scratch.c;
}

// The planes in use, normalised as NormalizeClipPlanes would normalise a copy, into planes[0 .. n - 1]; returns n.
inline unsigned NormalizedPlanes(const GClipVolume& volume, UnitPlane planes[kMaxClipPlanes]) {
  const unsigned n = PlanesInUse(volume);
  for (unsigned k = 0; k < n; ++k) {
    const double* plane = NormalizedPlane(volume.m_planes[k], planes[k]);
    if (plane != planes[k].c) planes[k] = {{plane[0], plane[1], plane[2], plane[3]}};
  }
  return n;
}

// A box corner's coordinates for the plane tests: x and y side by side on a pair of lanes, and z.
struct CornerLanes {
  Pair xy;
  const double* z;
};

inline CornerLanes Lanes(const GPosition& p) { return {LoadXY(p), &p.m_z}; }

// The signed distance u . (corner + d u) of a normalised plane from the box corner chosen per axis by the sign of
// its normal: where the component is positive the coordinate of positive, elsewhere (zero included) that of
// negative. The choice is made without branches, on a mask for x and y and by address for z: the signs of a turned
// volume's normals are no pattern that a branch predictor could learn. The x and y terms go side by side on pairs
// of lanes, with the bits of the scalar formula.
inline double ChosenCornerDistance(const double* plane, const CornerLanes& positive, const CornerLanes& negative) {
  const Pair zero = {0, 0};
  const Pair u = LoadPair(plane);
  const double c = plane[2];
  const double d = plane[3];
  const Pair q = Select((Mask)(u > zero), positive.xy, negative.xy) + Broadcast(d) * u;
  const double qz = *(c > 0 ? positive.z : negative.z) + d * c;
  const Pair products = u * q;
  return products[0] + products[1] + c * qz;
}

// No plane has the corner chosen from positive and negative further than tol outside it (distance tolerance,
// strict: a corner at -tol still counts as inside).
inline bool EveryPlanePasses(const UnitPlane* planes, unsigned n, const CornerLanes& positive,
                             const CornerLanes& negative, double tol) {
  for (unsigned k = 0; k < n; ++k)
    if (ChosenCornerDistance(planes[k].c, positive, negative) < -tol) return false;
  return true;
}

// The same from plane first on, normalising each plane that needs it; out of line, so that the common case below
// keeps its values in registers.
bool EveryPlanePassesFrom(const GClipVolume& volume, unsigned first, const CornerLanes& positive,
                          const CornerLanes& negative, double tol);

// The same for the stored planes, each normalised only when the test reaches it: a box that one plane rules out
// costs no normalisation of the others.
inline bool EveryPlanePasses(const GClipVolume& volume, const CornerLanes& positive, const CornerLanes& negative,
                             double tol) {
  const unsigned n = PlanesInUse(volume);
  for (unsigned k = 0; k < n; ++k) {
    const double* plane = volume.m_planes[k];
    if (!IsUnitPlane(plane)) return EveryPlanePassesFrom(volume, k, positive, negative, tol);
    if (ChosenCornerDistance(plane, positive, negative) < -tol) return false;
  }
  return true;
}

// Containment: no plane has the box's nearest corner (per axis m_low where the normal's component is positive, else
// m_high) further than tol outside it. A loop over many boxes normalises the planes once (NormalizedPlanes) and
// takes the first form.
inline bool ContainsBox(const UnitPlane* planes, unsigned n, const GBox& box, double tol) {
  return EveryPlanePasses(planes, n, Lanes(box.m_low), Lanes(box.m_high), tol);
}
inline bool ContainsBox(const GClipVolume& volume, const GBox& box, double tol) {
  return EveryPlanePasses(volume, Lanes(box.m_low), Lanes(box.m_high), tol);
}

// Meeting: no plane has even the box's farthest corner (the opposite choice) further than tol outside it.
// Conservative: a box near an edge of the volume can pass every plane and still miss the volume.
inline bool MeetsBox(const UnitPlane* planes, unsigned n, const GBox& box, double tol) {
  return EveryPlanePasses(planes, n, Lanes(box.m_high), Lanes(box.m_low), tol);
}
inline bool MeetsBox(const GClipVolume& volume, const GBox& box, double tol) {
  return EveryPlanePasses(volume, Lanes(box.m_high), Lanes(box.m_low), tol);
}

// The signed distance u . (p + d u) of p from a normalised plane.
inline double PlaneDistance(const double* plane, const GPosition& p) {
  return SignedPlaneDistance(GUnitVector{plane[0], plane[1], plane[2]}, plane[3], p);
}

// The classification of IsPtInClipVolume, over the planes planeAt(0 .. n - 1): 0 when p lies further than tol
// outside some plane (strict), else 2 when it lies within tol of some plane (bound included), else 1. The planes
// after the first that p lies outside of are not read.
template <class PlaneAt>
inline int Classify(unsigned n, PlaneAt planeAt, const GPosition& p, double tol) {
  int inside = 1;
  for (unsigned k = 0; k < n; ++k) {
    const double s = PlaneDistance(planeAt(k), p);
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
