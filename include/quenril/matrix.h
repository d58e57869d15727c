/// \file
/// 3x3 and 2x2 matrices, stored row by row. Row i is the image of the i-th coordinate axis.
#ifndef QUENRIL_MATRIX_H
#define QUENRIL_MATRIX_H

#include "quenril/api.h"
#include "quenril/vector.h"

/// Element (i, j) is m_matrix[3 * i + j]. Any nine numbers are allowed. A matrix is orthogonal here when its rows
/// are unit vectors and pairwise perpendicular within the relative tolerance (a rotation or a reflection).
typedef struct QUENRIL_API tagGMatrix {
  double m_matrix[9];  ///< The nine elements row by row: element (i, j) is m_matrix[3 * i + j].

  /// Row i.
  /// \note Every index of 3 or more first reports "GMatrix: index out of range" and gives the last row.
  GVector operator[](unsigned int i) const;
  /// this = this * b.
  /// \sa operator*(const GMatrix&, const GMatrix&)
  GMatrix& operator*=(const GMatrix& b);
  /// The transpose: element (i, j) becomes element (j, i).
  GMatrix Transpose() const;

  /// 1 if every element differs from b's by at most the relative tolerance.
  int IsEqual(const GMatrix& b) const;
  /// IsEqual with the identity matrix.
  int IsIdentity() const;
  /// IsEqual with the zero matrix.
  int IsNull() const;
  /// Orthonormal rows: |1 - |row|^2| <= 2 * relative tolerance for each row and |row_i . row_j| <= relative
  /// tolerance for each pair. A reflection passes as well as a rotation.
  int IsEuclidean() const;
} GMatrix;

/// The product a * b: element (i, j) is a(i,0)*b(0,j) + a(i,1)*b(1,j) + a(i,2)*b(2,j), summed in this order.
/// \sa GMatrix::operator*=
QUENRIL_API GMatrix operator*(const GMatrix& a, const GMatrix& b);

///@{
/// The rows a, b, c if asColumns is 0, else the columns a, b, c; the vectors are used unchanged.
QUENRIL_API GMatrix BuildMatrix(const GUnitVector& a, const GUnitVector& b, const GUnitVector& c, int asColumns);
QUENRIL_API GMatrix BuildMatrix(const GVector& a, const GVector& b, const GVector& c, int asColumns);
///@}

/// The determinant, in a fixed order of operations.
QUENRIL_API double GetDeterminant(const GMatrix& m);

/// How far m is from orthogonal: *lengthDeviation gets the largest |1 - |row|^2| and *dotProduct the largest
/// |row_i . row_j|, both magnitudes, so that either is a bound of the drift. Both are always written; nothing is
/// reported.
QUENRIL_API void CheckOrthogonal(const GMatrix& m, double* lengthDeviation, double* dotProduct);

/// One step of the polar iteration towards the nearest orthogonal matrix, out = m (3 I - m^T m) / 2; a matrix that
/// is orthogonal within 1e-14 is copied. *status is always 0.
QUENRIL_API void MakeOrthogonal(const GMatrix& in, GMatrix& out, long* status);
/// Repeats the step until no element changes by more than 1e-14, at most 6 times; once it has settled, *status is 0.
/// \note If it has not settled after 6 steps, out is a copy of in and *status is 2 (nothing is reported).
QUENRIL_API void MakeOrthogonalIt(const GMatrix& in, GMatrix& out, long* status);

/// The rotation by angle (radians) about the axis, counter-clockwise seen from the axis' tip, for row vectors:
/// Rotation(cos(angle), sin(angle), axis).
QUENRIL_API GMatrix Rotation(double angle, const GUnitVector& axis);
/// The rotation with cosine c and sine s; neither c^2 + s^2 = 1 nor the axis' length is tested.
/// \note |c| or |s| above 1 is reported ("GMatrix: abs(cosine or sine of angle) > 1.0") and used all the same.
QUENRIL_API GMatrix Rotation(double c, double s, const GUnitVector& axis);
/// The reflection I - 2 n n^T at the plane through the origin with normal n; n is used unchanged.
QUENRIL_API GMatrix Reflection(const GUnitVector& n);

/// Element (i, j) is m_matrix[2 * i + j], so the rows are (M0, M1) and (M2, M3). Any four numbers are allowed.
typedef struct QUENRIL_API tagGMatrix2d {
  double m_matrix[4];  ///< The four elements row by row: element (i, j) is m_matrix[2 * i + j].

  /// Row i.
  /// \note Every index of 2 or more first reports "GMatrix2d: index out of range" and gives the second row.
  GVector2d operator[](unsigned int i) const;
  /// this = this * b.
  /// \sa operator*(const GMatrix2d&, const GMatrix2d&)
  GMatrix2d& operator*=(const GMatrix2d& b);
  /// (M0, M2, M1, M3).
  GMatrix2d Transpose() const;

  /// 1 if every element differs from b's by at most the relative tolerance (a NaN is within no tolerance).
  int IsEqual(const GMatrix2d& b) const;
  /// IsEqual with the identity matrix.
  int IsIdentity() const;
  /// IsEqual with the zero matrix.
  int IsNull() const;
  /// Orthonormal rows: |1 - |row|^2| <= 2 * relative tolerance for each row and |row0 . row1| <= relative tolerance.
  /// A reflection passes as well as a rotation.
  int IsEuclidean() const;
} GMatrix2d;

/// The product a * b: element (i, j) is a(i,0)*b(0,j) + a(i,1)*b(1,j).
/// \sa GMatrix2d::operator*=
QUENRIL_API GMatrix2d operator*(const GMatrix2d& a, const GMatrix2d& b);

///@{
/// The rows a, b if asColumns is 0, else the columns a, b; the vectors are used unchanged.
QUENRIL_API GMatrix2d BuildMatrix2d(const GUnitVector2d& a, const GUnitVector2d& b, int asColumns);
QUENRIL_API GMatrix2d BuildMatrix2d(const GVector2d& a, const GVector2d& b, int asColumns);
///@}

/// The determinant M3*M0 - M2*M1.
QUENRIL_API double GetDeterminant(const GMatrix2d& m);

/// One step of the polar iteration towards the nearest orthogonal matrix, out = m (3 I - m^T m) / 2; a matrix that
/// is orthogonal within 1e-14 is copied. There is no iterated form: a caller that wants convergence repeats the step.
/// *status is always 0.
QUENRIL_API void MakeOrthogonal(const GMatrix2d& in, GMatrix2d& out, long* status);

/// The rotation by angle (radians, counter-clockwise) for row vectors: Rotation2d(cos(angle), sin(angle)).
QUENRIL_API GMatrix2d Rotation2d(double angle);
/// The rotation with the rows unit(c, s) and unit(-s, c): unlike the 3D rotation, the cosine and sine are
/// normalised first, so (1, 0) maps to unit(c, s).
/// \note |c| or |s| above 1 is reported first ("GMatrix2d: abs(cosine or sine of angle) > 1.0"); c = s = 0 gives the
/// zero matrix after two null messages of the normalisation.
QUENRIL_API GMatrix2d Rotation2d(double c, double s);
/// The reflection I - 2 d d^T at the line through the origin along n, d = unit(-n.y, n.x): n maps to itself. (The
/// 3D Reflection takes the normal of its mirror plane instead.)
/// \note A null n gives the identity after the null message.
QUENRIL_API GMatrix2d Reflection2d(const GUnitVector2d& n);

#endif
