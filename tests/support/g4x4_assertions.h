// Assertions on 4x4 homogeneous matrices, element by element, with the failing elements printed.
#ifndef QUENRIL_TESTS_SUPPORT_G4X4_ASSERTIONS_H
#define QUENRIL_TESTS_SUPPORT_G4X4_ASSERTIONS_H

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>

#include "Quenril.h"
#include "support/kernel_test.h"

namespace g4x4_assertions {

inline ::testing::AssertionResult Describe(bool same, const G4x4& a, const G4x4& b, const char* relation) {
  if (same) return ::testing::AssertionSuccess();
  ::testing::AssertionResult failure = ::testing::AssertionFailure();
  failure << std::setprecision(17) << "4x4 matrices differ (" << relation << "):";
  for (int k = 0; k < 16; ++k) failure << "\n  [" << k << "] " << a.m_matrix[k] << " vs " << b.m_matrix[k];
  return failure;
}

}  // namespace g4x4_assertions

// The sixteen elements are exactly the same numbers (NaNs match NaNs; +0 and -0 count as the same number).
inline ::testing::AssertionResult Same4x4(const G4x4& a, const G4x4& b) {
  bool same = true;
  for (int k = 0; k < 16; ++k) same = same && SameNumber(a.m_matrix[k], b.m_matrix[k]);
  return g4x4_assertions::Describe(same, a, b, "exactly");
}

// The sixteen elements have the same bits (+0 and -0 told apart).
inline ::testing::AssertionResult SameBits4x4(const G4x4& a, const G4x4& b) {
  bool same = true;
  for (int k = 0; k < 16; ++k) same = same && SameBits(a.m_matrix[k], b.m_matrix[k]);
  return g4x4_assertions::Describe(same, a, b, "bit for bit");
}

// Every element of a lies within tol of the element of b.
inline ::testing::AssertionResult Near4x4(const G4x4& a, const G4x4& b, double tol) {
  bool near = true;
  for (int k = 0; k < 16; ++k) near = near && std::fabs(a.m_matrix[k] - b.m_matrix[k]) <= tol;
  return g4x4_assertions::Describe(near, a, b, "within tolerance");
}

#endif
