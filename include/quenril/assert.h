/// \file
/// The validity assertions of every value type: each reports to Gassert_debug what its value fails and otherwise
/// changes nothing. They read every family, so they come last.
#ifndef QUENRIL_ASSERT_H
#define QUENRIL_ASSERT_H

#include "quenril/api.h"

///@{
/// Validity assertions. Each passes the message of every test its value fails to Gassert_debug, in the order given,
/// and otherwise changes nothing; the forms with an int* also write 1 (valid) or 0 (invalid) to *valid, the opposite
/// sense of a status (the pointer must not be null). A coordinate is invalid when it is NaN, infinite, or non-zero
/// below 2^-665 in magnitude. Any value is accepted: a comparison with NaN fails and reports nothing.
///
/// The first invalid coordinate of x, y, z reports "GPosition has an invalid coordinate" or "GVector has an invalid
/// coordinate", once; *valid is then 0.
QUENRIL_API void Gassert_valid(const GPosition& p);
QUENRIL_API void Gassert_valid(const GPosition& p, int* valid);
QUENRIL_API void Gassert_valid(const GVector& v);
QUENRIL_API void Gassert_valid(const GVector& v, int* valid);
///@}
/// "GUnitVector has an invalid coordinate" for the first invalid coordinate; otherwise a squared length within
/// 50 * DBL_EPSILON of 1 (bound included) is valid, a length below 50 * DBL_EPSILON (strict; the null unit vector)
/// reports "GUnitVector: using a NULL unit vector", and any other "GUnitVector: vector is not a unit vector".
QUENRIL_API void Gassert_valid(const GUnitVector& u);
///@{
/// The position test on m_low, then on m_high, each with its own message; *valid is 1 if both pass.
QUENRIL_API void Gassert_valid(const GBox& box);
QUENRIL_API void Gassert_valid(const GBox& box, int* valid);
///@}
///@{
/// The vector test on rows 0, 1 and 2, each with its own message; *valid is 1 if all three pass.
QUENRIL_API void Gassert_valid(const GMatrix& m);
QUENRIL_API void Gassert_valid(const GMatrix& m, int* valid);
///@}
///@{
/// The vector test on m_translation; if it fails, nothing else is tested. Then, each making *valid 0: a scale factor
/// that is not finite or below the distance tolerance (strict: the tolerance itself passes) reports "GTransf has an
/// invalid scale"; a matrix that is not orthonormal (GMatrix::IsEuclidean) "GTransf is not Euclidean"; m_hasShear
/// set "GTransf has Shear". Last, m_hasReflection set over a matrix whose determinant is positive (strict) reports
/// "GTransf has Reflection but a positive determinant" and leaves *valid as it is. The matrix elements are not tested
/// for invalid numbers and m_hasRotation is not consulted.
QUENRIL_API void Gassert_valid(const GTransf& t);
QUENRIL_API void Gassert_valid(const GTransf& t, int* valid);
///@}
/// An affine matrix within the relative tolerance (bounds included): "G4x4: m_matrix[3] is not 0", the same for
/// elements 7 and 11, and "G4x4: m_matrix[15] is not 1", each tested on its own. The other twelve elements are not
/// tested, so a matrix with perspective terms fails and any linear part passes.
QUENRIL_API void Gassert_valid(const G4x4& m);
/// The position test on m_point, the unit-vector test on m_direction, then "GBoreLine has an invalid front, back, or
/// radius" if m_back > m_front or m_radius <= 0 (equal limits pass).
QUENRIL_API void Gassert_valid(const GBoreLine& line);
/// The bore line's and the eye point's tests, then "GBoreCone: eye point is between front and back planes" if the eye
/// point lies, along the direction, more than the distance tolerance behind the front plane and less than it behind
/// the back plane (both strict).
QUENRIL_API void Gassert_valid(const GBoreCone& cone);
/// The unit-vector test on m_direction; "GPtFence: Less than 4 points" below 4 points (and the tests go on); "GPtFence:
/// NULL pointer" for a null m_points, which skips the tests of the points. Otherwise "GPtFence: point set is not
/// closed" if the first point is not GPosition::IsEqual to the last, and "GPtFence: point set is not planar with
/// respect to direction vector" once for every point whose distance along the direction from the centroid's plane
/// exceeds the distance tolerance (strict); the centroid is the mean of all m_numPoints points, the closing one
/// counted again. An empty point set (m_numPoints 0) has no first or last point: it counts as closed and planar, and
/// no position is read. Last, "GPtFence: invalid m_front or m_back" if m_back > m_front, m_front > 1e30 or
/// m_back < -1e30 (open ends pass).
QUENRIL_API void Gassert_valid(const GPtFence& fence);
/// The fence's and the eye point's tests, then, for a fence with points, the cone's eye-point test with the centroid
/// of the points in place of the bore line's point: "GPtFrustum: eye point is between front and back planes".
QUENRIL_API void Gassert_valid(const GPtFrustum& frustum);
/// The transformation's test (without flag); "GRtPrism: Less than 4 points" below 4 points; "GRtPrism: NULL pointer"
/// for a null m_points, which skips the tests of the points. Otherwise "GRtPrism: point set is not closed" as for the
/// fence (an empty point set counts as closed and flat) and "GRtPrism: point set is not planar in xz" once for every
/// point whose z lies farther than the distance tolerance (strict) from the mean z of all the points. Last, "GRtPrism:
/// invalid height" for a height below 0 or above 1e30 (both strict).
QUENRIL_API void Gassert_valid(const GRtPrism& prism);
/// No test: every clip volume passes.
QUENRIL_API void Gassert_valid(const GClipVolume& volume);
///@{
/// The plane's forms evaluate their tests but report nothing and write nothing: no outcome of them can be seen. They
/// test the coordinates (the unit vector's, then it reads the distance tolerance), the box's corners, the matrix's
/// rows, and a transformation's matrix and translation, then whether its matrix is orthonormal, whether its scale
/// factor is finite (reading the distance tolerance if it is) and, with m_hasReflection set, its determinant.
QUENRIL_API void Gassert_valid(const GPosition2d& p);
QUENRIL_API void Gassert_valid(const GVector2d& v);
QUENRIL_API void Gassert_valid(const GUnitVector2d& u);
QUENRIL_API void Gassert_valid(const GBox2d& box);
QUENRIL_API void Gassert_valid(const GMatrix2d& m);
QUENRIL_API void Gassert_valid(const GTransf2d& t);
///@}

#endif
