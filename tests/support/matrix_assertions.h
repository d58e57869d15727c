// Assertions on matrices and transformations, element by element, with the failing elements printed.
#ifndef QUENRIL_TESTS_SUPPORT_MATRIX_ASSERTIONS_H
#define QUENRIL_TESTS_SUPPORT_MATRIX_ASSERTIONS_H

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>

#include "Quenril.h"
#include "support/kernel_test.h"

namespace matrix_assertions {

inline ::testing::AssertionResult Describe(bool same, const GMatrix& a, const GMatrix& b, const char* relation) {
  if (same) return ::testing::AssertionSuccess();
  ::testing::AssertionResult failure = ::testing::AssertionFailure();
  failure << std::setprecision(17) << "matrices differ (" << relation << "):";
  for (int k = 0; k < 9; ++k) failure << "\n  [" << k << "] " << a.m_matrix[k] << " vs " << b.m_matrix[k];
  return failure;
}

}  // namespace matrix_assertions

// The nine elements are exactly the same numbers (NaNs match NaNs; +0 and -0 count as the same number).
inline ::testing::AssertionResult SameMatrix(const GMatrix& a, const GMatrix& b) {
  bool same = true;
  for (int k = 0; k < 9; ++k) same = same && SameNumber(a.m_matrix[k], b.m_matrix[k]);
  return matrix_assertions::Describe(same, a, b, "exactly");
}

// Every element of a lies within tol of the element of b.
inline ::testing::AssertionResult NearMatrix(const GMatrix& a, const GMatrix& b, double tol) {
  bool near = true;
  for (int k = 0; k < 9; ++k) near = near && std::fabs(a.m_matrix[k] - b.m_matrix[k]) <= tol;
  return matrix_assertions::Describe(near, a, b, "within tolerance");
}

// Every field is exactly the same: the matrix, the translation and the scale factor as numbers, the flags as bytes.
inline ::testing::AssertionResult SameTransf(const GTransf& a, const GTransf& b) {
  if (!SameMatrix(a.m_matrix, b.m_matrix)) return SameMatrix(a.m_matrix, b.m_matrix);
  if (!SameXyz(a.m_translation, b.m_translation))
    return ::testing::AssertionFailure() << "translation: " << SameXyz(a.m_translation, b.m_translation).message();
  if (!SameNumber(a.m_scaling, b.m_scaling))
    return ::testing::AssertionFailure() << std::setprecision(17) << "scale " << a.m_scaling << " vs " << b.m_scaling;
  if (a.m_hasRotation != b.m_hasRotation || a.m_hasReflection != b.m_hasReflection || a.m_hasShear != b.m_hasShear)
    return ::testing::AssertionFailure() << "flags (" << int{a.m_hasRotation} << ", " << int{a.m_hasReflection} << ", "
                                         << int{a.m_hasShear} << ") vs (" << int{b.m_hasRotation} << ", "
                                         << int{b.m_hasReflection} << ", " << int{b.m_hasShear} << ")";
  return ::testing::AssertionSuccess();
}

#endif
