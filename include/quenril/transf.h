// Transformations of 3D space and of the plane, and general 4x4 homogeneous matrices.
#ifndef QUENRIL_TRANSF_H
#define QUENRIL_TRANSF_H

#include "quenril/api.h"
#include "quenril/matrix.h"
#include "quenril/vector.h"

// A position p maps to m_scaling * (p x m_matrix) + m_translation. The flags (0 or 1) summarise what the matrix
// does; they are written by the builders, by composition and by the conversions only.
//
// The identity is (I, 0, 1) with m_hasReflection 0; the null transformation has every field 0 and is the result of a
// failed conversion. No operation enforces validity (an orthonormal matrix, a scale factor of at least the distance
// tolerance, no shear).
typedef struct QUENRIL_API tagGTransf {
  GMatrix m_matrix;
  GVector m_translation;
  double m_scaling;
  unsigned char m_hasRotation;
  unsigned char m_hasReflection;
  unsigned char m_hasShear;

  // this = this * b: this first, then b.
  GTransf& operator*=(const GTransf& b);
  // Assumes an orthonormal matrix: the transpose, the reciprocal scale factor and the translation that undoes
  // this one. A |m_scaling| below DBL_EPSILON reports "GTransf: m_scaling is 0.0" and uses 1e30 as the reciprocal.
  // The flags are copied.
  GTransf Inverse() const;

  // Scale factors within the relative tolerance (bound included), the same m_hasReflection, translations equal by
  // GVector::IsEqual and matrices by GMatrix::IsEqual; m_hasRotation and m_hasShear are not compared.
  int IsEqual(const GTransf& other) const;
  int IsIdentity() const;
  int IsNull() const;
  // |m_scaling| >= DBL_EPSILON and an orthonormal matrix (GMatrix::IsEuclidean).
  int IsInvertible() const;
} GTransf;

// Composition: a first, then b. The matrix is a.m_matrix * b.m_matrix, the translation b's scale times (a's
// translation x b's matrix) plus b's translation, the scale the product. m_hasReflection is the exclusive or and
// m_hasShear the or of the operands'. m_hasRotation is set when exactly one operand rotates; when both do, it is
// set when one of the result's rotation angles (GetRotAngles) exceeds the relative tolerance in magnitude.
QUENRIL_API GTransf operator*(const GTransf& a, const GTransf& b);

// Builders. None checks its arguments. Each flag argument is stored as its low 8 bits.
QUENRIL_API GTransf BuildTransf(const GMatrix& matrix, const GVector& translation, double scaling, int hasRotation,
                                int hasReflection, int hasShear);
// Scaling about the origin or about p; 0 and negative factors are accepted. No flag is set.
QUENRIL_API GTransf ScaleTransf(double s);
QUENRIL_API GTransf ScaleTransf(double s, const GPosition& p);
QUENRIL_API GTransf TranslateTransf(const GVector& v);
// Rotations (radians, counter-clockwise seen from the axis' tip) about an axis through the origin or through p;
// m_hasRotation is set even for the angle 0.
QUENRIL_API GTransf RotateTransf(double angle, const GUnitVector& axis);
QUENRIL_API GTransf RotateTransf(double angle, const GUnitVector& axis, const GPosition& p);
QUENRIL_API GTransf RotateTransf(double cosine, double sine, const GUnitVector& axis);
QUENRIL_API GTransf RotateTransf(double cosine, double sine, const GUnitVector& axis, const GPosition& p);
// Mirror in the plane with that normal through the origin or through p; m_hasReflection is set.
QUENRIL_API GTransf ReflectTransf(const GUnitVector& normal);
QUENRIL_API GTransf ReflectTransf(const GUnitVector& normal, const GPosition& p);

// Decomposes the matrix into rotations about the fixed X, Y and Z axes applied in that order (the scale factor and
// the flags are ignored), choosing of the two equivalent angle triples the one with the smaller sum of magnitudes;
// position receives the translation. Always returns 0.
QUENRIL_API long GetRotAngles(const GTransf& t, double* angleX, double* angleY, double* angleZ, GPosition& position);

// Mappings by t.Inverse(): a position with its translation, a vector without, a unit vector by the matrix alone
// (reporting a sheared t, whose inverse keeps the flag).
QUENRIL_API GPosition operator^(const GPosition& p, const GTransf& t);
QUENRIL_API GVector operator^(const GVector& v, const GTransf& t);
QUENRIL_API GUnitVector operator^(const GUnitVector& u, const GTransf& t);

// The local-to-world transformation of a right-handed frame: rows xAxis (as given), y' (yAxis made orthogonal to
// xAxis and normalised) and xAxis x y', translation origin. Nothing is tested: parallel axes give zero rows 1 and 2
// after the normalisation's message.
QUENRIL_API GTransf CoordinateTransf(const GPosition& origin, const GUnitVector& xAxis, const GUnitVector& yAxis);
// A frame chosen from its z axis: the identity frame for +z, otherwise one whose x axis is GetPerpVector(z).
QUENRIL_API GTransf CoordinateTransf(const GPosition& origin, const GUnitVector& zAxis);
// Carries each position with coordinates (a, b, c) in the old frame to the position with the same coordinates in
// the new frame. Axes that are not unit vectors within 2 * relative tolerance ("Not a unit vector.") or not
// orthogonal ("Vectors are not orthogonal") give *status 2 and leave result untouched.
QUENRIL_API void OldToNewTransf(const GPosition& oldOrigin, const GUnitVector& oldXAxis, const GUnitVector& oldYAxis,
                                const GPosition& newOrigin, const GUnitVector& newXAxis, const GUnitVector& newYAxis,
                                GTransf& result, long* status);
// The unit normal of the mirror plane of t's matrix (I - 2 n n^T), its first non-negligible component positive, and
// t's translation. Returns 2, writing only the translation, when the matrix mirrors nothing (the identity within
// the relative tolerance on its diagonal); otherwise 0.
QUENRIL_API long GetMirrorPlaneNormal(const GTransf& t, GUnitVector& normal, GVector& translation);
// out = in with its matrix brought back to orthonormal by MakeOrthogonalIt; *healed says whether that succeeded
// (otherwise out is a copy of in). *status is always 0 on return.
QUENRIL_API void GTransfHealer(const GTransf& in, GTransf& out, int* healed, long* status);

// m_matrix[0..15]: the linear part in 0-2, 4-6, 8-10, the translation in 12-14, the projective terms in 3, 7, 11
// and the homogeneous weight in 15.
typedef struct QUENRIL_API tagG4x4 {
  double m_matrix[16];
} G4x4;

// The plane's counterpart of GTransf.
typedef struct QUENRIL_API tagGTransf2d {
  GMatrix2d m_matrix;
  GVector2d m_translation;
  double m_scaling;
  unsigned char m_hasRotation;
  unsigned char m_hasReflection;
  unsigned char m_hasShear;
} GTransf2d;

#endif
