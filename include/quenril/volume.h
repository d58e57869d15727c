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
// GetPerpVector(m_direction) and m_direction x that, divided by its length: a null direction has no sides (its
// perpendicular is reported and the length is 0), and every coordinate of the range is NaN.
QUENRIL_API GBox BoreLineRange(const GBoreLine& line);

// Batch hit test: writes line && boxes[i] (1 or 0) into hits[i] for every i < count and returns how many are 1, with
// exactly the answers of the single test (the null box, NaN and the widening by the radius and the relative
// tolerance included). The tolerances are read once for the whole batch; nothing is allocated and no thread is
// started (callers parallelise over parts of the array), so concurrent calls on distinct hits arrays are safe. hits
// must not overlap boxes. A count of 0 touches neither array; a null boxes or hits with a count above 0 reports
// "HitBoxes: no array of boxes or of hits" and returns 0, writing nothing.
QUENRIL_API unsigned long HitBoxes(const GBoreLine& line, const GBox* boxes, unsigned long count, unsigned char* hits);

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
// m_point moved by v or -v.
QUENRIL_API GBoreLine operator+(const GBoreLine& line, const GVector& v);
QUENRIL_API GBoreLine operator-(const GBoreLine& line, const GVector& v);

typedef struct QUENRIL_API tagGBoreCone {
  GBoreLine m_boreLine;
  GPosition m_eyePoint;
} GBoreCone;

// Up to six planes a*x + b*y + c*z + d, in m_planes[0 .. m_numPlanes - 1].
typedef struct QUENRIL_API tagGClipVolume {
  double m_planes[6][4];
  unsigned char m_numPlanes;
} GClipVolume;

// m_points is a caller-owned array of m_numPoints positions; the kernel writes into it but never allocates or frees
// it, and copying a fence copies the pointer only.
typedef struct QUENRIL_API tagGPtFence {
  uint32_t m_numPoints;
  GPosition* m_points;
  GUnitVector m_direction;
  double m_front;
  double m_back;
} GPtFence;

typedef struct QUENRIL_API tagGPtFrustum {
  GPtFence m_fence;
  GPosition m_eyePoint;
} GPtFrustum;

// m_points is caller-owned, as for GPtFence.
typedef struct QUENRIL_API tagGRtPrism {
  GTransf m_transf;
  GPosition* m_points;
  uint32_t m_numPoints;
  double m_height;
} GRtPrism;

#endif
