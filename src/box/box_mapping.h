// The single mappings of boxes by matrices, transformations and 4x4 matrices, with the tolerances their callers
// read: what the operators compute, reading them once a call, and what the batch mappings compute, reading them once
// a batch, for the boxes their lanes leave.
#ifndef QUENRIL_SRC_BOX_BOX_MAPPING_H
#define QUENRIL_SRC_BOX_BOX_MAPPING_H

#include "quenril/box.h"
#include "quenril/matrix.h"
#include "quenril/transf.h"

namespace quenril {

// tol is the distance tolerance of the null test (a null box maps to the canonical null box); identity whether the
// matrix (t's matrix for t * box) equals the identity by IsEqual (relative tolerance, boundary included), IsIdentity
// below. BoxTimes(box, x, ...) is box * x, TimesBox(x, box, ...) is x * box.
GBox BoxTimes(const GBox& box, const GMatrix& m, double tol, bool identity);
GBox TimesBox(const GMatrix& m, const GBox& box, double tol, bool identity);
GBox BoxTimes(const GBox& box, const GTransf& t, double tol);
GBox TimesBox(const GTransf& t, const GBox& box, double tol, bool identity);
GBox BoxTimes(const GBox& box, const G4x4& m, double tol);
GBox TimesBox(const G4x4& m, const GBox& box, double tol);
GBox2d BoxTimes(const GBox2d& box, const GMatrix2d& m, double tol, bool identity);
GBox2d TimesBox(const GMatrix2d& m, const GBox2d& box, double tol, bool identity);
GBox2d BoxTimes(const GBox2d& box, const GTransf2d& t, double tol);

// The identity tests of the box mappings, reading the relative tolerance.
bool IsIdentity(const GMatrix& m);
bool IsIdentity(const GMatrix2d& m);

}  // namespace quenril

#endif
