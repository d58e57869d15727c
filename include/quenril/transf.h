/// \file
/// Transformations of 3D space and of the plane, and general 4x4 homogeneous matrices.
#ifndef QUENRIL_TRANSF_H
#define QUENRIL_TRANSF_H

#include "quenril/api.h"
#include "quenril/matrix.h"
#include "quenril/vector.h"

/// A position p maps to m_scaling * (p x m_matrix) + m_translation. The flags (0 or 1) summarise what the matrix
/// does; they are written by the builders, by composition and by the conversions only.
///
/// The identity is (I, 0, 1) with m_hasReflection 0; the null transformation has every field 0 and is the result of a
/// failed conversion. No operation enforces validity (an orthonormal matrix, a scale factor of at least the distance
/// tolerance, no shear).
typedef struct QUENRIL_API tagGTransf {
  GMatrix m_matrix;               ///< The linear part, applied to row vectors from the right.
  GVector m_translation;          ///< Added after the matrix and the scale factor.
  double m_scaling;               ///< The uniform scale factor.
  unsigned char m_hasRotation;    ///< 1 if the matrix rotates.
  unsigned char m_hasReflection;  ///< 1 if the matrix mirrors (a negative determinant).
  unsigned char m_hasShear;       ///< 1 if the matrix is not orthogonal.

  /// this = this * b: this first, then b.
  GTransf& operator*=(const GTransf& b);
  /// The transpose, the reciprocal scale factor and the translation that undoes this one. The flags are copied.
  /// \warning Assumes an orthonormal matrix: the inverse of any other matrix is not its transpose, and the result
  /// then undoes nothing.
  /// \note A |m_scaling| below DBL_EPSILON reports "GTransf: m_scaling is 0.0" and uses 1e30 as the reciprocal.
  GTransf Inverse() const;

  /// Scale factors within the relative tolerance (bound included), the same m_hasReflection, translations equal by
  /// GVector::IsEqual and matrices by GMatrix::IsEqual; m_hasRotation and m_hasShear are not compared.
  int IsEqual(const GTransf& other) const;
  /// IsEqual with the identity transformation.
  int IsIdentity() const;
  /// IsEqual with the null transformation.
  int IsNull() const;
  /// |m_scaling| >= DBL_EPSILON and an orthonormal matrix (GMatrix::IsEuclidean).
  int IsInvertible() const;

  /// ConvertG4x4ToGTransf(g, *this); a matrix that does not decompose gives the null transformation.
  GTransf& operator=(const G4x4& g);

  /// The x-y part: the upper left 2x2 of the matrix, (t.x, t.y) (t.z is dropped without a test), m_scaling and
  /// m_hasShear copied. m_hasRotation is set when |GiveRotAngle| of the result exceeds the relative tolerance (strict),
  /// m_hasReflection when its determinant is not positive (a singular matrix counts as mirroring). Matrix elements
  /// that couple z with x or y beyond the distance tolerance (strict) are reported, "z coordinate of row 0 or row 1 >
  /// distanceTolerance", "row 2 coordinates > distanceTolerance" and "third coordinate in row 2 not 1.0", and the
  /// result is built all the same.
  GTransf2d Convert2d() const;
  /// Overwrites this transformation with t lifted to 3D: matrix rows (M0, M1, 0), (M2, M3, 0), (0, 0, 1), translation
  /// (t.x, t.y, 0), the scale factor and all three flags copied.
  void Convert3d(const GTransf2d& t);
} GTransf;

/// Composition: a first, then b. The matrix is a.m_matrix * b.m_matrix, the translation b's scale times (a's
/// translation x b's matrix) plus b's translation, the scale the product. m_hasReflection is the exclusive or and
/// m_hasShear the or of the operands'. m_hasRotation is set when exactly one operand rotates; when both do, it is
/// set when one of the result's rotation angles (GetRotAngles) exceeds the relative tolerance in magnitude.
/// \warning The opposite order of G4x4's product: for GTransf, a * b applies a first; for G4x4, b acts first.
QUENRIL_API GTransf operator*(const GTransf& a, const GTransf& b);

/// Builders. None checks its arguments. Each flag argument is stored as its low 8 bits.
QUENRIL_API GTransf BuildTransf(const GMatrix& matrix, const GVector& translation, double scaling, int hasRotation,
                                int hasReflection, int hasShear);
///@{
/// Scaling about the origin or about p; 0 and negative factors are accepted. No flag is set.
QUENRIL_API GTransf ScaleTransf(double s);
QUENRIL_API GTransf ScaleTransf(double s, const GPosition& p);
///@}
/// The translation by v; no flag is set.
QUENRIL_API GTransf TranslateTransf(const GVector& v);
///@{
/// Rotations (radians, counter-clockwise seen from the axis' tip) about an axis through the origin or through p;
/// m_hasRotation is set even for the angle 0.
QUENRIL_API GTransf RotateTransf(double angle, const GUnitVector& axis);
QUENRIL_API GTransf RotateTransf(double angle, const GUnitVector& axis, const GPosition& p);
QUENRIL_API GTransf RotateTransf(double cosine, double sine, const GUnitVector& axis);
QUENRIL_API GTransf RotateTransf(double cosine, double sine, const GUnitVector& axis, const GPosition& p);
///@}
///@{
/// Mirror in the plane with that normal through the origin or through p; m_hasReflection is set.
QUENRIL_API GTransf ReflectTransf(const GUnitVector& normal);
QUENRIL_API GTransf ReflectTransf(const GUnitVector& normal, const GPosition& p);
///@}

/// Decomposes the matrix into rotations about the fixed X, Y and Z axes applied in that order (the scale factor and
/// the flags are ignored), choosing of the two equivalent angle triples the one with the smaller sum of magnitudes;
/// position receives the translation. Always returns 0.
QUENRIL_API long GetRotAngles(const GTransf& t, double* angleX, double* angleY, double* angleZ, GPosition& position);

///@{
/// Mappings by t.Inverse(): a position with its translation, a vector without, a unit vector by the matrix alone
/// (reporting a sheared t, whose inverse keeps the flag). \sa MapPositionsByInverse, MapVectorsByInverse and
/// MapUnitVectorsByInverse, their batch forms.
QUENRIL_API GPosition operator^(const GPosition& p, const GTransf& t);
QUENRIL_API GVector operator^(const GVector& v, const GTransf& t);
QUENRIL_API GUnitVector operator^(const GUnitVector& u, const GTransf& t);
///@}

///@{
/// Batch mappings by the inverse of t (the batch mappings of vector.h): positions as p ^ t, vectors as v ^ t, unit
/// vectors as u ^ t. The inverse is formed once a batch, so its vanishing scale factor ("GTransf: m_scaling is 0.0")
/// is reported once, and a sheared t ("GUnitVector: multiplying by trans, trans has Shear") once after it; the
/// normalisation's message for each unit vector it meets. A count of 0 forms no inverse and reports nothing.
/// \sa operator^(const GPosition&, const GTransf&), operator^(const GVector&, const GTransf&),
/// operator^(const GUnitVector&, const GTransf&)
QUENRIL_API void MapPositionsByInverse(const GPosition* points, unsigned long count, const GTransf& t, GPosition* out);
QUENRIL_API void MapVectorsByInverse(const GVector* vectors, unsigned long count, const GTransf& t, GVector* out);
QUENRIL_API void MapUnitVectorsByInverse(const GUnitVector* units, unsigned long count, const GTransf& t,
                                         GUnitVector* out);
///@}

/// The local-to-world transformation of a right-handed frame: rows xAxis (as given), y' (yAxis made orthogonal to
/// xAxis and normalised) and xAxis x y', translation origin. Nothing is tested: parallel axes give zero rows 1 and 2
/// after the normalisation's message.
QUENRIL_API GTransf CoordinateTransf(const GPosition& origin, const GUnitVector& xAxis, const GUnitVector& yAxis);
/// A frame chosen from its z axis: the identity frame for +z, otherwise one whose x axis is GetPerpVector(z).
QUENRIL_API GTransf CoordinateTransf(const GPosition& origin, const GUnitVector& zAxis);
/// Carries each position with coordinates (a, b, c) in the old frame to the position with the same coordinates in
/// the new frame. Axes that are not unit vectors within 2 * relative tolerance ("Not a unit vector.") or not
/// orthogonal ("Vectors are not orthogonal") give *status 2 and leave result untouched.
QUENRIL_API void OldToNewTransf(const GPosition& oldOrigin, const GUnitVector& oldXAxis, const GUnitVector& oldYAxis,
                                const GPosition& newOrigin, const GUnitVector& newXAxis, const GUnitVector& newYAxis,
                                GTransf& result, long* status);
/// The unit normal of the mirror plane of t's matrix (I - 2 n n^T), its first non-negligible component positive, and
/// t's translation. Returns 2, writing only the translation, when the matrix mirrors nothing (the identity within
/// the relative tolerance on its diagonal); otherwise 0.
QUENRIL_API long GetMirrorPlaneNormal(const GTransf& t, GUnitVector& normal, GVector& translation);
/// out = in with its matrix brought back to orthonormal by MakeOrthogonalIt; *healed says whether that succeeded
/// (otherwise out is a copy of in). *status is always 0 on return.
QUENRIL_API void GTransfHealer(const GTransf& in, GTransf& out, int* healed, long* status);

/// m_matrix[0..15]: the linear part in 0-2, 4-6, 8-10, the translation in 12-14, the projective terms in 3, 7, 11
/// and the homogeneous weight in 15. Stored row by row, it is the matrix acting on the row vector (x, y, z, 1) from
/// the right; column by column, the matrix acting on the column vector (x, y, z, 1). Any sixteen numbers are allowed;
/// an affine matrix has m[3] = m[7] = m[11] = 0 and m[15] = 1.
typedef struct QUENRIL_API tagG4x4 {
  double m_matrix[16];  ///< Linear part 0-2, 4-6, 8-10; translation 12-14; projective terms 3, 7, 11; weight 15.

  /// m[4i + j] = m_scaling * M(i, j), m[12..14] = m_translation, m[15] = 1, projective terms 0: the matrix maps every
  /// position as t does. The flags are not carried over.
  G4x4& operator=(const GTransf& t);
  ///@{
  /// this = this * b (b acts first) and this = this * (t converted).
  G4x4& operator*=(const G4x4& b);
  G4x4& operator*=(const GTransf& t);
  ///@}

  /// Gauss-Jordan elimination with full pivoting. A pivot of magnitude below 1e-20 reports "Can't find inverse since
  /// the g4x4 is singular" and gives the identity.
  G4x4 Inverse() const;

  /// Both matrices divided by their own m[15], then elements 0-11 compared within the relative tolerance and 12-14
  /// within the distance tolerance (bounds included; element 15 is not compared). Two matrices whose m[15] are both
  /// 0 are compared as they stand; a weight of 0 and a non-zero weight are never equal.
  int IsEqual(const G4x4& other) const;
  ///@{
  /// One test under two names: |D * m[15]| > (relative tolerance)^3, D the determinant of the linear part. The
  /// projective terms and the translation do not enter.
  int IsInvertible() const;
  int IsValid() const;
  ///@}
  /// 1 when the linear part mirrors or is singular (its determinant is not positive); 0 when the first row
  /// (m[0], m[1], m[2]) is shorter than the relative tolerance.
  int HasReflection() const;
  /// 0 only when the matrix decomposes (ConvertG4x4ToGTransf) and every rotation angle is below the relative
  /// tolerance in magnitude; a matrix that does not decompose counts as rotating.
  int HasRotation() const;
} G4x4;

///@{
/// The matrix product, b acting first: a * b maps p as a * (b * p). For transformations, (T1 * T2) converted is
/// (T2 converted) * (T1 converted).
/// \warning The opposite order of GTransf's composition, in which a * b applies a first.
QUENRIL_API G4x4 operator*(const G4x4& a, const G4x4& b);
QUENRIL_API G4x4 operator*(const G4x4& a, const GTransf& t);
QUENRIL_API G4x4 operator*(const GTransf& t, const G4x4& b);
///@}

/// m[k] = values[k] for k = 0..15.
QUENRIL_API G4x4 Build4x4(const double* values);

///@{
/// Builders. Each writes 0 to *status first. Only the rotations given by cosine and sine (the form with an angle and
/// a position among them) and Coordinate4x4 can fail: they then write 2 to *status, report their message and leave
/// result untouched.
///
/// Scaling about the origin or about p, uniform or per axis; any factors, 0 and negative ones included.
QUENRIL_API void Scale4x4(double s, G4x4& result, long* status);
QUENRIL_API void Scale4x4(double s, const GPosition& p, G4x4& result, long* status);
QUENRIL_API void Scale4x4(double sx, double sy, double sz, G4x4& result, long* status);
QUENRIL_API void Scale4x4(double sx, double sy, double sz, const GPosition& p, G4x4& result, long* status);
///@}
/// TranslateTransf converted.
QUENRIL_API void Translate4x4(const GVector& v, G4x4& result, long* status);
///@{
/// RotateTransf converted. The forms with cosine and sine fail when |cosine^2 + sine^2 - 1| exceeds the relative
/// tolerance ("u4x4: rotation cosine and sine invalid" and a line feed); the form with an angle and a position is the
/// form with its cosine, its sine and the position.
QUENRIL_API void Rotate4x4(double angle, const GUnitVector& axis, G4x4& result, long* status);
QUENRIL_API void Rotate4x4(double angle, const GUnitVector& axis, const GPosition& p, G4x4& result, long* status);
QUENRIL_API void Rotate4x4(double cosine, double sine, const GUnitVector& axis, G4x4& result, long* status);
QUENRIL_API void Rotate4x4(double cosine, double sine, const GUnitVector& axis, const GPosition& p, G4x4& result,
                           long* status);
///@}
///@{
/// ReflectTransf converted.
QUENRIL_API void Reflect4x4(const GUnitVector& normal, G4x4& result, long* status);
QUENRIL_API void Reflect4x4(const GUnitVector& normal, const GPosition& p, G4x4& result, long* status);
///@}
/// CoordinateTransf converted. Axes colinear by GUnitVector::IsColinear (a null y axis among them) fail with "u4x4:
/// new axis vectors are collinear" and a line feed.
QUENRIL_API void Coordinate4x4(const GPosition& origin, const GUnitVector& xAxis, const GUnitVector& yAxis,
                               G4x4& result, long* status);

/// destination = source.Inverse(); source is not modified and may be destination. *status is 0, or 2 for a singular
/// source, whose destination is the identity.
QUENRIL_API void Inverse(G4x4& source, G4x4& destination, long* status);

/// Splits an affine matrix whose linear part is a uniform scale times an orthonormal matrix into a GTransf: the
/// homogeneous weight divided out, the column lengths equal within 10 * relative tolerance (their mean becomes
/// m_scaling, the columns divided by their own lengths m_matrix), a matrix that is not quite orthonormal repaired by
/// MakeOrthogonal and, for a determinant off by less than 1e-8, by MakeOrthogonalIt. The flags follow from the
/// determinant's sign and the rotation angles; m_hasShear is 0. Returns 0, or 2 for a matrix of any other kind: a
/// weight below the relative tolerance, a projective term beyond it, column lengths more than ten times it apart, a
/// determinant whose magnitude stays off 1 by more than it, a NaN. Nothing is reported. A failure before the column
/// lengths are accepted leaves t untouched; a later one leaves t with its matrix, translation and scale factor written
/// and its flags as they were.
QUENRIL_API long ConvertG4x4ToGTransf(const G4x4& g, GTransf& t);
/// GetRotAngles of the decomposed matrix; g is not modified. Returns 2, with the three angles 0, when g does not
/// decompose; otherwise 0.
QUENRIL_API long GetRotationAngles(G4x4& g, double* angleX, double* angleY, double* angleZ);

/// The plane's counterpart of GTransf: a position p maps to m_scaling * (p x m_matrix) + m_translation, and the
/// flags are written by the builders, by composition and by the conversions only.
///
/// The identity is (I, 0, 1) with all flags 0, the null transformation has every field 0. No operation enforces
/// validity.
typedef struct QUENRIL_API tagGTransf2d {
  GMatrix2d m_matrix;             ///< The linear part, applied to row vectors from the right.
  GVector2d m_translation;        ///< Added after the matrix and the scale factor.
  double m_scaling;               ///< The uniform scale factor.
  unsigned char m_hasRotation;    ///< 1 if the matrix rotates.
  unsigned char m_hasReflection;  ///< 1 if the matrix mirrors (a negative determinant).
  unsigned char m_hasShear;       ///< 1 if the matrix is not orthogonal.

  /// this = this * b: this first, then b.
  GTransf2d& operator*=(const GTransf2d& b);
  /// Assumes an orthonormal matrix: the transpose, the reciprocal scale factor and the translation that undoes
  /// this one. A |m_scaling| below DBL_EPSILON reports "GTransf: m_scaling is 0.0" and uses 1e30 as the reciprocal.
  /// The flags are copied.
  GTransf2d Inverse() const;

  /// Scale factors closer than the relative tolerance (strict, where the 3D form includes the bound), the same
  /// m_hasReflection, translations equal by GVector2d::IsEqual and matrices by GMatrix2d::IsEqual; m_hasRotation and
  /// m_hasShear are not compared.
  int IsEqual(const GTransf2d& other) const;
  /// IsEqual with the identity transformation.
  int IsIdentity() const;
  /// IsEqual with the null transformation.
  int IsNull() const;
  /// |m_scaling| >= DBL_EPSILON and an orthonormal matrix (GMatrix2d::IsEuclidean).
  int IsInvertible() const;
} GTransf2d;

/// Composition: a first, then b. The matrix is a.m_matrix * b.m_matrix, the translation (a's translation x b's
/// matrix) times b's scale plus b's translation, the scale the product. m_hasReflection is the exclusive or and
/// m_hasShear the or of the operands'. m_hasRotation is set when exactly one operand rotates; when both do, it is
/// set when |GiveRotAngle| of the result exceeds the relative tolerance (strict).
QUENRIL_API GTransf2d operator*(const GTransf2d& a, const GTransf2d& b);

/// Builders. None checks its arguments. Each flag argument is stored as its low 8 bits.
QUENRIL_API GTransf2d BuildTransf2d(const GMatrix2d& matrix, const GVector2d& translation, double scaling,
                                    int hasRotation, int hasReflection, int hasShear);
///@{
/// Scaling about the origin or about p; 0 and negative factors are accepted. No flag is set.
QUENRIL_API GTransf2d ScaleTransf2d(double s);
QUENRIL_API GTransf2d ScaleTransf2d(double s, const GPosition2d& p);
///@}
/// The translation by v; no flag is set.
QUENRIL_API GTransf2d TranslateTransf2d(const GVector2d& v);
///@{
/// Rotations (radians, counter-clockwise) about the origin or about p, by Rotation2d, which normalises a given cosine
/// and sine; m_hasRotation is set even for the angle 0.
QUENRIL_API GTransf2d RotateTransf2d(double angle);
QUENRIL_API GTransf2d RotateTransf2d(double angle, const GPosition2d& p);
QUENRIL_API GTransf2d RotateTransf2d(double cosine, double sine);
QUENRIL_API GTransf2d RotateTransf2d(double cosine, double sine, const GPosition2d& p);
///@}
///@{
/// Mirror in the line along u (Reflection2d: u is the line's direction, not its normal) through the origin or
/// through p; m_hasReflection is set.
QUENRIL_API GTransf2d ReflectTransf2d(const GUnitVector2d& u);
QUENRIL_API GTransf2d ReflectTransf2d(const GUnitVector2d& u, const GPosition2d& p);
///@}
/// The local-to-world transformation of a frame: rows xAxis (as given) and y' (yAxis made orthogonal to xAxis and
/// normalised), translation origin. The handedness follows the given y axis: x x y' > 0 (strict) rotates, anything
/// else mirrors, parallel axes included (their y' is the null unit vector, after the normalisation's message).
QUENRIL_API GTransf2d CoordinateTransf2d(const GPosition2d& origin, const GUnitVector2d& xAxis,
                                         const GUnitVector2d& yAxis);
/// The rotation angle of the matrix in [0, 2 pi): a = atan2(M01, M00), 0 when |a| is below the relative tolerance
/// (strict), a + 2 pi when a is negative. The scale factor and the flags are not read; *status is never written.
QUENRIL_API double GiveRotAngle(const GTransf2d& t, long* status);

/// Splits a 4x4 matrix that acts in the plane as a uniform scale times an orthonormal 2x2 matrix plus a translation:
/// the homogeneous weight divided out, the lengths L0 and L1 of the first two columns' x-y-z parts equal within
/// 10 * relative tolerance (their mean becomes m_scaling, the columns divided by their own lengths m_matrix), a
/// matrix that is not quite orthonormal repaired by one MakeOrthogonal step, translation (m12, m13). The flags follow
/// from the determinant's sign and GiveRotAngle; m_hasShear is 0. Elements 2, 6, 10 and 14 are never read. Returns 0,
/// or 2 for a matrix of any other kind: a weight below the relative tolerance, a projective term beyond it, L0 below
/// it, lengths more than ten times it apart, a determinant whose magnitude is off 1 by more than it, a NaN. Nothing is
/// reported. A failure before the lengths are accepted leaves t untouched; a later one leaves t with its matrix,
/// translation and scale factor written and its flags as they were.
QUENRIL_API long ConvertG4x4ToGTransf2d(const G4x4& g, GTransf2d& t);

///@{
/// Mappings by the inverse: a position and a vector by t.Inverse() (its zero-scale message included), with and
/// without the translation; a unit vector by the transpose of m_matrix alone, normalised, without forming the
/// inverse (a sheared t is reported first, "GUnitVector2d: transformation has Shear").
QUENRIL_API GPosition2d operator^(const GPosition2d& p, const GTransf2d& t);
QUENRIL_API GVector2d operator^(const GVector2d& v, const GTransf2d& t);
QUENRIL_API GUnitVector2d operator^(const GUnitVector2d& u, const GTransf2d& t);
///@}

#endif
