// The steps that the decompositions of a G4x4 into a GTransf and into a GTransf2d share.
#ifndef QUENRIL_SRC_TRANSF_DECOMPOSITION_H
#define QUENRIL_SRC_TRANSF_DECOMPOSITION_H

#include <cmath>

#include "quenril/transf.h"

namespace quenril {

// |x| within bound, bound included; a NaN is within no bound.
inline bool Within(double x, double bound) { return std::fabs(x) <= bound; }

// The affine matrix that g stands for, with the relative tolerance tol: g itself when its homogeneous weight m[15]
// is 1 within tol, else g with elements 0 to 14 multiplied by 1 / m[15] and m[15] = 1. False, and affine
// unspecified, for a weight below tol (strict) or a projective term m[3], m[7], m[11] beyond tol.
inline bool AffinePart(const G4x4& g, double tol, G4x4& affine) {
  affine = g;
  double* m = affine.m_matrix;
  if (!Within(m[15] - 1.0, tol)) {
    if (std::fabs(m[15]) < tol) return false;
    const double r = 1.0 / m[15];
    for (int k = 0; k < 15; ++k) m[k] *= r;
    m[15] = 1.0;
  }
  return Within(m[3], tol) && Within(m[7], tol) && Within(m[11], tol);
}

// The length of the linear part of column j: sqrt(m[j]^2 + m[4 + j]^2 + m[8 + j]^2).
inline double ColumnLength(const double* m, int j) {
  return std::sqrt(m[j] * m[j] + m[4 + j] * m[4 + j] + m[8 + j] * m[8 + j]);
}

}  // namespace quenril

#endif
