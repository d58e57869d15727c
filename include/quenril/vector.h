/// \file
/// Positions, free vectors and unit vectors of 3D space and of the plane.
///
/// Positions and vectors are row vectors: a matrix M maps p to p x M (the rows of M are the images of the axes); a
/// transformation maps a position to m_scaling * (p x m_matrix) + m_translation, a vector without the translation and
/// a unit vector by the matrix alone followed by normalisation. The 3D types export no elementary arithmetic; the 2D
/// types of the plane do, and their angle is signed.
///
/// Batch mappings (MapPositions, MapVectors, MapUnitVectors here, MapPositionsByInverse and its kin in transf.h,
/// MapBoxes in box.h) map a whole array by one matrix or transformation: out[i] is in[i] mapped by the single
/// mapping named beside each, for every i < count, with the same bits (zeros' signs and NaNs included) and the same
/// messages, which a mapping of each element reports for that element. Their argument order mirrors the operator's:
/// MapPositions(points, count, m, out) maps as p * m, MapPositions(m, points, count, out) as m * p. out may be the
/// source array itself (in place) or an array that does not overlap it. The work is spread over SIMD lanes, two
/// doubles side by side on every CPU and four on x86-64 CPUs with AVX2 (chosen when called), which make the single
/// mapping's IEEE operations in its order, without fused multiply-adds; nothing is allocated and no thread is
/// started, so callers may map parts of one array on threads of their own. A count of 0 touches neither array; a
/// null source or destination with a count above 0 reports "<name>: no array of <elements> or of results" (for
/// example "MapPositions: no array of positions or of results") and writes nothing.
#ifndef QUENRIL_VECTOR_H
#define QUENRIL_VECTOR_H

#include "quenril/api.h"

/// A point of 3D space. The null position (1e30, 1e30, 1e30) marks an undefined point.
typedef struct QUENRIL_API tagGPosition {
  double m_x;  ///< X coordinate.
  double m_y;  ///< Y coordinate.
  double m_z;  ///< Z coordinate.

  ///@{
  /// m_x, m_y, and m_z for every other index; an index of 3 or more first reports "GPosition: index out of bounds".
  double& operator[](unsigned int i);
  double operator[](unsigned int i) const;
  ///@}

  /// p x M. \sa MapPositions(const GPosition*, unsigned long, const GMatrix&, GPosition*) for many.
  GPosition& operator*=(const GMatrix& m);
  /// m_scaling * (p x m_matrix) + m_translation; the flags are not consulted.
  /// \sa MapPositions(const GPosition*, unsigned long, const GTransf&, GPosition*) for many.
  GPosition& operator*=(const GTransf& t);
  /// The column reading G4x4 * p, as for the free operator.
  GPosition& operator*=(const G4x4& m);

  /// 1 if the squared distance is at most the squared distance tolerance.
  int IsEqual(const GPosition& other) const;
  /// IsEqual with the null position.
  int IsNull() const;

  /// (m_x, m_y); a |m_z| beyond the distance tolerance (strict) is reported first ("Convert2d: GPosition z coordinate
  /// > distanceTolerance") and dropped all the same.
  GPosition2d Convert2d() const;
  /// This position becomes (p.m_x, p.m_y, 0).
  void Convert3d(const GPosition2d& p);
} GPosition;

/// A free vector of 3D space.
typedef struct QUENRIL_API tagGVector {
  double m_x;  ///< X component.
  double m_y;  ///< Y component.
  double m_z;  ///< Z component.

  ///@{
  /// m_x, m_y, and m_z for every other index; an index of 3 or more first reports "GVector: index is out of range".
  double& operator[](unsigned int i);
  double operator[](unsigned int i) const;
  ///@}

  /// v x M. \sa MapVectors(const GVector*, unsigned long, const GMatrix&, GVector*) for many.
  GVector& operator*=(const GMatrix& m);
  /// m_scaling * (v x m_matrix); no translation.
  GVector& operator*=(const GTransf& t);
  /// The column reading G4x4 * v, as for the free operator.
  GVector& operator*=(const G4x4& m);
  /// Division by d; see operator/.
  GVector& operator/=(double d);

  /// 1 if every |component| <= tol and the squared length <= tol^2.
  int IsNull(double tol) const;
  /// IsNull(50 * DBL_EPSILON), with the squared bound 1.232595164407831e-28.
  int IsNull() const;
  /// Two vectors shorter than the distance tolerance are equal; one short and one long are not; two longer vectors
  /// are equal when they lie within the distance tolerance of each other and are colinear by the relative tolerance.
  int IsEqual(const GVector& w) const;
  /// |unit(this) x unit(w)| < relative tolerance. A null vector normalises to (0, 0, 0), so it is colinear with
  /// everything (the normalisation reports it).
  int IsColinear(const GVector& w) const;
  /// |unit(this) . unit(w)| < relative tolerance; a null vector is orthogonal to everything.
  int IsOrthogonal(const GVector& w) const;

  /// (m_x, m_y); a |m_z| beyond the distance tolerance (strict) is reported first ("Convert2d: Gvector z coordinate
  /// greater 0.0") and dropped all the same.
  GVector2d Convert2d() const;
  /// This vector becomes (v.m_x, v.m_y, 0).
  void Convert3d(const GVector2d& v);
} GVector;

/// A direction of 3D space: unit length within 50 * DBL_EPSILON, or the null unit vector (0, 0, 0) that a too short
/// input normalises to. Every kernel operation that produces one normalises it; direct field writes do not.
typedef struct QUENRIL_API tagGUnitVector {
  double m_x;  ///< X component.
  double m_y;  ///< Y component.
  double m_z;  ///< Z component.

  ///@{
  /// As GVector's, message included ("GVector: index is out of range").
  double& operator[](unsigned int i);
  double operator[](unsigned int i) const;
  ///@}

  /// The three fields as a free vector.
  operator GVector() const;

  ///@{
  /// Mapped, then normalised: u x M; u x m_matrix (scale and translation are not applied; a sheared transformation is
  /// reported first and still applied); the column reading G4x4 * u.
  GUnitVector& operator*=(const GMatrix& m);
  GUnitVector& operator*=(const GTransf& t);
  GUnitVector& operator*=(const G4x4& m);
  ///@}
  ///@{
  /// normalise(u + v) and normalise(u - v).
  GUnitVector& operator+=(const GVector& v);
  GUnitVector& operator-=(const GVector& v);
  ///@}

  /// 1 if every |component| < the distance tolerance.
  int IsNull() const;
  /// 1 if the squared distance to v is at most the squared relative tolerance; v is not normalised.
  int IsEqual(const GVector& v) const;
  /// |u x unit(v)| < relative tolerance; u is not normalised again. A null v is colinear.
  int IsColinear(const GVector& v) const;
  /// |u . unit(v)| < relative tolerance. A null v is orthogonal.
  int IsOrthogonal(const GVector& v) const;

  /// BuildUnitVector2d(m_x, m_y); a |m_z| beyond the distance tolerance (strict) is reported first ("Convert2d:
  /// GUnitvector z coordinate greater 0.0"). A direction along z thus gives the null unit vector, with both messages.
  GUnitVector2d Convert2d() const;
  /// This unit vector becomes (u.m_x, u.m_y, 0), not normalised again.
  void Convert3d(const GUnitVector2d& u);
} GUnitVector;

/// A point of the plane; the null position is (1e30, 1e30).
typedef struct QUENRIL_API tagGPosition2d {
  double m_x;  ///< X coordinate.
  double m_y;  ///< Y coordinate.

  ///@{
  /// m_x for 0 and m_y for every other index; an index of 2 or more first reports "GPosition2d: index out of bounds".
  double& operator[](unsigned int i);
  double operator[](unsigned int i) const;
  ///@}

  /// The column reading G4x4 * p, as for the free operator.
  GPosition2d& operator*=(const G4x4& m);
  /// p x M.
  GPosition2d& operator*=(const GMatrix2d& m);
  /// m_scaling * (p x m_matrix) + m_translation.
  GPosition2d& operator*=(const GTransf2d& t);
  ///@{
  /// Moved by v or by -v.
  GPosition2d& operator+=(const GVector2d& v);
  GPosition2d& operator-=(const GVector2d& v);
  ///@}

  /// 1 if the squared distance is at most the squared distance tolerance.
  int IsEqual(const GPosition2d& other) const;
  /// IsEqual with the null position.
  int IsNull() const;
} GPosition2d;

/// A free vector of the plane.
typedef struct QUENRIL_API tagGVector2d {
  double m_x;  ///< X component.
  double m_y;  ///< Y component.

  ///@{
  /// m_x for 0 and m_y for every other index; an index of 2 or more first reports "GVector2d: index is out of range".
  double& operator[](unsigned int i);
  double operator[](unsigned int i) const;
  ///@}

  ///@{
  /// The sum and the difference in place.
  GVector2d& operator+=(const GVector2d& v);
  GVector2d& operator-=(const GVector2d& v);
  ///@}
  /// Both components multiplied by f.
  GVector2d& operator*=(double f);
  /// Division by d; see operator/.
  GVector2d& operator/=(double d);
  /// v x M.
  GVector2d& operator*=(const GMatrix2d& m);
  /// m_scaling * (v x m_matrix); no translation.
  GVector2d& operator*=(const GTransf2d& t);

  /// sqrt(x^2 + y^2).
  double GetLength() const;
  /// 1 if |x| <= tol, |y| <= tol and x^2 + y^2 <= tol^2.
  int IsNull(double tol) const;
  /// IsNull(50 * DBL_EPSILON), with the squared bound 1.232595164407831e-28.
  int IsNull() const;
  /// |unit(this) x unit(w)| < relative tolerance (the scalar cross product). A null vector normalises to (0, 0), so
  /// it is colinear with everything (the normalisation reports it).
  int IsColinear(const GVector2d& w) const;
  /// |unit(this) . unit(w)| < relative tolerance; a null vector is orthogonal to everything.
  int IsOrthogonal(const GVector2d& w) const;
  /// Two vectors shorter than the distance tolerance are equal; one short and one long are not; two longer vectors
  /// are equal when they lie within the distance tolerance of each other and are colinear by the relative tolerance.
  int IsEqual(const GVector2d& w) const;
} GVector2d;

/// A direction of the plane: unit length within 50 * DBL_EPSILON, or the null unit vector (0, 0) that a too short
/// input normalises to, like its 3D counterpart.
typedef struct QUENRIL_API tagGUnitVector2d {
  double m_x;  ///< X component.
  double m_y;  ///< Y component.

  ///@{
  /// As GVector2d's, message included ("GVector2d: index is out of range").
  double& operator[](unsigned int i);
  double operator[](unsigned int i) const;
  ///@}

  /// The two fields as a free vector.
  operator GVector2d() const;

  ///@{
  /// Mapped, then normalised: u x M; u x m_matrix (scale and translation are not applied; a sheared transformation is
  /// reported first, "GUnitVector2d: transformation has Shear", and still applied).
  GUnitVector2d& operator*=(const GMatrix2d& m);
  GUnitVector2d& operator*=(const GTransf2d& t);
  ///@}
  ///@{
  /// normalise(u + v) and normalise(u - v).
  GUnitVector2d& operator+=(const GVector2d& v);
  GUnitVector2d& operator-=(const GVector2d& v);
  ///@}
} GUnitVector2d;

///@{
/// Mappings by a 4x4 homogeneous matrix m[0..15]. Column reading (m * p): w = x*m3 + y*m7 + z*m11 + m15 and
/// x' = (x*m0 + y*m4 + z*m8 + m12) / w, ...; row reading (p * m): w = x*m12 + y*m13 + z*m14 + m15 and
/// x' = (x*m0 + y*m1 + z*m2 + m3) / w, ... Vectors take no translation terms but are divided by w all the same.
/// A |w| below DBL_EPSILON is reported ("GPosition: in multiplying G4x4, trying to divide by 0.0", "GVector:
/// multiplying by G4x4, trying to divide by 0.0") and the numerators are multiplied by 1e30 instead.
/// \sa MapPositions and MapVectors, their batch forms.
QUENRIL_API GPosition operator*(const G4x4& m, const GPosition& p);
QUENRIL_API GPosition operator*(const GPosition& p, const G4x4& m);
QUENRIL_API GVector operator*(const G4x4& m, const GVector& v);
QUENRIL_API GVector operator*(const GVector& v, const G4x4& m);
///@}

/// m_scaling * (v x m_matrix); the translation is not applied.
/// \sa MapVectors(const GVector*, unsigned long, const GTransf&, GVector*) for many.
QUENRIL_API GVector operator*(const GVector& v, const GTransf& t);

///@{
/// Batch mappings of positions (see the file's head): by t as p *= t, by m as p *= m, by m as p * m (the row
/// reading) and by m as m * p (the column reading). A 4x4 weight below DBL_EPSILON is reported for each position it
/// meets ("GPosition: in multiplying G4x4, trying to divide by 0.0").
/// \sa GPosition::operator*=(const GTransf&), GPosition::operator*=(const GMatrix&),
/// operator*(const GPosition&, const G4x4&), operator*(const G4x4&, const GPosition&), MapPositionsByInverse
QUENRIL_API void MapPositions(const GPosition* points, unsigned long count, const GTransf& t, GPosition* out);
QUENRIL_API void MapPositions(const GPosition* points, unsigned long count, const GMatrix& m, GPosition* out);
QUENRIL_API void MapPositions(const GPosition* points, unsigned long count, const G4x4& m, GPosition* out);
QUENRIL_API void MapPositions(const G4x4& m, const GPosition* points, unsigned long count, GPosition* out);
///@}
///@{
/// Batch mappings of vectors (see the file's head): by t as v * t, by m as v *= m, by m as v * m (the row reading)
/// and by m as m * v (the column reading). A 4x4 weight below DBL_EPSILON is reported for each vector it meets
/// ("GVector: multiplying by G4x4, trying to divide by 0.0").
/// \sa operator*(const GVector&, const GTransf&), GVector::operator*=(const GMatrix&),
/// operator*(const GVector&, const G4x4&), operator*(const G4x4&, const GVector&), MapVectorsByInverse
QUENRIL_API void MapVectors(const GVector* vectors, unsigned long count, const GTransf& t, GVector* out);
QUENRIL_API void MapVectors(const GVector* vectors, unsigned long count, const GMatrix& m, GVector* out);
QUENRIL_API void MapVectors(const GVector* vectors, unsigned long count, const G4x4& m, GVector* out);
QUENRIL_API void MapVectors(const G4x4& m, const GVector* vectors, unsigned long count, GVector* out);
///@}

/// Division by d. If |d| < DBL_EPSILON, reports "GVector: trying to divide by 0.0" and gives +1e30 for every
/// component that is > 0 and -1e30 for every other (zero included), whatever the dividend's length.
QUENRIL_API GVector operator/(const GVector& v, double d);

/// Each coordinate is (b - a) * t + a; t is not limited to [0, 1].
QUENRIL_API GPosition Interpolate(double t, const GPosition& a, const GPosition& b);

/// The unsigned angle between a and b in [0, pi]; 0 if either is null by GVector::IsNull().
QUENRIL_API double GiveAngle(const GVector& a, const GVector& b);

/// The normalisation rule. q = x^2 + y^2 + z^2 inside [1 - 50 eps, 1 + 50 eps] (bounds included) returns the input
/// unchanged, bit for bit; a length <= 50 eps reports "GUnitVector: tried to create a NULL unit vector" and gives
/// (0, 0, 0); any other input is multiplied by the reciprocal of its length. Finite components too large for the
/// squared length to be a double (beyond about 1e154) are first scaled by a power of two, so that they still give a
/// unit vector rather than (0, 0, 0) without a message.
QUENRIL_API GUnitVector BuildUnitVector(double x, double y, double z);
/// The same with the caller's null length: a length <= tol (and a zero length, whatever tol is) writes 2 to *status and
/// gives (0, 0, 0) with the message; an input inside the unit window is returned unchanged whatever tol is. *status is
/// 0 otherwise.
QUENRIL_API GUnitVector BuildUnitVector(double x, double y, double z, double tol, long* status);
/// The direction from a to b.
QUENRIL_API GUnitVector BuildUnitVector(const GPosition& a, const GPosition& b);

/// A unit vector perpendicular to u: the axis of u's smallest component (the lower index on ties) minus its
/// projection on u, normalised. (0, 0, 1) gives (1, 0, 0).
QUENRIL_API GUnitVector GetPerpVector(const GUnitVector& u);

///@{
/// Mapped, then normalised: row product u x M, column product M x u, u x m_matrix (scale and translation not
/// applied; "GUnitVector: multiplying by trans, trans has Shear" is reported first for a sheared transformation),
/// and the 4x4 readings of GVector. \sa MapUnitVectors, their batch forms.
QUENRIL_API GUnitVector operator*(const GUnitVector& u, const GMatrix& m);
QUENRIL_API GUnitVector operator*(const GMatrix& m, const GUnitVector& u);
QUENRIL_API GUnitVector operator*(const GUnitVector& u, const GTransf& t);
QUENRIL_API GUnitVector operator*(const GUnitVector& u, const G4x4& m);
QUENRIL_API GUnitVector operator*(const G4x4& m, const GUnitVector& u);
///@}

///@{
/// Batch mappings of unit vectors (see the file's head), each mapped and then normalised as the single mapping does
/// it: by m as u * m, by m as m * u, by t as u * t, by m as u * m (the 4x4 row reading) and by m as m * u (the column
/// reading). The normalisation's "GUnitVector: tried to create a NULL unit vector" and a 4x4 weight below
/// DBL_EPSILON ("GVector: multiplying by G4x4, trying to divide by 0.0") are reported for each unit vector they meet;
/// a sheared t ("GUnitVector: multiplying by trans, trans has Shear") once a batch, before any of those.
/// \sa operator*(const GUnitVector&, const GMatrix&), operator*(const GMatrix&, const GUnitVector&),
/// operator*(const GUnitVector&, const GTransf&), operator*(const GUnitVector&, const G4x4&),
/// operator*(const G4x4&, const GUnitVector&), MapUnitVectorsByInverse
QUENRIL_API void MapUnitVectors(const GUnitVector* units, unsigned long count, const GMatrix& m, GUnitVector* out);
QUENRIL_API void MapUnitVectors(const GMatrix& m, const GUnitVector* units, unsigned long count, GUnitVector* out);
QUENRIL_API void MapUnitVectors(const GUnitVector* units, unsigned long count, const GTransf& t, GUnitVector* out);
QUENRIL_API void MapUnitVectors(const GUnitVector* units, unsigned long count, const G4x4& m, GUnitVector* out);
QUENRIL_API void MapUnitVectors(const G4x4& m, const GUnitVector* units, unsigned long count, GUnitVector* out);
///@}

/// Turns b perpendicular to a in the plane of a and b, keeping the length of b. If b is parallel to a, the new
/// direction is GetPerpVector(unit(a)).
QUENRIL_API void ModifyOrthoVector(const GVector& a, GVector& b);
/// Turns u perpendicular to a, as a unit vector, with the same fallback.
QUENRIL_API void ModifyOrthoVector(const GVector& a, GUnitVector& u);

///@{
/// A 2D position is mapped by a 4x4 matrix as the 3D position (x, y, 0), without the z terms: column reading
/// (m * p) w = x*m3 + y*m7 + m15, x' = (x*m0 + y*m4 + m12) / w, y' = (x*m1 + y*m5 + m13) / w; row reading (p * m)
/// w = x*m12 + y*m13 + m15, x' = (x*m0 + y*m1 + m3) / w, y' = (x*m4 + y*m5 + m7) / w. A |w| below DBL_EPSILON is
/// reported ("GPosition2d: in multiplying G4x4, trying to divide by 0.0") and the numerators are multiplied by 1e30.
QUENRIL_API GPosition2d operator*(const G4x4& m, const GPosition2d& p);
QUENRIL_API GPosition2d operator*(const GPosition2d& p, const G4x4& m);
///@}
///@{
/// The row product p x M = (x*M0 + y*M2, x*M1 + y*M3) and the column product M x p = (M0*x + M1*y, M2*x + M3*y).
/// \sa MapPositions, their batch forms.
QUENRIL_API GPosition2d operator*(const GPosition2d& p, const GMatrix2d& m);
QUENRIL_API GPosition2d operator*(const GMatrix2d& m, const GPosition2d& p);
///@}
/// m_scaling * (p x m_matrix) + m_translation; the flags are not consulted.
/// \sa MapPositions(const GPosition2d*, unsigned long, const GTransf2d&, GPosition2d*) for many.
QUENRIL_API GPosition2d operator*(const GPosition2d& p, const GTransf2d& t);
///@{
/// Batch mappings of positions of the plane (see the file's head): by t as p * t, by m as p * m and by m as m * p.
/// \sa operator*(const GPosition2d&, const GTransf2d&), operator*(const GPosition2d&, const GMatrix2d&),
/// operator*(const GMatrix2d&, const GPosition2d&)
QUENRIL_API void MapPositions(const GPosition2d* points, unsigned long count, const GTransf2d& t, GPosition2d* out);
QUENRIL_API void MapPositions(const GPosition2d* points, unsigned long count, const GMatrix2d& m, GPosition2d* out);
QUENRIL_API void MapPositions(const GMatrix2d& m, const GPosition2d* points, unsigned long count, GPosition2d* out);
///@}
///@{
/// The position moved by v or by -v.
QUENRIL_API GPosition2d operator+(const GPosition2d& p, const GVector2d& v);
QUENRIL_API GPosition2d operator+(const GVector2d& v, const GPosition2d& p);
QUENRIL_API GPosition2d operator-(const GPosition2d& p, const GVector2d& v);
///@}
/// The Euclidean distance between a and b.
QUENRIL_API double GDistance(const GPosition2d& a, const GPosition2d& b);
/// Each coordinate is (b - a) * t + a; t is not limited to [0, 1].
QUENRIL_API GPosition2d Interpolate(double t, const GPosition2d& a, const GPosition2d& b);

///@{
/// The dot product a.y*b.y + a.x*b.x; a position counts as the vector from the origin.
QUENRIL_API double operator%(const GVector2d& a, const GVector2d& b);
QUENRIL_API double operator%(const GPosition2d& a, const GVector2d& b);
QUENRIL_API double operator%(const GVector2d& a, const GPosition2d& b);
///@}
/// The scalar cross product a.x*b.y - a.y*b.x: positive when b lies counter-clockwise of a.
QUENRIL_API double operator*(const GVector2d& a, const GVector2d& b);
/// Division by d. If |d| < DBL_EPSILON, reports "GVector2d: trying to divide by 0.0" and gives +1e30 for every
/// component that is > 0 and -1e30 for every other (zero included), whatever the dividend's length.
QUENRIL_API GVector2d operator/(const GVector2d& v, double d);
///@{
/// The row product v x M and the column product M x v.
QUENRIL_API GVector2d operator*(const GVector2d& v, const GMatrix2d& m);
QUENRIL_API GVector2d operator*(const GMatrix2d& m, const GVector2d& v);
///@}
/// m_scaling * (v x m_matrix); the translation is not applied.
QUENRIL_API GVector2d operator*(const GVector2d& v, const GTransf2d& t);
/// The signed angle from a to b in (-pi, pi], counter-clockwise positive: atan2(a x b, a . b). Opposite vectors give
/// pi, whichever the sign of the zero cross product; 0 if either vector is null by GVector2d::IsNull().
QUENRIL_API double GiveAngle(const GVector2d& a, const GVector2d& b);

/// The normalisation rule of the plane. q = x^2 + y^2 inside [1 - 50 eps, 1 + 50 eps] (bounds included) returns the
/// input unchanged, bit for bit; a length <= 50 eps reports "GUnitVector2d: tried to create a NULL unit vector" and
/// gives (0, 0); any other input is multiplied by the reciprocal of its length. As in 3D, finite components too large
/// for the squared length to be a double are first scaled by a power of two, so that they still give a unit vector.
QUENRIL_API GUnitVector2d BuildUnitVector2d(double x, double y);
/// The same with the caller's null length and a status, and two differences: the window is narrower, [1 - eps,
/// 1 + eps], and the null test is strict, so a length equal to tol is normalised (where the 3D form counts it as
/// null). A length below tol, and a zero length whatever tol is, writes 2 to *status and gives (0, 0) with the
/// message. *status is 0 otherwise.
QUENRIL_API GUnitVector2d BuildUnitVector2d(double x, double y, double tol, long* status);
/// The direction from a to b.
QUENRIL_API GUnitVector2d BuildUnitVector2d(const GPosition2d& a, const GPosition2d& b);
/// normalise(-u.y, u.x): u turned a quarter turn counter-clockwise.
QUENRIL_API GUnitVector2d GetPerpVector2d(const GUnitVector2d& u);
///@{
/// Mapped, then normalised: the row product u x M, the column product M x u, and u x m_matrix (scale and
/// translation not applied; "GUnitVector2d: transformation has Shear" is reported first for a sheared
/// transformation).
QUENRIL_API GUnitVector2d operator*(const GUnitVector2d& u, const GMatrix2d& m);
QUENRIL_API GUnitVector2d operator*(const GMatrix2d& m, const GUnitVector2d& u);
QUENRIL_API GUnitVector2d operator*(const GUnitVector2d& u, const GTransf2d& t);
///@}

#endif
