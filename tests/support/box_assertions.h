// Assertions on 3D and 2D boxes and on bore lines, field by field, with both values printed when they differ.
#ifndef QUENRIL_TESTS_SUPPORT_BOX_ASSERTIONS_H
#define QUENRIL_TESTS_SUPPORT_BOX_ASSERTIONS_H

#include <gtest/gtest.h>

#include <iomanip>
#include <ostream>

#include "Quenril.h"
#include "support/kernel_test.h"

inline std::ostream& operator<<(std::ostream& out, const GBox& b) {
  return out << std::setprecision(17) << "(" << b.m_low.m_x << ", " << b.m_low.m_y << ", " << b.m_low.m_z << ")-("
             << b.m_high.m_x << ", " << b.m_high.m_y << ", " << b.m_high.m_z << ")";
}

inline std::ostream& operator<<(std::ostream& out, const GBoreLine& l) {
  return out << std::setprecision(17) << "point (" << l.m_point.m_x << ", " << l.m_point.m_y << ", " << l.m_point.m_z
             << ") direction (" << l.m_direction.m_x << ", " << l.m_direction.m_y << ", " << l.m_direction.m_z
             << ") front " << l.m_front << " back " << l.m_back << " radius " << l.m_radius;
}

// The six coordinates are exactly the same numbers (NaNs match NaNs; +0 and -0 count as the same number).
inline ::testing::AssertionResult SameBox(const GBox& a, const GBox& b) {
  if (SameXyz(a.m_low, b.m_low) && SameXyz(a.m_high, b.m_high)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << a << " is not " << b;
}

// Every coordinate within tol of b's.
inline ::testing::AssertionResult NearBox(const GBox& a, const GBox& b, double tol) {
  if (NearXyz(a.m_low, b.m_low, tol) && NearXyz(a.m_high, b.m_high, tol)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << a << " is not within " << tol << " of " << b;
}

inline std::ostream& operator<<(std::ostream& out, const GBox2d& b) {
  return out << std::setprecision(17) << "(" << b.m_low.m_x << ", " << b.m_low.m_y << ")-(" << b.m_high.m_x << ", "
             << b.m_high.m_y << ")";
}

// The four coordinates are exactly the same numbers (NaNs match NaNs; +0 and -0 count as the same number).
inline ::testing::AssertionResult SameBox2d(const GBox2d& a, const GBox2d& b) {
  if (SameXy(a.m_low, b.m_low) && SameXy(a.m_high, b.m_high)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << a << " is not " << b;
}

// Every coordinate within tol of b's.
inline ::testing::AssertionResult NearBox2d(const GBox2d& a, const GBox2d& b, double tol) {
  if (NearXy(a.m_low, b.m_low, tol) && NearXy(a.m_high, b.m_high, tol)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << a << " is not within " << tol << " of " << b;
}

// The five fields are exactly the same numbers.
inline ::testing::AssertionResult SameBoreLine(const GBoreLine& a, const GBoreLine& b) {
  if (SameXyz(a.m_point, b.m_point) && SameXyz(a.m_direction, b.m_direction) && SameNumber(a.m_front, b.m_front) &&
      SameNumber(a.m_back, b.m_back) && SameNumber(a.m_radius, b.m_radius))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << a << " is not " << b;
}

#endif
