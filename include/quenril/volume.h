// Selection volumes: bore lines and cones, clip volumes, point fences and frustums, right prisms.
#ifndef QUENRIL_VOLUME_H
#define QUENRIL_VOLUME_H

#include <stdint.h>

#include "quenril/api.h"
#include "quenril/box.h"
#include "quenril/transf.h"
#include "quenril/vector.h"

// The capped cylinder of radius m_radius around the positions m_point + t * m_direction, m_back <= t <= m_front.
// m_front = 1e30 and m_back = -1e30 mark open ends. The null bore line, the result of cutting a bore line to a box it
// misses, is (0, 0, 0) along (1, 0, 0), open at both ends, with the distance tolerance as its radius. Only the
// validity assertions test a bore line's fields (a negative radius, limits in the wrong order).
typedef struct QUENRIL_API tagGBoreLine {
  GPosition m_point;
  GUnitVector m_direction;
  double m_front;
  double m_back;
  double m_radius;

  // m_point + t * m_direction.
  GPosition Evaluate(double t) const;
  // The parameter of the foot of p: (p - m_point) . m_direction.
  double Evaluate(const GPosition& p) const;
  // 1 if p lies in the capped cylinder, without tolerance, boundary included.
  int operator>>(const GPosition& p) const;
  // 1 if m_back <= t <= m_front.
  int operator>>(double t) const;

  // Points equal by GPosition::IsEqual, directions by GUnitVector::IsEqual, and front, back and radius each within
  // the distance tolerance (strict).
  int IsEqual(const GBoreLine& other) const;
  // IsEqual with the null bore line.
  int IsNull() const;
  // 1 if m_front >= 1e30 or m_back <= -1e30.
  int IsInfinite() const;
  // m_front = 1e30, m_back = -1e30; the other fields stay.
  void MakeInfinite();

  // Hit test: 1 if the line between the limits (taken in either order) meets the box widened on every side by the
  // larger of the radius and the relative tolerance; touching counts. A null box has no points and is never hit.
  int operator&&(const GBox& box) const;

  // Limits and radius multiplied by s, about m_point. s < DBL_EPSILON reports "GBoreLine: multiplying by 0.0" and
  // multiplies all the same.
  GBoreLine& operator*=(double s);
  // Limits and radius divided by s. s < DBL_EPSILON reports "GBoreLine: scalar < tol"; |s| < DBL_EPSILON then divides
  // by DBL_EPSILON instead, a negative s of larger magnitude is used as it is.
  GBoreLine& operator/=(double s);
  // The point by GPosition::operator*= and the direction by GUnitVector::operator*=, of the matrix (row form) or
  // the transformation; a transformation also multiplies the limits and the radius by its m_scaling, a matrix keeps
  // them whatever it does to lengths.
  GBoreLine& operator*=(const GMatrix& m);
  GBoreLine& operator*=(const GTransf& t);
  // m * *this, the matrix on the left, as GPosition's G4x4 form maps.
  GBoreLine& operator*=(const G4x4& m);
  // m_point moved by v or -v.
  GBoreLine& operator+=(const GVector& v);
  GBoreLine& operator-=(const GVector& v);

  // Cuts the bore line to the side of the plane where n . x + d > 0, n = BuildUnitVector(a, b, c) (d is not divided
  // by |(a, b, c)|), with half the distance tolerance as the width of the plane. Both ends on the non-positive side:
  // the line shrinks to its point (m_front = m_back = 0, not the null bore line) and 0 is returned. Both on the
  // non-negative side: 1, unchanged. Otherwise the end on the negative side is moved onto the plane and 1 is
  // returned. A null bore line returns 0 and is left as it is.
  int ClipWPlane(double a, double b, double c, double d);
} GBoreLine;

// A bore line open at both ends, with the distance tolerance as its radius.
QUENRIL_API GBoreLine BuildBoreLine(const GPosition& point, const GUnitVector& direction);
// The five fields as given, without any test.
QUENRIL_API GBoreLine BuildBoreLine(const GPosition& point, const GUnitVector& direction, double front, double back,
                                    double radius);

// The bore line cut to the box: the null bore line unless line && box. Otherwise the corners m_low - (r, r, r) and
// m_high + (r, r, r), r = m_radius, are projected onto the line, and the result runs from the lower projection
// (its new m_point, m_back = 0) to the higher one (m_front), with the same direction and radius; the line's own
// limits do not bound it.
QUENRIL_API GBoreLine operator&(const GBoreLine& line, const GBox& box);
// The bounding box of the square prism of half-width m_radius around the segment, which encloses the cylinder. An
// open end reaches about 1e30 along every axis in which the direction has a component. The sides of the square are
// GetPerpVector(m_direction) and m_direction x that, divided by its length. A null direction has no sides (its
// perpendicular is reported): its ends lie at m_point, and the range is the box of its ends widened by |m_radius|.
QUENRIL_API GBox BoreLineRange(const GBoreLine& line);

// Limits and radius multiplied or divided by s, about m_point. line * s with s < DBL_EPSILON reports "GBoreLine:
// trying to multiply by value <= 0.0" and multiplies all the same; line / s with s < DBL_EPSILON reports
// "GBoreLine: trying to divide by value <= 0.0" and divides by DBL_EPSILON instead when |s| < DBL_EPSILON.
QUENRIL_API GBoreLine operator*(const GBoreLine& line, double s);
QUENRIL_API GBoreLine operator/(const GBoreLine& line, double s);
// The point in row form (p x M) and the direction by GUnitVector * GMatrix, or the point in column form (M x p) and
// the direction by GMatrix * GUnitVector; limits and radius stay.
QUENRIL_API GBoreLine operator*(const GBoreLine& line, const GMatrix& m);
QUENRIL_API GBoreLine operator*(const GMatrix& m, const GBoreLine& line);
// The point as a position, the direction by GUnitVector * GTransf, the limits and the radius times m_scaling.
QUENRIL_API GBoreLine operator*(const GBoreLine& line, const GTransf& t);
// Mapped by a homogeneous matrix; a negative radius first reports "GBoreLine: radius is < 0.0" and is mapped all the
// same. line * m maps as line * t when m decomposes into a similarity t (ConvertG4x4ToGTransf). m * line takes the
// affine path when, with the relative tolerance tol and strict comparisons, |m15 - 1|, |m3|, |m7| and |m11| are below
// tol, the determinant of the linear block exceeds tol^3 in magnitude and s = |(m0, m1, m2)| exceeds tol: the point
// by G4x4 * GPosition, the direction by G4x4 * GUnitVector, the limits and the radius times s. Any other matrix
// (perspective ones included) takes the general path, with p * m for line * m and m * p for m * line: the point and
// the two ends are mapped, the new direction runs from the mapped back end to the mapped front end, and the radius is
// the larger of the mapped offsets (m_radius, 0, 0) at the two ends. A point between its ends (m_back <= 0 <=
// m_front) gets the distances of the mapped ends as limits, |F' - P'| (at most 1e30) and -|B' - P'| (at least
// -1e30); a point outside them gets the signed parameters of the mapped ends along the new direction, clamped to
// [-1e30, 1e30], so that a front end stays in front. Messages of the position and unit-vector mappings are theirs.
QUENRIL_API GBoreLine operator*(const GBoreLine& line, const G4x4& m);
QUENRIL_API GBoreLine operator*(const G4x4& m, const GBoreLine& line);
// m_point moved by v or -v.
QUENRIL_API GBoreLine operator+(const GBoreLine& line, const GVector& v);
QUENRIL_API GBoreLine operator-(const GBoreLine& line, const GVector& v);

// The bundle of rays from m_eyePoint through the cross-section of m_boreLine at its m_point, cut by the planes
// perpendicular to the bore line's direction at its front and back limits.
typedef struct QUENRIL_API tagGBoreCone {
  GBoreLine m_boreLine;
  GPosition m_eyePoint;

  // The bore line by GBoreLine::operator*= and the eye point by GPosition::operator*= of the transformation.
  GBoreCone& operator*=(const GTransf& t);
  // Mapped by the similarity that m decomposes into (ConvertG4x4ToGTransf), as above. A matrix that does not
  // decompose reports "GBoreCone: G4x4 is not a similarity transformation" and leaves the cone as it is.
  GBoreCone& operator*=(const G4x4& m);
} GBoreCone;

// cone = {line, eye}; status 0. Nothing is tested.
QUENRIL_API void BuildBoreCone(const GBoreLine& line, const GPosition& eye, GBoreCone& cone, long* status);
// The bounding box of the cone, as PtFrustumRange gives it for the frustum of the square fence P +- r u +- r w around
// the bore line's point (u = GetPerpVector(d) normalised again, w = BuildUnitVector(d x u), r = m_radius), swept
// along d between the bore line's limits and seen from the eye. It contains the bore line's own range when the eye
// lies on the line behind m_point and m_point lies at or behind the back end; with the eye off the line, or m_point
// ahead of the back end, the cone is narrower than the cylinder somewhere and need not contain it. An eye in the plane
// of the square (a ray perpendicular to d) gives the infinite box.
QUENRIL_API GBox BoreConeRange(const GBoreCone& cone);

// Up to six planes a*x + b*y + c*z + d, in m_planes[0 .. m_numPlanes - 1].
typedef struct QUENRIL_API tagGClipVolume {
  double m_planes[6][4];
  unsigned char m_numPlanes;
} GClipVolume;

// m_points is a caller-owned array of m_numPoints positions; the kernel writes into it but never allocates or frees
// it, and copying a fence copies the pointer only.
//
// A closed polygon (its last position repeats the first) in a plane perpendicular to m_direction, swept along it:
// the part of space with m_back <= (p - P0) . m_direction <= m_front, P0 = m_points[0], inside the side planes through
// the polygon's edges. A polygon that is not convex stands for the intersection of those half-spaces.
//
// A fence with m_numPoints > 0 and a null m_points has lost its positions: every operation on it reports "GPtFence:
// NULL pointer" (a frustum's own operations "GPtFrustum: NULL pointer", the builders a message of their own) and
// writes nothing but its stated fallback.
typedef struct QUENRIL_API tagGPtFence {
  uint32_t m_numPoints;
  GPosition* m_points;
  GUnitVector m_direction;
  double m_front;
  double m_back;

  // Writes the m_numPoints + 1 planes of the fence into the caller's arrays, each as a point on the plane and a unit
  // normal pointing into the fence: plane 0 the front plane (P0 + m_front d, -d), plane k = 1 .. n - 1 the side plane
  // of the edge e = P_k - P_(k-1) (P_k, BuildUnitVector(d x e) when d . ((P1 - P0) x (P2 - P1)) > 0, strict, else of
  // e x d), plane n the back plane (P0 + m_back d, d). The first three positions decide the orientation; where they
  // run straight (a triple product of exactly 0) the first later turn does, and a polygon without a turn (fewer than
  // three positions included) takes e x d. An empty fence writes nothing.
  void FindPlanes(GPosition* planePoints, GUnitVector* planeNormals) const;
  // 1 if the box meets the fence, else 0: for every plane, the box corner furthest along its normal lies at most the
  // distance tolerance behind it (strict: s < -tol misses). Conservative: a box near an edge of the fence may get 1
  // without meeting it. The plane arrays live in the call, on the heap above 7 planes (fences of 7 or more
  // positions); when the heap refuses them, "PtFence&&: no memory" is reported and the answer is 0. An empty fence
  // meets nothing.
  int operator&&(const GBox& box) const;

  // The caller's positions by GPosition::operator*=, the direction by GUnitVector::operator*=, m_front and m_back
  // times m_scaling.
  GPtFence& operator*=(const GTransf& t);
  // Mapped as above by the similarity that m decomposes into (ConvertG4x4ToGTransf). A matrix that does not decompose
  // reports "GPtFence: G4x4 is not a similarity transformation" and leaves the fence and the caller's positions as
  // they are.
  GPtFence& operator*=(const G4x4& m);
} GPtFence;

// Copies count positions into the array fence.m_points already points to, then sets m_front, m_back, m_numPoints and
// m_direction; status 0. Refused with status 2, the fence and its array unchanged: count < 4 ("BuildPtFence: num <
// 4"); a null positions or fence.m_points ("BuildPtFence: NULL pointer"); the first and last position more than the
// distance tolerance apart ("BuildPtFence: pts aren't closed"); back > front ("BuildPtFence: front < back"; equal
// depths are accepted); and, where unsigned long is wider, a count that m_numPoints cannot hold ("BuildPtFence: too
// many points"). Planarity is not tested. positions may be the fence's own array.
QUENRIL_API void BuildPtFence(unsigned long count, const GPosition* positions, GUnitVector direction, double front,
                              double back, GPtFence& fence, long* status);
// inside = 1 if (point - planePoints[k]) . planeNormals[k] >= 0 for every plane k = 0 .. m_numPoints, with no
// tolerance (a point on a plane is inside), else 0; status 0. The arrays are those FindPlanes filled for the fence.
// An empty fence contains nothing (inside 0), and its arrays are not read.
QUENRIL_API void IsPtInPtFence(const GPtFence& fence, GPosition* planePoints, GUnitVector* planeNormals,
                               const GPosition& point, int* inside, long* status);
// The bounding box of the front points P_i + m_front d and the back points P_i + m_back d, held in scratch that lives
// in the call (on the heap above 100 positions); when the heap refuses it the all-zero box is returned, without a
// message. No positions, or lost ones: "GBox: can't build with 0 points" or "GPtFence: NULL pointer", and the null
// box.
QUENRIL_API GBox PtFenceRange(const GPtFence& fence);

// The fence's polygon, direction and depths seen from m_eyePoint: the front and back planes are the fence's, the side
// walls the rays from the eye through the polygon's positions.
typedef struct QUENRIL_API tagGPtFrustum {
  GPtFence m_fence;
  GPosition m_eyePoint;

  // m_fence *= t and m_eyePoint *= t.
  GPtFrustum& operator*=(const GTransf& t);
  // m_fence mapped by the similarity that m decomposes into (ConvertG4x4ToGTransf), m_eyePoint by m itself
  // (GPosition::operator*=, the full homogeneous mapping). A matrix that does not decompose reports "GPtFrustum: G4x4
  // is not a similarity transformation" and leaves the frustum and the caller's positions as they are.
  GPtFrustum& operator*=(const G4x4& m);
} GPtFrustum;

// Copies fence.m_numPoints positions into the array frustum.m_fence.m_points already points to, then the count, the
// direction, the depths and the eye; status 0. Nothing is tested, except that positions to copy need both arrays: a
// null one reports "BuildPtFrustum: NULL pointer", sets status 2 and writes nothing. The two arrays may be one.
QUENRIL_API void BuildPtFrustum(const GPtFence& fence, const GPosition& eye, GPtFrustum& frustum, long* status);
// The bounding box of the points where the rays from the eye E through the positions cross the front and back planes:
// with u = BuildUnitVector(E, P_i) and c = u . d, E + ((F - E) . d / c) u and E + ((B - E) . d / c) u, F and B the
// front and back points of P0; scratch as for PtFenceRange, with the same all-zero box when the heap refuses it. A ray
// that runs parallel to the planes (|c| < DBL_EPSILON, an eye on a position included) never crosses them: the frustum
// is unbounded and the result is the infinite box. No positions, or lost ones: "GBox: can't build with 0 points" or
// "GPtFrustum: NULL pointer", and the null box.
QUENRIL_API GBox PtFrustumRange(const GPtFrustum& frustum);

// m_points is caller-owned, as for GPtFence.
typedef struct QUENRIL_API tagGRtPrism {
  GTransf m_transf;
  GPosition* m_points;
  uint32_t m_numPoints;
  double m_height;
} GRtPrism;

#endif
