/// \file
/// Selection volumes: bore lines and cones, clip volumes, point fences and frustums, right prisms.
///
/// Each has its builders, its mappings and its bounding box (BoreLineRange, BoreConeRange, ClipVolumeRange,
/// PtFenceRange, PtFrustumRange, RtPrismRange). The bore line, the clip volume and the point fence answer whether
/// they meet a box (`&&`, and HitBoxes for many boxes at once), the clip volume also whether it contains one (`>>`).
/// A fence and a prism refer to an array of positions that the caller allocates, keeps alive and frees; the kernel
/// writes into it but never allocates or frees it.
#ifndef QUENRIL_VOLUME_H
#define QUENRIL_VOLUME_H

#include <stdint.h>

#include "quenril/api.h"
#include "quenril/box.h"
#include "quenril/transf.h"
#include "quenril/vector.h"

/// The capped cylinder of radius m_radius around the positions m_point + t * m_direction, m_back <= t <= m_front.
/// m_front = 1e30 and m_back = -1e30 mark open ends. The null bore line, the result of cutting a bore line to a box it
/// misses, is (0, 0, 0) along (1, 0, 0), open at both ends, with the distance tolerance as its radius. Only the
/// validity assertions test a bore line's fields (a negative radius, limits in the wrong order).
typedef struct QUENRIL_API tagGBoreLine {
  GPosition m_point;        ///< The base point, parameter 0.
  GUnitVector m_direction;  ///< The unit direction; parameters grow along it.
  double m_front;           ///< The parameter of the front end; 1e30 for an open end.
  double m_back;            ///< The parameter of the back end; -1e30 for an open end.
  double m_radius;          ///< The radius of the cylinder around the line.

  /// m_point + t * m_direction.
  GPosition Evaluate(double t) const;
  /// The parameter of the foot of p: (p - m_point) . m_direction.
  double Evaluate(const GPosition& p) const;
  /// 1 if p lies in the capped cylinder, without tolerance, boundary included.
  int operator>>(const GPosition& p) const;
  /// 1 if m_back <= t <= m_front.
  int operator>>(double t) const;

  /// Points equal by GPosition::IsEqual, directions by GUnitVector::IsEqual, and front, back and radius each within
  /// the distance tolerance (strict).
  int IsEqual(const GBoreLine& other) const;
  /// IsEqual with the null bore line.
  int IsNull() const;
  /// 1 if m_front >= 1e30 or m_back <= -1e30.
  int IsInfinite() const;
  /// m_front = 1e30, m_back = -1e30; the other fields stay.
  void MakeInfinite();

  /// Hit test: 1 if the line between the limits (taken in either order) meets the box widened on every side by the
  /// larger of the radius and the relative tolerance; touching counts.
  /// \note A null box has no points and is never hit.
  /// \note Each slab is compared in its own scale, (point - low) / (high - low), so the widening holds to rounding
  /// at the box's size: near a face, the cut-off can lie about an ulp of the box's extent beyond the widened face
  /// (a line at y = 1e-10 plus one ulp hits the box y in [-1, 0] widened by 1e-10). A slab whose widened width is
  /// lost to rounding (a flat box far from the origin) is the plane it is: a sloped line is tested where it crosses
  /// it.
  /// \sa HitBoxes(const GBoreLine&, const GBox*, unsigned long, unsigned char*) for many boxes.
  int operator&&(const GBox& box) const;

  /// Limits and radius multiplied by s, about m_point.
  /// \note s < DBL_EPSILON reports "GBoreLine: multiplying by 0.0" and multiplies all the same.
  /// \sa operator*(const GBoreLine&, double)
  GBoreLine& operator*=(double s);
  /// Limits and radius divided by s.
  /// \note s < DBL_EPSILON reports "GBoreLine: scalar < tol"; |s| < DBL_EPSILON then divides by DBL_EPSILON instead,
  /// a negative s of larger magnitude is used as it is.
  /// \sa operator/(const GBoreLine&, double)
  GBoreLine& operator/=(double s);
  ///@{
  /// The point by GPosition::operator*= and the direction by GUnitVector::operator*=, of the matrix (row form) or
  /// the transformation; a transformation also multiplies the limits and the radius by its m_scaling, a matrix keeps
  /// them whatever it does to lengths.
  /// \sa operator*(const GBoreLine&, const GMatrix&), operator*(const GBoreLine&, const GTransf&)
  GBoreLine& operator*=(const GMatrix& m);
  GBoreLine& operator*=(const GTransf& t);
  ///@}
  /// m * *this, the matrix on the left, as GPosition's G4x4 form maps.
  /// \sa operator*(const G4x4&, const GBoreLine&)
  GBoreLine& operator*=(const G4x4& m);
  ///@{
  /// m_point moved by v or -v.
  /// \sa operator+(const GBoreLine&, const GVector&), operator-(const GBoreLine&, const GVector&)
  GBoreLine& operator+=(const GVector& v);
  GBoreLine& operator-=(const GVector& v);
  ///@}

  /// Cuts the bore line to the side of the plane where n . x + d > 0, n = BuildUnitVector(a, b, c) (d is not divided
  /// by |(a, b, c)|), with half the distance tolerance as the width of the plane. Both ends on the non-positive side:
  /// the line shrinks to its point (m_front = m_back = 0, not the null bore line) and 0 is returned. Both on the
  /// non-negative side: 1, unchanged. Otherwise the end on the negative side is moved onto the plane and 1 is
  /// returned; a line parallel to the plane, whose ends fall on both sides only by rounding (or lie on it with a
  /// distance tolerance of 0), has no crossing and lies on its point's side instead: kept (1) where the point lies at
  /// least half the tolerance on the positive side, else shrunk (0).
  /// \note A null bore line returns 0 and is left as it is.
  int ClipWPlane(double a, double b, double c, double d);
} GBoreLine;

/// A bore line open at both ends, with the distance tolerance as its radius.
QUENRIL_API GBoreLine BuildBoreLine(const GPosition& point, const GUnitVector& direction);
/// The five fields as given, without any test.
QUENRIL_API GBoreLine BuildBoreLine(const GPosition& point, const GUnitVector& direction, double front, double back,
                                    double radius);

/// The bore line cut to a box that line && box hits: the corners m_low - (r, r, r) and m_high + (r, r, r),
/// r = m_radius, are projected onto the line, and the result runs from the lower projection (its new m_point,
/// m_back = 0) to the higher one (m_front), with the same direction and radius; the line's own limits do not bound it.
/// \note A box that line && box misses gives the null bore line.
QUENRIL_API GBoreLine operator&(const GBoreLine& line, const GBox& box);
/// The bounding box of the square prism of half-width m_radius around the segment, which encloses the cylinder. An
/// open end reaches about 1e30 along every axis in which the direction has a component. The sides of the square are
/// GetPerpVector(m_direction) and m_direction x that, divided by its length.
/// \note A null direction has no sides (its perpendicular is reported): its ends lie at m_point, and the range is the
/// box of its ends widened by |m_radius|.
QUENRIL_API GBox BoreLineRange(const GBoreLine& line);

/// Batch hit test: writes line && boxes[i] (1 or 0) into hits[i] for every i < count and returns how many are 1, with
/// exactly the answers of the single test (the null box, NaN and the widening by the radius and the relative
/// tolerance included). The tolerances are read once for the whole batch; nothing is allocated and no thread is
/// started (callers parallelise over parts of the array), so concurrent calls on distinct hits arrays are safe. hits
/// must not overlap boxes. A count of 0 touches neither array.
/// \note A null boxes or hits with a count above 0 reports "HitBoxes: no array of boxes or of hits" and returns 0,
/// writing nothing.
/// \sa GBoreLine::operator&&, the single test.
QUENRIL_API unsigned long HitBoxes(const GBoreLine& line, const GBox* boxes, unsigned long count, unsigned char* hits);

///@{
/// Limits and radius multiplied or divided by s, about m_point.
/// \note line * s with s < DBL_EPSILON reports "GBoreLine: trying to multiply by value <= 0.0" and multiplies all the
/// same; line / s with s < DBL_EPSILON reports "GBoreLine: trying to divide by value <= 0.0" and divides by
/// DBL_EPSILON instead when |s| < DBL_EPSILON.
/// \sa GBoreLine::operator*=(double), GBoreLine::operator/=, the in-place forms, whose messages differ.
QUENRIL_API GBoreLine operator*(const GBoreLine& line, double s);
QUENRIL_API GBoreLine operator/(const GBoreLine& line, double s);
///@}
///@{
/// The point in row form (p x M) and the direction by GUnitVector * GMatrix, or the point in column form (M x p) and
/// the direction by GMatrix * GUnitVector; limits and radius stay.
/// \sa GBoreLine::operator*=(const GMatrix&), the in-place row form.
QUENRIL_API GBoreLine operator*(const GBoreLine& line, const GMatrix& m);
QUENRIL_API GBoreLine operator*(const GMatrix& m, const GBoreLine& line);
///@}
/// The point as a position, the direction by GUnitVector * GTransf, the limits and the radius times m_scaling.
/// \sa GBoreLine::operator*=(const GTransf&)
QUENRIL_API GBoreLine operator*(const GBoreLine& line, const GTransf& t);
///@{
/// Mapped by a homogeneous matrix. line * m maps as line * t when m decomposes into a similarity t
/// (ConvertG4x4ToGTransf). m * line takes the affine path when, with the relative tolerance tol and strict
/// comparisons, |m15 - 1|, |m3|, |m7| and |m11| are below tol, the determinant of the linear block exceeds tol^3 in
/// magnitude and s = |(m0, m1, m2)| exceeds tol: the point by G4x4 * GPosition, the direction by G4x4 * GUnitVector,
/// the limits and the radius times s. Any other matrix (perspective ones included) takes the general path, with
/// p * m for line * m and m * p for m * line: the point and the two ends are mapped, the new direction runs from the
/// mapped back end to the mapped front end, and the radius is the larger of the mapped offsets (m_radius, 0, 0) at
/// the two ends. A point between its ends (m_back <= 0 <= m_front) gets the distances of the mapped ends as limits,
/// |F' - P'| (at most 1e30) and -|B' - P'| (at least -1e30); a point outside them gets the signed parameters of the
/// mapped ends along the new direction, clamped to [-1e30, 1e30], so that a front end stays in front.
/// \note A negative radius first reports "GBoreLine: radius is < 0.0" and is mapped all the same. Messages of the
/// position and unit-vector mappings are theirs.
/// \sa GBoreLine::operator*=(const G4x4&), the in-place m * line.
QUENRIL_API GBoreLine operator*(const GBoreLine& line, const G4x4& m);
QUENRIL_API GBoreLine operator*(const G4x4& m, const GBoreLine& line);
///@}
///@{
/// m_point moved by v or -v.
/// \sa GBoreLine::operator+=, GBoreLine::operator-=
QUENRIL_API GBoreLine operator+(const GBoreLine& line, const GVector& v);
QUENRIL_API GBoreLine operator-(const GBoreLine& line, const GVector& v);
///@}

/// The bundle of rays from m_eyePoint through the cross-section of m_boreLine at its m_point, cut by the planes
/// perpendicular to the bore line's direction at its front and back limits.
typedef struct QUENRIL_API tagGBoreCone {
  GBoreLine m_boreLine;  ///< The axis, the cross-section at its point and the limits.
  GPosition m_eyePoint;  ///< The eye from which the cone opens.

  /// The bore line by GBoreLine::operator*= and the eye point by GPosition::operator*= of the transformation.
  GBoreCone& operator*=(const GTransf& t);
  /// Mapped by the similarity that m decomposes into (ConvertG4x4ToGTransf), as above.
  /// \note A matrix that does not decompose reports "GBoreCone: G4x4 is not a similarity transformation" and leaves
  /// the cone as it is.
  GBoreCone& operator*=(const G4x4& m);
} GBoreCone;

/// cone = {line, eye}; status 0. Nothing is tested.
QUENRIL_API void BuildBoreCone(const GBoreLine& line, const GPosition& eye, GBoreCone& cone, long* status);
/// The bounding box of the cone, as PtFrustumRange gives it for the frustum of the square fence P +- r u +- r w around
/// the bore line's point (u = GetPerpVector(d) normalised again, w = BuildUnitVector(d x u), r = m_radius), swept
/// along d between the bore line's limits and seen from the eye. It contains the bore line's own range when the eye
/// lies on the line behind m_point and m_point lies at or behind the back end; with the eye off the line, or m_point
/// ahead of the back end, the cone is narrower than the cylinder somewhere and need not contain it.
/// \note An eye in the plane of the square (a ray perpendicular to d) gives the infinite box.
QUENRIL_API GBox BoreConeRange(const GBoreCone& cone);

/// A convex region bounded by up to six planes (a, b, c, d), in m_planes[0 .. m_numPlanes - 1]: the points x where
/// every plane's signed distance u . (x + d u) is >= 0, u = BuildUnitVector(a, b, c), so the normals point into the
/// volume. A volume with no planes is all of space. The slots from m_numPlanes on carry no meaning.
///
/// The builders store unit normals. Every operation except ClipVolumeRange first normalises the planes, on a copy
/// when it is const and in place when it is a compound assignment: a plane whose squared normal length is off 1 by
/// more than DBL_EPSILON (strict) has all four coefficients divided by that length (a normal too long for its square
/// to be a double, beyond about 1e154, is scaled by a power of two first, so that it keeps its plane). The box and
/// point tests read the planes in order and stop at the first that decides the answer.
/// \note A plane without a normal, (0, 0, 0, d), is left as it is; its unit normal is the null unit vector, with
/// "GUnitVector: tried to create a NULL unit vector" each time an operation takes that normal, so every point lies at
/// distance 0 from it: it excludes nothing, and IsPtInClipVolume puts every point it does not find outside another
/// plane on the boundary.
///
/// m_numPlanes is at most 6.
/// \note A larger count written into the field is read as 6 by every operation, except the scaling and
/// ClipVolumeRange, which refuse it.
typedef struct QUENRIL_API tagGClipVolume {
  double m_planes[6][4];  ///< The planes (a, b, c, d) with inward normals (a, b, c), slots 0 to m_numPlanes - 1 in use.
  unsigned char m_numPlanes;  ///< How many slots are in use, 0 to 6.

  /// 1 if the volume contains the box: for every plane, the box corner nearest to the outside (per axis the low
  /// coordinate where the normal's component is positive, else the high one) lies no further than the distance
  /// tolerance outside (strict: a corner at -tolerance still counts). The box is not tested for being null. A volume
  /// with no planes contains every box.
  int operator>>(const GBox& box) const;
  /// 1 if the box meets the volume: for every plane, the box corner farthest to the inside lies no further than the
  /// distance tolerance outside (strict). A volume with no planes meets every box.
  /// \warning Conservative: every box that meets the volume gets 1, and so do some boxes near an edge of the volume
  /// that do not.
  /// \sa HitBoxes(const GClipVolume&, const GBox*, unsigned long, unsigned char*) for many boxes.
  int operator&&(const GBox& box) const;

  /// Each normal (a, b, c) replaced by the row product (a, b, c) x m; d stays. The new normals are not normalised
  /// again, so the result describes the mapped volume when m is orthonormal.
  /// \sa operator*(const GClipVolume&, const GMatrix&)
  GClipVolume& operator*=(const GMatrix& m);
  /// Each plane mapped by the transformation: u' = u * t (GUnitVector's mapping, with its message for a sheared t)
  /// and d' = d * m_scaling - u' . m_translation.
  /// \sa operator*(const GClipVolume&, const GTransf&)
  GClipVolume& operator*=(const GTransf& t);
  ///@{
  /// The volume moved by v or -v: d' = d - u . v or d + u . v.
  /// \sa operator+(const GClipVolume&, const GVector&), operator-(const GClipVolume&, const GVector&)
  GClipVolume& operator+=(const GVector& v);
  GClipVolume& operator-=(const GVector& v);
  ///@}
  /// *this = *this * s, the scaling about the centre.
  /// \sa operator*(const GClipVolume&, double)
  GClipVolume& operator*=(double s);
  /// *this = *this / s.
  /// \note s < DBL_EPSILON reports "GClipVolume: trying to divide by number < GSMALLRELTO1", and |s| < DBL_EPSILON
  /// then divides by DBL_EPSILON instead (the factor 2^52).
  /// \sa operator/(const GClipVolume&, double), which reports and scales otherwise.
  GClipVolume& operator/=(double s);
} GClipVolume;

/// Batch box test: writes volume && boxes[i] (1 or 0) into hits[i] for every i < count and returns how many are 1,
/// with exactly the answers of the single test (conservative as it is). The planes are normalised once for the whole
/// batch, so a plane without a normal reports its message once; the distance tolerance is read once. Nothing is
/// allocated, no thread is started; hits must not overlap boxes. A count of 0 touches neither array.
/// \note A null boxes or hits with a count above 0 reports "HitBoxes: no array of boxes or of hits" and returns 0,
/// writing nothing.
/// \sa GClipVolume::operator&&, the single test.
QUENRIL_API unsigned long HitBoxes(const GClipVolume& volume, const GBox* boxes, unsigned long count,
                                   unsigned char* hits);

/// *inside is 0 when p lies further than the distance tolerance outside some plane (strict), else 2 when it lies
/// within the tolerance of some plane (bound included; a point just outside a face counts), else 1. A volume with no
/// planes classifies every point as 1. *status is 0.
/// \note A null inside or status reports "GClipVolume: NULL pointer": *status, where there is one, becomes 2, and
/// nothing is classified.
QUENRIL_API void IsPtInClipVolume(const GClipVolume& volume, const GPosition& p, int* inside, long* status);

/// A volume of count planes from four coefficients a, b, c, d each, then normalised; the unused slots are zero.
/// \note A count above 6 reports "GClipVolume: can't build more than 6 planes" and takes the first six.
/// \note A count above 0 with a null coefficients reports "BuildClipVolume: NULL pointer" and gives the volume of no
/// planes, all slots zero.
QUENRIL_API GClipVolume BuildClipVolume(unsigned int count, const double* coefficients);
/// Plane k through points[k] with the inward normal normals[k], which is used as it is: (u, -(u . p)). The unused
/// slots are zero.
/// \note A count above 6 reports "GClipVolume: can't build more than 6 planes" and takes the first six.
/// \note A count above 0 with a null points or normals reports "BuildClipVolume: NULL pointer" and gives the volume
/// of no planes, all slots zero.
QUENRIL_API GClipVolume BuildClipVolume(unsigned int count, const GPosition* points, const GUnitVector* normals);
/// The six faces of the box, normals inward: y >= low.y, x >= low.x, y <= high.y, x <= high.x, z >= low.z,
/// z <= high.z, in that order. The box is not tested for being null. Returns 0.
/// \note A null box or volume reports "ConvertGBoxToGClipVolume: NULL pointer", writes nothing and returns 2.
QUENRIL_API long ConvertGBoxToGClipVolume(GBox* box, GClipVolume* volume);

/// The bounding box of the volume's corners, the points where three planes meet in one point (their normals' triple
/// product above half the distance tolerance times |u1 x u2|) and which IsPtInClipVolume finds inside or on the
/// boundary. The planes are read as stored, not normalised: a plane's foot point is -d times its unit normal. It
/// bounds the corners only: a volume that is not closed gives whatever corners it has (three planes through a point
/// give the point box there).
/// \note A volume without corners gives the null box with "GBox: can't build with 0 points". A normal too short to
/// normalise reports its message and takes part in no corner. A count above 6 reports "GBox: can't build with
/// ClipVolume number of planes > 6" and gives the null box.
QUENRIL_API GBox ClipVolumeRange(const GClipVolume& volume);

///@{
/// The normals of a normalised copy mapped by the matrix: the row product (a, b, c) x m, or the column product
/// m x (a, b, c); d stays, and the new normals are not normalised again.
/// \sa GClipVolume::operator*=(const GMatrix&), the in-place row product.
QUENRIL_API GClipVolume operator*(const GClipVolume& volume, const GMatrix& m);
QUENRIL_API GClipVolume operator*(const GMatrix& m, const GClipVolume& volume);
///@}
/// A copy mapped by GClipVolume::operator*=(t).
/// \sa GClipVolume::operator*=(const GTransf&)
QUENRIL_API GClipVolume operator*(const GClipVolume& volume, const GTransf& t);
///@{
/// A copy moved by v or -v.
/// \sa GClipVolume::operator+=, GClipVolume::operator-=
QUENRIL_API GClipVolume operator+(const GClipVolume& volume, const GVector& v);
QUENRIL_API GClipVolume operator-(const GClipVolume& volume, const GVector& v);
///@}
/// The volume scaled by s about its centre: every plane keeps its normal and its distance from the centre is
/// multiplied by s. The centre is the mean of the planes' foot points (-d u) for fewer than four planes, else the
/// mean of the corners that ClipVolumeRange would bound; a volume of four or more planes without corners (an endless
/// tube) is scaled about the mean of its foot points.
/// \note A volume of 0 planes or more than 6 reports "GClipVolume: can't multiple by scalar when count<=0 or > 6" and
/// is returned unchanged; s < 0 reports "GClipVolume: should not multiply by scalar < 0.0" and scales all the same.
/// \sa GClipVolume::operator*=(double)
QUENRIL_API GClipVolume operator*(const GClipVolume& volume, double s);
/// volume * (1 / s).
/// \note s < DBL_EPSILON reports "GClipVolume: scalar < tolerance"; |s| < DBL_EPSILON then scales by 1e30.
/// \sa GClipVolume::operator/=, which reports and divides otherwise.
QUENRIL_API GClipVolume operator/(const GClipVolume& volume, double s);

/// m_points is a caller-owned array of m_numPoints positions; the kernel writes into it but never allocates or frees
/// it.
/// \warning Copying a fence copies the pointer only: the copy shares the original's point array, and an operation
/// that writes positions into one (a builder, a reader, a mapping) changes the other's too.
///
/// A closed polygon (its last position repeats the first) in a plane perpendicular to m_direction, swept along it:
/// the part of space with m_back <= (p - P0) . m_direction <= m_front, P0 = m_points[0], inside the side planes through
/// the polygon's edges. A polygon that is not convex stands for the intersection of those half-spaces.
///
/// \note A fence with m_numPoints > 0 and a null m_points has lost its positions: every operation on it reports
/// "GPtFence: NULL pointer" (a frustum's own operations "GPtFrustum: NULL pointer", the builders a message of their
/// own) and writes nothing but its stated fallback.
typedef struct QUENRIL_API tagGPtFence {
  uint32_t m_numPoints;     ///< The number of positions, the closing repetition of the first included.
  GPosition* m_points;      ///< The caller-owned array of the polygon's positions.
  GUnitVector m_direction;  ///< The sweep direction, perpendicular to the polygon.
  double m_front;           ///< The front depth along m_direction from m_points[0].
  double m_back;            ///< The back depth along m_direction from m_points[0].

  /// Writes the m_numPoints + 1 planes of the fence into the caller's arrays, each as a point on the plane and a unit
  /// normal pointing into the fence: plane 0 the front plane (P0 + m_front d, -d), plane k = 1 .. n - 1 the side plane
  /// of the edge e = P_k - P_(k-1) (P_k, BuildUnitVector(d x e) when d . ((P1 - P0) x (P2 - P1)) > 0, strict, else of
  /// e x d), plane n the back plane (P0 + m_back d, d). The first three positions decide the orientation; where they
  /// run straight (a triple product of exactly 0) the first later turn does, and a polygon without a turn (fewer than
  /// three positions included) takes e x d.
  /// \note An empty fence writes nothing.
  void FindPlanes(GPosition* planePoints, GUnitVector* planeNormals) const;
  /// 1 if the box meets the fence, else 0: for every plane, the box corner furthest along its normal lies at most the
  /// distance tolerance behind it (strict: s < -tol misses). The plane arrays live in the call, on the heap above 7
  /// planes (fences of 7 or more positions). An empty fence meets nothing.
  /// \warning Conservative: a box near an edge of the fence may get 1 without meeting it.
  /// \note When the heap refuses the plane arrays, "PtFence&&: no memory" is reported and the answer is 0.
  /// \sa HitBoxes(const GPtFence&, const GBox*, unsigned long, unsigned char*) for many boxes.
  int operator&&(const GBox& box) const;

  /// The caller's positions by GPosition::operator*=, the direction by GUnitVector::operator*=, m_front and m_back
  /// times m_scaling.
  GPtFence& operator*=(const GTransf& t);
  /// Mapped as above by the similarity that m decomposes into (ConvertG4x4ToGTransf).
  /// \note A matrix that does not decompose reports "GPtFence: G4x4 is not a similarity transformation" and leaves
  /// the fence and the caller's positions as they are.
  GPtFence& operator*=(const G4x4& m);
} GPtFence;

/// Batch box test: writes fence && boxes[i] (1 or 0) into hits[i] for every i < count and returns how many are 1,
/// with exactly the answers of the single test (conservative as it is). The planes are found once for the whole
/// batch, in scratch of the call (on the heap above 7 planes, as for the single test), so each of their messages is
/// reported once; the distance tolerance is read once. hits must not overlap boxes. A count of 0 touches neither
/// array.
/// \note An empty fence, one that lost its positions ("GPtFence: NULL pointer") and a refused heap ("PtFence&&: no
/// memory") give 0 for every box. A null boxes or hits with a count above 0 reports "HitBoxes: no array of boxes or of
/// hits" and returns 0, writing nothing.
/// \sa GPtFence::operator&&, the single test.
QUENRIL_API unsigned long HitBoxes(const GPtFence& fence, const GBox* boxes, unsigned long count, unsigned char* hits);

/// Copies count positions into the array fence.m_points already points to, then sets m_front, m_back, m_numPoints and
/// m_direction; status 0. Planarity is not tested. positions may be the fence's own array.
/// \note Refused with status 2, the fence and its array unchanged: count < 4 ("BuildPtFence: num < 4"); a null
/// positions or fence.m_points ("BuildPtFence: NULL pointer"); the first and last position more than the distance
/// tolerance apart ("BuildPtFence: pts aren't closed"); back > front ("BuildPtFence: front < back"; equal depths are
/// accepted); and, where unsigned long is wider, a count that m_numPoints cannot hold ("BuildPtFence: too many
/// points").
QUENRIL_API void BuildPtFence(unsigned long count, const GPosition* positions, GUnitVector direction, double front,
                              double back, GPtFence& fence, long* status);
/// inside = 1 if (point - planePoints[k]) . planeNormals[k] >= 0 for every plane k = 0 .. m_numPoints, with no
/// tolerance (a point on a plane is inside), else 0; status 0. The arrays are those FindPlanes filled for the fence.
/// \note An empty fence contains nothing (inside 0), and its arrays are not read.
QUENRIL_API void IsPtInPtFence(const GPtFence& fence, GPosition* planePoints, GUnitVector* planeNormals,
                               const GPosition& point, int* inside, long* status);
/// The bounding box of the front points P_i + m_front d and the back points P_i + m_back d, held in scratch that lives
/// in the call (on the heap above 100 positions).
/// \note When the heap refuses the scratch, the all-zero box is returned, without a message. No positions, or lost
/// ones: "GBox: can't build with 0 points" or "GPtFence: NULL pointer", and the null box.
QUENRIL_API GBox PtFenceRange(const GPtFence& fence);

/// The fence's polygon, direction and depths seen from m_eyePoint: the front and back planes are the fence's, the side
/// walls the rays from the eye through the polygon's positions.
typedef struct QUENRIL_API tagGPtFrustum {
  GPtFence m_fence;      ///< The polygon, the direction and the depths.
  GPosition m_eyePoint;  ///< The eye.

  /// m_fence *= t and m_eyePoint *= t.
  GPtFrustum& operator*=(const GTransf& t);
  /// m_fence mapped by the similarity that m decomposes into (ConvertG4x4ToGTransf), m_eyePoint by m itself
  /// (GPosition::operator*=, the full homogeneous mapping).
  /// \note A matrix that does not decompose reports "GPtFrustum: G4x4 is not a similarity transformation" and leaves
  /// the frustum and the caller's positions as they are.
  GPtFrustum& operator*=(const G4x4& m);
} GPtFrustum;

/// Copies fence.m_numPoints positions into the array frustum.m_fence.m_points already points to, then the count, the
/// direction, the depths and the eye; status 0. Nothing is tested, except that positions to copy need both arrays.
/// The two arrays may be one.
/// \note A null one of the two arrays, with positions to copy, reports "BuildPtFrustum: NULL pointer", sets status 2
/// and writes nothing.
QUENRIL_API void BuildPtFrustum(const GPtFence& fence, const GPosition& eye, GPtFrustum& frustum, long* status);
/// The bounding box of the points where the rays from the eye E through the positions cross the front and back planes:
/// with u = BuildUnitVector(E, P_i) and c = u . d, E + ((F - E) . d / c) u and E + ((B - E) . d / c) u, F and B the
/// front and back points of P0; scratch as for PtFenceRange.
/// \note The same all-zero box as PtFenceRange's when the heap refuses the scratch. A ray that runs parallel to the
/// planes (|c| < DBL_EPSILON, an eye on a position included) never crosses them: the frustum is unbounded and the
/// result is the infinite box. No positions, or lost ones: "GBox: can't build with 0 points" or "GPtFrustum: NULL
/// pointer", and the null box.
QUENRIL_API GBox PtFrustumRange(const GPtFrustum& frustum);

/// A right prism: the closed polygon m_points[0 .. m_numPoints - 1] (the last position repeats the first) in the
/// local plane z = const, extruded along the local +z axis by m_height and placed in the world by m_transf, which
/// maps a local position p to m_scaling * (p x m_matrix) + m_translation. m_points is caller-owned, as for GPtFence:
/// the builders write into the array it points to, which must have room for all the positions; the mappings change
/// m_transf only.
/// \warning Copying a prism copies the pointer only: the copy shares the original's point array, and a builder or
/// reader that writes positions into one changes the other's too.
typedef struct QUENRIL_API tagGRtPrism {
  GTransf m_transf;      ///< Maps the local coordinates to the world.
  GPosition* m_points;   ///< The caller-owned array of the polygon's positions, in local coordinates.
  uint32_t m_numPoints;  ///< The number of positions, the closing repetition of the first included.
  double m_height;       ///< The extrusion length along the local +z axis.

  /// m_transf *= t: the prism is mapped after its own placement.
  GRtPrism& operator*=(const GTransf& t);
  /// m_transf *= the similarity transformation that m expresses (ConvertG4x4ToGTransf).
  /// \note A matrix that does not decompose reports "GRtPrism: G4x4 is not a similarity transformation" and leaves
  /// the prism unchanged.
  GRtPrism& operator*=(const G4x4& m);
} GRtPrism;

/// The prism of the local positions (copied unchanged into m_points), the placing transformation and the height;
/// the count, planarity and z of the positions are not tested. Status 0.
/// \note Refusals, each with status 2 and the prism unchanged: m_points null ("BuildRtPrism: m_points isn't set"),
/// count 0 ("BuildRtPrism: too few pts"), the last position further than the distance tolerance from the first
/// ("BuildRtPrism: pts aren't closed"), height < 0 ("BuildRtPrism: height is negative"; 0 is accepted).
QUENRIL_API void BuildRtPrism(const GTransf& transf, const GPosition* positions, unsigned long count, double height,
                              GRtPrism& prism, long* status);
/// The prism over the world polygon (in a plane perpendicular to normal) that covers the depths from back to front
/// along the normal. The polygon is moved to the back depth; the local frame has its origin at the first moved
/// position, its x axis from positions[0] to positions[1], its y axis normal x that, and its z axis along the
/// normal; m_points receives the local positions with z = 0 and m_height is front - back. Status 0.
/// \note Refusals, each with status 2 and the prism unchanged: m_points null ("BuildRtPrism: m_points isn't set"),
/// count below 2 ("BuildRtPrism: too few pts"), a normal null by GUnitVector::IsNull ("BuildRtPrism: normal is
/// invalid"), an open polygon ("BuildRtPrism: pts aren't closed"), back > front ("BuildRtPrism: f_depth < b_depth";
/// equal depths are accepted). When positions[0] and positions[1] coincide, status 2 with "BuildRtPrism: pts[0] and
/// pts[1] are the same" and a line feed: m_points then already holds the moved world positions, the other fields are
/// unchanged.
QUENRIL_API void BuildRtPrism(const GPosition* positions, unsigned long count, GUnitVector normal, double front,
                              double back, GRtPrism& prism, long* status);
/// The bounding box of the polygon at its z and at z + m_height, mapped by m_transf. Up to 100 positions it works in
/// the call's own storage, above that on the heap.
/// \note When the heap refuses, it returns the all-zero box without a message. A prism without positions gives the
/// null box with "GBox: can't build with 0 points"; one with positions but a null m_points reports "GRtPrism: NULL
/// pointer" and gives the null box.
QUENRIL_API GBox RtPrismRange(const GRtPrism& prism);

#endif
