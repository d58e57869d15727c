// Assertions on 3x3, 4x4 and 2x2 matrices and on transformations, element by element, failures printed.
#ifndef QUENRIL_TESTS_SUPPORT_MATRIX_ASSERTIONS_H
#define QUENRIL_TESTS_SUPPORT_MATRIX_ASSERTIONS_H

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>

#include "Quenril.h"
#include "support/kernel_test.h"

namespace matrix_assertions {

// Compares the elements of a and b one by one with same(x, y) and prints them all when one pair fails.
template <int N, class Same>
::testing::AssertionResult CompareElements(const double (&a)[N], const double (&b)[N], Same same, const char* what,
                                           const char* relation) {
  bool all = true;
  for (int k = 0; k < N; ++k) all = all && same(a[k], b[k]);
  if (all) return ::testing::AssertionSuccess();
  ::testing::AssertionResult failure = ::testing::AssertionFailure();
  failure << std::setprecision(17) << what << " differ (" << relation << "):";
  for (int k = 0; k < N; ++k) failure << "\n  [" << k << "] " << a[k] << " vs " << b[k];
  return failure;
}

}  // namespace matrix_assertions

// The elements are exactly the same numbers (NaNs match NaNs; +0 and -0 count as the same number).
inline ::testing::AssertionResult SameMatrix(const GMatrix& a, const GMatrix& b) {
  return matrix_assertions::CompareElements(a.m_matrix, b.m_matrix, SameNumber, "matrices", "exactly");
}
inline ::testing::AssertionResult Same4x4(const G4x4& a, const G4x4& b) {
  return matrix_assertions::CompareElements(a.m_matrix, b.m_matrix, SameNumber, "4x4 matrices", "exactly");
}

// The elements have the same bits (+0 and -0 told apart).
inline ::testing::AssertionResult SameBits4x4(const G4x4& a, const G4x4& b) {
  return matrix_assertions::CompareElements(a.m_matrix, b.m_matrix, SameBits, "4x4 matrices", "bit for bit");
}

// Every element of a lies within tol of the element of b.
inline ::testing::AssertionResult NearMatrix(const GMatrix& a, const GMatrix& b, double tol) {
  const auto near = [tol](double x, double y) { return std::fabs(x - y) <= tol; };
  return matrix_assertions::CompareElements(a.m_matrix, b.m_matrix, near, "matrices", "within tolerance");
}
inline ::testing::AssertionResult Near4x4(const G4x4& a, const G4x4& b, double tol) {
  const auto near = [tol](double x, double y) { return std::fabs(x - y) <= tol; };
  return matrix_assertions::CompareElements(a.m_matrix, b.m_matrix, near, "4x4 matrices", "within tolerance");
}

namespace matrix_assertions {

// The fields of two transformations of either dimension, compared by sameMatrix and sameTranslation, the scale
// factors as numbers and the flags as bytes.
template <class T, class SameMatrixF, class SameTranslationF>
::testing::AssertionResult SameFields(const T& a, const T& b, SameMatrixF sameMatrix,
                                      SameTranslationF sameTranslation) {
  if (!sameMatrix(a.m_matrix, b.m_matrix)) return sameMatrix(a.m_matrix, b.m_matrix);
  if (!sameTranslation(a.m_translation, b.m_translation))
    return ::testing::AssertionFailure() << "translation: "
                                         << sameTranslation(a.m_translation, b.m_translation).message();
  if (!SameNumber(a.m_scaling, b.m_scaling))
    return ::testing::AssertionFailure() << std::setprecision(17) << "scale " << a.m_scaling << " vs " << b.m_scaling;
  if (a.m_hasRotation != b.m_hasRotation || a.m_hasReflection != b.m_hasReflection || a.m_hasShear != b.m_hasShear)
    return ::testing::AssertionFailure() << "flags (" << int{a.m_hasRotation} << ", " << int{a.m_hasReflection} << ", "
                                         << int{a.m_hasShear} << ") vs (" << int{b.m_hasRotation} << ", "
                                         << int{b.m_hasReflection} << ", " << int{b.m_hasShear} << ")";
  return ::testing::AssertionSuccess();
}

}  // namespace matrix_assertions

// Every field is exactly the same: the matrix, the translation and the scale factor as numbers, the flags as bytes.
inline ::testing::AssertionResult SameTransf(const GTransf& a, const GTransf& b) {
  return matrix_assertions::SameFields(a, b, SameMatrix, SameXyz<GVector, GVector>);
}

// The plane's matrices and transformations, the same way.
inline ::testing::AssertionResult SameMatrix2d(const GMatrix2d& a, const GMatrix2d& b) {
  return matrix_assertions::CompareElements(a.m_matrix, b.m_matrix, SameNumber, "2x2 matrices", "exactly");
}
inline ::testing::AssertionResult NearMatrix2d(const GMatrix2d& a, const GMatrix2d& b, double tol) {
  const auto near = [tol](double x, double y) { return std::fabs(x - y) <= tol; };
  return matrix_assertions::CompareElements(a.m_matrix, b.m_matrix, near, "2x2 matrices", "within tolerance");
}

inline ::testing::AssertionResult SameTransf2d(const GTransf2d& a, const GTransf2d& b) {
  return matrix_assertions::SameFields(a, b, SameMatrix2d, SameXy<GVector2d, GVector2d>);
}

#endif
