/// \file
/// Axis-aligned boxes of 3D space and of the plane: built from points, intersected (`&`, against the distance
/// tolerance), united (`|`, without tolerance), scaled, mapped (the bounding box of the mapped corners) and clipped by
/// a plane. The null box is the empty box; every operation states what a null box gives, mostly the canonical null
/// box again. MapBoxes maps a whole array of boxes, as the batch mappings of vector.h do.
#ifndef QUENRIL_BOX_H
#define QUENRIL_BOX_H

#include "quenril/api.h"
#include "quenril/vector.h"

/// m_low holds the smallest and m_high the largest coordinates. The canonical null box, the empty box, is
/// (1e30, 1e30, 1e30)-(-1e30, -1e30, -1e30); the infinite box is the reverse. A point box (m_low = m_high) is proper
/// and not null.
///
/// Corner order, used by GiveCorners and by every mapping and clip: the low-z face counter-clockwise seen from +z
/// (low-low, high-low, high-high, low-high in x and y), then the same four at high z.
typedef struct QUENRIL_API tagGBox {
  GPosition m_low;   ///< The smallest coordinates.
  GPosition m_high;  ///< The largest coordinates.

  /// 1 if on some axis m_low - distance tolerance >= m_high. A box inverted by less than the tolerance on every axis
  /// is not null; whether a nearly inverted box is null therefore depends on the tolerance at the time of the call.
  int IsNull() const;
  /// Both corners equal by GPosition::IsEqual.
  int IsEqual(const GBox& other) const;
  /// 1 if on every axis the smaller high + tol > the larger low (strict); tol is the argument. No null test: a null
  /// box meets nothing for a tol far below 1e30.
  int IsIntersectTol(GBox& other, double tol);
  /// The length of the per-axis gaps; a gap counts, in full, once it exceeds the distance tolerance, so boxes that
  /// overlap or come within the tolerance on every axis are 0 apart. No null test.
  double Distance(GBox& other);
  /// Writes the eight corners, in corner order, into corners[0..7].
  void GiveCorners(GPosition* const corners) const;

  ///@{
  /// m_low for 0, m_high for every other index; an index of 2 or more first reports "GBox: index out of range".
  GPosition& operator[](unsigned int i);
  const GPosition& operator[](unsigned int i) const;
  ///@}

  /// 1 if p lies in the box widened on every side by the distance tolerance / sqrt(3), bounds included. A null box
  /// contains no position of moderate size.
  int operator>>(const GPosition& p) const;
  /// 1 if both corners of other pass the position test.
  int operator>>(const GBox& other) const;
  /// other >> *this: this box lies in other.
  int operator<<(const GBox& other) const;

  ///@{
  /// *this = *this & other and *this = *this | other.
  GBox& operator&=(const GBox& other);
  GBox& operator|=(const GBox& other);
  ///@}

  ///@{
  /// In-place forms of the scalar, matrix and transformation products and of the division. The G4x4 form maps by
  /// the matrix on the left (m * box), as GPosition's does.
  GBox& operator*=(double s);
  GBox& operator/=(double s);
  GBox& operator*=(const GMatrix& m);
  GBox& operator*=(const GTransf& t);
  GBox& operator*=(const G4x4& m);
  ///@}
  ///@{
  /// Both corners moved by v or -v; a null box moves like any other.
  GBox& operator+=(const GVector& v);
  GBox& operator-=(const GVector& v);
  ///@}

  /// Keeps the part of the box where n . x + d > 0, n = BuildUnitVector(a, b, c) (d is not divided by |(a, b, c)|):
  /// the box becomes the bounding box of its corners on the positive side, the points where its edges cross the plane
  /// and the corners within half the distance tolerance of it. Returns 0, and the box becomes the canonical null box,
  /// when no corner is on the positive side (a flat box lying in the plane included); returns 1, the box unchanged,
  /// when no corner is on the negative side. A null box returns 0 and is left as it is.
  int ClipWPlane(double a, double b, double c, double d);

  /// The x and y of both corners. A |z| of either corner beyond the distance tolerance (strict) is reported first,
  /// "Convert2d: GBox z coordinate > distanceTolerance", and dropped all the same (the canonical null box reports it
  /// too and gives the canonical null 2D box).
  GBox2d Convert2d() const;
  /// This box becomes box at z = 0: (low.x, low.y, 0)-(high.x, high.y, 0).
  void Convert3d(const GBox2d& box);
} GBox;

/// The bounding box of the positions, exactly (no tolerance). n = 0 reports "GBox: can't build with 0 points" and
/// gives the canonical null box; points is only read.
QUENRIL_API GBox BuildBox(unsigned long n, GPosition* points);
///@{
/// The bounding box of two positions, in either order, and the point box of one.
QUENRIL_API GBox BuildBox(const GPosition& p1, const GPosition& p2);
QUENRIL_API GBox BuildBox(const GPosition& p);
QUENRIL_API GBox BuildBox(double x1, double y1, double z1, double x2, double y2, double z2);
///@}

/// box >> p.
QUENRIL_API int operator<<(const GPosition& p, const GBox& box);

/// Intersection: the canonical null box if either box is null. Otherwise, per axis, lo = the larger low and hi = the
/// smaller high; if hi + distance tolerance > lo (strict) on all three axes, the result spans lo and hi in increasing
/// order (boxes apart by less than the tolerance meet in the gap between them), else it is the canonical null box.
QUENRIL_API GBox operator&(const GBox& a, const GBox& b);
/// Union without tolerance. A null box adds nothing (the other box is returned as it is); two null boxes give the
/// canonical null box.
QUENRIL_API GBox operator|(const GBox& a, const GBox& b);

///@{
/// Scaling about the origin. |s - 1| < DBL_EPSILON returns the box unchanged, bit for bit; s <= 0 exchanges the
/// corners so that the result stays proper (s = 0 gives the point box at the origin). A null box gives the canonical
/// null box.
QUENRIL_API GBox operator*(const GBox& box, double s);
QUENRIL_API GBox operator*(double s, const GBox& box);
///@}
/// Scaling by 1/s. |s| < DBL_EPSILON reports "GBox: trying to divide by 0.0" and gives the infinite box, or the
/// canonical null box for a null box.
QUENRIL_API GBox operator/(const GBox& box, double s);

///@{
/// Mappings. Each gives the canonical null box for a null box, the image of the empty box being empty, whatever the
/// matrix or transformation.
///
/// The bounding box of the eight corners mapped by the matrix: p x M (row form) or M x p (column form). A matrix
/// equal to the identity by GMatrix::IsEqual returns the box unchanged. \sa MapBoxes, the batch forms.
QUENRIL_API GBox operator*(const GBox& box, const GMatrix& m);
QUENRIL_API GBox operator*(const GMatrix& m, const GBox& box);
///@}
///@{
/// box * t: the bounding box of the eight corners mapped as positions, m_scaling * (p x m_matrix) + m_translation.
/// t * box maps the box as a whole: scaled by m_scaling as box * s, mapped by m_matrix in column form as m * box,
/// then moved by m_translation; it reads the matrix transposed with respect to box * t. \sa MapBoxes, the batch
/// forms.
QUENRIL_API GBox operator*(const GBox& box, const GTransf& t);
QUENRIL_API GBox operator*(const GTransf& t, const GBox& box);
///@}
///@{
/// The bounding box of the eight corners mapped by GPosition * G4x4 or G4x4 * GPosition, perspective division (and
/// its message for a vanishing weight) included. No corner is clipped, also where a perspective matrix maps it from
/// behind the eye.
/// \sa MapBoxes, the batch forms of these mappings.
QUENRIL_API GBox operator*(const GBox& box, const G4x4& m);
QUENRIL_API GBox operator*(const G4x4& m, const GBox& box);
///@}

///@{
/// Batch mappings of boxes (see the batch mappings of vector.h): out[i] is boxes[i] mapped as box * m, m * box,
/// box * t, t * box, box * m and m * box for a G4x4, bit for bit, the null-box rule included. The distance tolerance
/// of the null test, and for a matrix whether it is the identity, are read once a batch. A vanishing 4x4 weight is
/// reported for each corner it meets ("GPosition: in multiplying G4x4, trying to divide by 0.0"), as the single
/// mapping reports it. A null boxes or out with a count above 0 reports "MapBoxes: no array of boxes or of results".
/// \sa operator*(const GBox&, const GMatrix&), operator*(const GMatrix&, const GBox&),
/// operator*(const GBox&, const GTransf&), operator*(const GTransf&, const GBox&), operator*(const GBox&, const G4x4&),
/// operator*(const G4x4&, const GBox&)
QUENRIL_API void MapBoxes(const GBox* boxes, unsigned long count, const GMatrix& m, GBox* out);
QUENRIL_API void MapBoxes(const GMatrix& m, const GBox* boxes, unsigned long count, GBox* out);
QUENRIL_API void MapBoxes(const GBox* boxes, unsigned long count, const GTransf& t, GBox* out);
QUENRIL_API void MapBoxes(const GTransf& t, const GBox* boxes, unsigned long count, GBox* out);
QUENRIL_API void MapBoxes(const GBox* boxes, unsigned long count, const G4x4& m, GBox* out);
QUENRIL_API void MapBoxes(const G4x4& m, const GBox* boxes, unsigned long count, GBox* out);
///@}

/// The box of the plane. It follows the 3D box's rules on x and y, except that its containment is strict. The
/// canonical null box is (1e30, 1e30)-(-1e30, -1e30), the infinite box the reverse; a point box is not null.
///
/// Corner order, used by GiveCorners and by every mapping: (low, low), (high, low), (high, high), (low, high) in x and
/// y, counter-clockwise.
typedef struct QUENRIL_API tagGBox2d {
  GPosition2d m_low;   ///< The smallest coordinates.
  GPosition2d m_high;  ///< The largest coordinates.

  /// 1 if on x or y m_low - distance tolerance >= m_high; decided afresh from the tolerance at each call.
  int IsNull() const;
  /// Both corners equal by GPosition2d::IsEqual.
  int IsEqual(const GBox2d& other) const;
  /// 1 if on x and on y the smaller high + tol > the larger low (strict); tol is the argument. No null test.
  int IsIntersectTol(GBox2d& other, double tol);
  /// The length of the per-axis gaps; a gap counts, in full, once it exceeds the distance tolerance. No null test.
  double Distance(GBox2d& other);
  /// Writes the four corners, in corner order, into corners[0..3].
  void GiveCorners(GPosition2d* const corners) const;

  ///@{
  /// m_low for 0, m_high for every other index; an index of 2 or more first reports "GBox2d: index out of range".
  GPosition2d& operator[](unsigned int i);
  const GPosition2d& operator[](unsigned int i) const;
  ///@}

  /// 1 if p lies strictly inside the box widened on every side by the distance tolerance / sqrt(2): unlike the 3D
  /// box, a position exactly on the widened bound is outside. A null box contains no position of moderate size.
  int operator>>(const GPosition2d& p) const;
  /// 1 if both corners of other pass the position test.
  int operator>>(const GBox2d& other) const;
  /// other >> *this: this box lies in other.
  int operator<<(const GBox2d& other) const;

  ///@{
  /// *this = *this & other and *this = *this | other.
  GBox2d& operator&=(const GBox2d& other);
  GBox2d& operator|=(const GBox2d& other);
  ///@}

  ///@{
  /// In-place forms of the scalar, matrix and transformation products and of the division.
  GBox2d& operator*=(double s);
  GBox2d& operator/=(double s);
  GBox2d& operator*=(const GMatrix2d& m);
  GBox2d& operator*=(const GTransf2d& t);
  ///@}
  ///@{
  /// Both corners moved by v or -v; a null box moves like any other.
  GBox2d& operator+=(const GVector2d& v);
  GBox2d& operator-=(const GVector2d& v);
  ///@}
} GBox2d;

/// The bounding box of the positions, exactly (no tolerance). n = 0 reports "GBox2d: can't build a box with 0
/// points" and gives the canonical null box; points is only read.
QUENRIL_API GBox2d BuildBox2d(unsigned long n, GPosition2d* points);
///@{
/// The bounding box of two positions, in either order, or of two points given by their coordinates.
QUENRIL_API GBox2d BuildBox2d(const GPosition2d& p1, const GPosition2d& p2);
QUENRIL_API GBox2d BuildBox2d(double x1, double y1, double x2, double y2);
///@}
/// The point box at p; the integer argument is ignored.
QUENRIL_API GBox2d BuildBox2d(const GPosition2d& p, int ignored);
/// The point box at (x, y).
QUENRIL_API GBox2d BuildBox2d(double x, double y);

/// box >> p.
QUENRIL_API int operator<<(const GPosition2d& p, const GBox2d& box);

///@{
/// Intersection and union, by the 3D box's rules on x and y: the intersection is the canonical null box if either
/// box is null or if they are apart by the distance tolerance or more on an axis, and spans the gap between boxes
/// apart by less; the union takes no tolerance, a null box adds nothing and two null boxes give the canonical one.
QUENRIL_API GBox2d operator&(const GBox2d& a, const GBox2d& b);
QUENRIL_API GBox2d operator|(const GBox2d& a, const GBox2d& b);
///@}

///@{
/// Scaling about the origin. |s - 1| < DBL_EPSILON returns the box unchanged, bit for bit; s <= 0 exchanges the
/// corners so that the result stays proper (s = 0 gives the point box at the origin). A null box gives the canonical
/// null box.
QUENRIL_API GBox2d operator*(const GBox2d& box, double s);
QUENRIL_API GBox2d operator*(double s, const GBox2d& box);
///@}
/// Scaling by 1/s. |s| < DBL_EPSILON reports "GBox2d: trying to divide by 0.0" and gives the infinite box, or the
/// canonical null box for a null box.
QUENRIL_API GBox2d operator/(const GBox2d& box, double s);

///@{
/// Mappings. Each gives the canonical null box for a null box, the image of the empty box being empty, whatever the
/// matrix or transformation.
///
/// The bounding box of the four corners mapped by the matrix: p x M (row form) or M x p (column form). A matrix
/// equal to the identity by GMatrix2d::IsEqual returns the box unchanged. \sa MapBoxes, the batch forms.
QUENRIL_API GBox2d operator*(const GBox2d& box, const GMatrix2d& m);
QUENRIL_API GBox2d operator*(const GMatrix2d& m, const GBox2d& box);
///@}
/// The bounding box of the four corners mapped as positions, m_scaling * (p x m_matrix) + m_translation; no identity
/// shortcut. (The plane has no t * box, no mapping by a G4x4 and no clipping.)
/// \sa MapBoxes(const GBox2d*, unsigned long, const GTransf2d&, GBox2d*) for many.
QUENRIL_API GBox2d operator*(const GBox2d& box, const GTransf2d& t);

///@{
/// Batch mappings of the plane's boxes, as those of 3D boxes: box * m, m * box and box * t.
/// \sa operator*(const GBox2d&, const GMatrix2d&), operator*(const GMatrix2d&, const GBox2d&),
/// operator*(const GBox2d&, const GTransf2d&)
QUENRIL_API void MapBoxes(const GBox2d* boxes, unsigned long count, const GMatrix2d& m, GBox2d* out);
QUENRIL_API void MapBoxes(const GMatrix2d& m, const GBox2d* boxes, unsigned long count, GBox2d* out);
QUENRIL_API void MapBoxes(const GBox2d* boxes, unsigned long count, const GTransf2d& t, GBox2d* out);
///@}

#endif
