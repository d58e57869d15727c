// The base fixture of every kernel test: it starts each test with an empty sink and puts back every setting the
// test changed, so that the tests also pass when they all share one process.
#ifndef QUENRIL_TESTS_SUPPORT_KERNEL_TEST_H
#define QUENRIL_TESTS_SUPPORT_KERNEL_TEST_H

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iomanip>

#include "Quenril.h"
#include "support/recording_sink.h"

// The exact bits of two doubles are the same (NaNs included, +0 and -0 told apart).
inline bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The same number, exactly: equal, or both NaN. (+0 and -0 count as the same number here; SameBits tells them
// apart where the sign of a zero matters.)
inline bool SameNumber(double a, double b) { return a == b || (a != a && b != b); }

// The three coordinates of a and b are exactly the same numbers.
template <class A, class B>
::testing::AssertionResult SameXyz(const A& a, const B& b) {
  if (SameNumber(a.m_x, b.m_x) && SameNumber(a.m_y, b.m_y) && SameNumber(a.m_z, b.m_z))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << std::setprecision(17) << "(" << a.m_x << ", " << a.m_y << ", " << a.m_z
                                       << ") is not (" << b.m_x << ", " << b.m_y << ", " << b.m_z << ")";
}

// Every coordinate of a lies within tol of the coordinate of b.
template <class A, class B>
::testing::AssertionResult NearXyz(const A& a, const B& b, double tol) {
  if (std::fabs(a.m_x - b.m_x) <= tol && std::fabs(a.m_y - b.m_y) <= tol && std::fabs(a.m_z - b.m_z) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << std::setprecision(17) << "(" << a.m_x << ", " << a.m_y << ", " << a.m_z
                                       << ") is not within " << tol << " of (" << b.m_x << ", " << b.m_y << ", "
                                       << b.m_z << ")";
}

// The two coordinates of a and b, values of the plane, are exactly the same numbers.
template <class A, class B>
::testing::AssertionResult SameXy(const A& a, const B& b) {
  if (SameNumber(a.m_x, b.m_x) && SameNumber(a.m_y, b.m_y)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << std::setprecision(17) << "(" << a.m_x << ", " << a.m_y << ") is not ("
                                       << b.m_x << ", " << b.m_y << ")";
}

// Both coordinates of a lie within tol of those of b.
template <class A, class B>
::testing::AssertionResult NearXy(const A& a, const B& b, double tol) {
  if (std::fabs(a.m_x - b.m_x) <= tol && std::fabs(a.m_y - b.m_y) <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << std::setprecision(17) << "(" << a.m_x << ", " << a.m_y << ") is not within "
                                       << tol << " of (" << b.m_x << ", " << b.m_y << ")";
}

// Tolerances and validation settings as they stood when the guard was made, put back when it goes; the message
// receiver is unregistered.
class SettingsGuard {
 public:
  SettingsGuard();
  ~SettingsGuard();
  SettingsGuard(const SettingsGuard&) = delete;
  SettingsGuard& operator=(const SettingsGuard&) = delete;

 private:
  double distance_, relative_, fit_;
  int validLevel_, validate_;
  int flags_[256];
};

class KernelTest : public ::testing::Test {
 protected:
  void SetUp() override { sink::Clear(); }

  // Sets the tolerances in an order that keeps them ordered at every step; fails the test if one is refused.
  static void SetTolerances(double relative, double distance, double fit);

 private:
  SettingsGuard settings_;
};

#endif
