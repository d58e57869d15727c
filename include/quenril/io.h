/// \file
/// The text form of twelve value types on a caller's stdio stream: labelled text out, bare numbers in.
///
/// The writers print a header line with the type's name and one labelled line per member; doubles take "%20.15le"
/// (1.0 prints as 1.000000000000000e+00), the bore line's radius "%15.15lf", counts and point indexes "%lu" and the
/// transformation flags "%hu". The readers take the same numbers in the same order without any of the labels, header
/// lines or point indexes: blanks and line breaks between numbers are alike, and values are stored as read (a unit
/// vector is not normalised, a box is not ordered). Only the G4x4 reader reads its writer's text as it stands; it
/// stops before the legend lines.
///
/// The numbers are converted by the kernel itself, the same on every platform and in every locale: the writers print
/// the C locale's form (a point, whatever setlocale says), each double rounded from its exact value to the nearest
/// text, ties to even, byte for byte as glibc's printf prints it in the C locale ("-nan" for a NaN with its sign bit
/// set); the readers take what glibc's fscanf takes for "%lf" in the C locale (an optional sign; decimal digits with
/// at most one point and an optional exponent; inf, infinity or nan in any case; hexadecimal 0x...p...), give the
/// nearest double, ties to even, and leave the stream where that fscanf leaves it; counts and flags are read as a
/// 64-bit unsigned long, also where long has 32 bits. The process's locale is neither read nor changed: calls on
/// different streams may run on any number of threads.
///
/// \warning Sixteen significant digits carry every double of at most sixteen significant decimal digits exactly, but
/// not every double: 0.1 + 0.2 comes back as 0.3, one unit in the last place off, and the largest double comes back
/// infinite.
///
/// Neither family opens, positions, flushes or closes the stream; each leaves it just after what it wrote or after the
/// last number it converted. *status is 0 on success and 2 for a missing point array (m_points null), for a stream
/// that does not take a line or reports an output error (nothing more is written after it; also when its error
/// indicator was already set, which the writers never clear) and for input that does not convert (the field
/// of the failing number and every later one keep their previous values, and nothing after it is read). The fence,
/// frustum and prism readers give 1 for a point count above 100 (or beyond 32 bits): the count read is stored
/// (4294967295 for one beyond 32 bits) and nothing else is read, so the count and the positions no longer agree.
/// Composite values write and read their parts through the parts' own functions and go on only while *status is 0.
/// Nothing is reported to the diagnostic sink.
#ifndef QUENRIL_IO_H
#define QUENRIL_IO_H

#include <stdio.h>

#include "quenril/api.h"

/// Writers.
///
/// The sixteen elements one a line, in four groups: the rotation rows 0-2, 4-6 and 8-10, the translation 12-14 and,
/// indented by one blank, the extras 3, 7, 11 and 15, a blank line before each group after the first; then four
/// legend lines. No header line comes first.
QUENRIL_API void GPrint_to_File(FILE* stream, const G4x4& m, long* status);
/// "GBoreLine:", then point, direction, front, back and radius (fixed form).
QUENRIL_API void GPrint_to_File(FILE* stream, const GBoreLine& line, long* status);
/// "GBoreCone:", the bore line's text, then the eye point.
QUENRIL_API void GPrint_to_File(FILE* stream, const GBoreCone& cone, long* status);
///@{
/// "GBox:" or "GBox2d:", then the low and the high corner.
QUENRIL_API void GPrint_to_File(FILE* stream, const GBox& box, long* status);
QUENRIL_API void GPrint_to_File(FILE* stream, const GBox2d& box, long* status);
///@}
///@{
/// "GMatrix2d (in rows):" or "GMatrix (in rows):", then one line per row.
QUENRIL_API void GPrint_to_File(FILE* stream, const GMatrix2d& m, long* status);
QUENRIL_API void GPrint_to_File(FILE* stream, const GMatrix& m, long* status);
///@}
///@{
/// "GTransf:" or "GTransf2d:", the matrix's text, then translation, scaling and the three flags.
QUENRIL_API void GPrint_to_File(FILE* stream, const GTransf& t, long* status);
QUENRIL_API void GPrint_to_File(FILE* stream, const GTransf2d& t, long* status);
///@}
/// "GPtFence:", the number of points, each position after its index in brackets, then direction, front and back. A
/// null m_points writes nothing and gives 2; the positions are read through m_points, m_numPoints of them.
QUENRIL_API void GPrint_to_File(FILE* stream, const GPtFence& fence, long* status);
/// "GPtFrustum:", the fence's text, then the eye point. A null m_points gives 2 after the header line.
QUENRIL_API void GPrint_to_File(FILE* stream, const GPtFrustum& frustum, long* status);
/// "GRtPrism:", the transformation's text, the number of points, the indexed positions, then the height. A null
/// m_points writes nothing and gives 2.
QUENRIL_API void GPrint_to_File(FILE* stream, const GRtPrism& prism, long* status);

/// Readers.
///
/// The sixteen elements in the writer's order: 0-2, 4-6, 8-10, 12-14, then 3, 7, 11, 15.
QUENRIL_API void GRead_from_File(FILE* stream, G4x4& m, long* status);
/// Point, direction, front, back, radius.
QUENRIL_API void GRead_from_File(FILE* stream, GBoreLine& line, long* status);
/// The bore line's numbers, then the eye point.
QUENRIL_API void GRead_from_File(FILE* stream, GBoreCone& cone, long* status);
///@{
/// Low corner, then high corner.
QUENRIL_API void GRead_from_File(FILE* stream, GBox& box, long* status);
QUENRIL_API void GRead_from_File(FILE* stream, GBox2d& box, long* status);
///@}
///@{
/// The elements row by row.
QUENRIL_API void GRead_from_File(FILE* stream, GMatrix2d& m, long* status);
QUENRIL_API void GRead_from_File(FILE* stream, GMatrix& m, long* status);
///@}
///@{
/// The matrix's elements, the translation, the scaling and the three flags (unsigned decimals, each stored as its
/// low 8 bits).
QUENRIL_API void GRead_from_File(FILE* stream, GTransf& t, long* status);
QUENRIL_API void GRead_from_File(FILE* stream, GTransf2d& t, long* status);
///@}
/// The count, that many positions into the array m_points already points to, the direction, front and back. The
/// caller's array must have room for the count in the text, at most 100 positions: no more than 100 are ever
/// written into it. A null m_points reads nothing and gives 2; a count above 100 gives 1 as described above.
QUENRIL_API void GRead_from_File(FILE* stream, GPtFence& fence, long* status);
/// The fence's numbers, then the eye point.
QUENRIL_API void GRead_from_File(FILE* stream, GPtFrustum& frustum, long* status);
/// The transformation's numbers, the count, the positions into m_points as for the fence, then the height. A null
/// m_points reads nothing and gives 2.
QUENRIL_API void GRead_from_File(FILE* stream, GRtPrism& prism, long* status);

#endif
