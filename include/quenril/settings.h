/// \file
/// Process-wide settings of the kernel: the three tolerances, the validation level, switch and flags, rounding, the
/// diagnostic sink and the registry debug switches.
#ifndef QUENRIL_SETTINGS_H
#define QUENRIL_SETTINGS_H

#include <stdint.h>

#include "quenril/api.h"

/// The diagnostic sink. Every detected failure passes its exact message here and then goes on with its documented
/// fallback. The library's sink discards the message; it never fails and always returns.
QUENRIL_API void Gassert_debug(const char* const message);

///@{
/// Tolerances. They stay ordered, relative <= distance <= fit (equal values allowed); a setter that would break the
/// order writes 2 to *status, reports its message and changes nothing. On success *status is 0.
///   distance (default 1e-06): an absolute length; positions closer than it are equal.
///   relative (default 1e-10): a dimensionless bound for quantities of order one (unit vectors, sines, matrix entries).
///   fit      (default 0.001): only an upper bound of the distance tolerance.
QUENRIL_API double GetDistanceTolerance();
QUENRIL_API double GetRelativeTolerance();
QUENRIL_API double GetFitTolerance();
QUENRIL_API void SetDistanceTolerance(double value, long* status);
QUENRIL_API void SetRelativeTolerance(double value, long* status);
QUENRIL_API void SetFitTolerance(double value, long* status);
///@}

///@{
/// Validation settings kept for the application's modules; the kernel itself never reads them.
QUENRIL_API int GetValidLevel();
QUENRIL_API void SetValidLevel(int level);
QUENRIL_API int GetValidate();
///@}
/// Takes effect only while the valid level is 0; otherwise it is silently ignored.
QUENRIL_API void SetValidate(int value);

///@{
/// Validation flags, addressed by id. 29 ids have a flag each; every other id shares one common flag.
QUENRIL_API void InitAllValidationFlags();
QUENRIL_API void SetValidationFlag(unsigned char id);
QUENRIL_API void ResetValidationFlag(unsigned char id);
QUENRIL_API int CheckValidationFlag(unsigned char id);
///@}

/// Always 1.
QUENRIL_API int GetPosDblAlgn();

/// Writes floor(factor * value + 0.5) / factor to *rounded, with factor = 10^decimals: halves round towards plus
/// infinity and negative decimals round to tens, hundreds, ... Where factor * value is no longer a finite double, a
/// finite value has no digits that far down and comes back as it is (as 0 where factor underflows to 0) rather than as
/// NaN or infinity. If text is not null and textSize is not 0, the rounded value is also written to text with
/// max(decimals, 0) digits after the point (at most 99). A text that does not fit into textSize characters, terminator
/// included, is not truncated into another number: text becomes "" instead.
QUENRIL_API void IMRoundValue(double value, int decimals, double* rounded, uint64_t textSize, char* text);

/// \name Registry debug switches
/// Registry debug switches, kept for the application's modules; the kernel itself never asks them. Each is a value
/// under the machine-wide key `HKEY_LOCAL_MACHINE\SOFTWARE\Veltraco\Plexa\Core\Debug`, read at most once per
/// process, on the first question, and answered from a cache after that: a value changed later is not seen. On Windows
/// the key is in the Windows registry; elsewhere it is a section of the file that the environment variable
/// QUENRIL_REGISTRY_FILE names (/etc/quenril/registry.reg when unset or empty), in the registry editor's export
/// format. A switch answers from the first byte of its value's data (for a DWORD, its least significant byte),
/// whatever the type: a text "1" starts with the character code of 1 and is not 1. A missing key or value, data
/// longer than 4 bytes or a refused access leave the switch at its initial answer. Nothing is ever reported to the
/// sink. The caches take no locks; two threads asking for the first time at once may both read the registry and get
/// the same answer.
///@{
/// Whether math validation is enabled: 1 if the first byte of "ValidateMathEnabled" is 1, else 0 (initially 0). It
/// answers from a cache of its own on top of the switch's.
QUENRIL_API int CheckRegistryValidateCoreMath();
/// Makes the next CheckRegistryValidateCoreMath ask the switch again, which answers from its own cache: the registry
/// is not read again.
QUENRIL_API void ResetRegistryValidationMathFlag();
/// 1 if the first byte of "ValidateBndSelfInterXO" is 1, else 0 (initially 0).
QUENRIL_API int CheckRegistryBoundarySelfXO();
/// Whether the 3D boundaries are to be tested: 0 if the first byte of "SkipCheckGeom3dBoundaries" is 1, else 1
/// (initially 1).
QUENRIL_API int CheckRegistryForGeom3dBoundary();
/// 1 if the first byte of "ValidateAllGTSrfBnd" is 1, else 0 (initially 0).
QUENRIL_API int CheckRegistryValidateAllGTSrfBnd();
/// The first byte of "MathValidateLevel" read as a signed 8-bit number, -128 to 127 (255 gives -1, 300 gives 44;
/// initially 0).
QUENRIL_API int CheckRegistryForMathValidateLevel();
/// Makes CheckRegistryForMathValidateLevel answer level from now on, without reading the registry.
QUENRIL_API void SetMathValidateLevel(int level);
/// The DWORD value name of the debug key as a signed 32-bit number, created with defaultValue when missing. If the
/// value exists (and its data fits 4 bytes, of whatever type; shorter data is padded with zero bytes), its data is
/// returned and nothing is written. Otherwise the key is created where missing, defaultValue is written as a DWORD
/// of that name, and defaultValue is returned. Where the key can be neither created nor opened with the right to
/// write, the answer is 0 and nothing is written. The answer for the last name asked is cached: the same name (ASCII
/// letters compared regardless of case, as the registry does) is answered from the cache; another name is read (or
/// created) and takes the cache's place. A null name is the key's default value, as the empty name.
QUENRIL_API int CheckDebugRegEntryCoreMath(char* name, int defaultValue);
///@}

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
