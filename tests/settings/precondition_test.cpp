// The internal preconditions: checked in debug builds, where a failed one stops the process with its text, and
// compiled to nothing in release builds.
#include "settings/precondition.h"

#include <gtest/gtest.h>

namespace {

int g_evaluations = 0;

bool Counted(bool value) {
  ++g_evaluations;
  return value;
}

TEST(PreconditionTest, CheckedOnlyWhereTheBuildAsksForIt) {
  QUENRIL_EXPECTS(Counted(true));
#if defined(NDEBUG) && !defined(QUENRIL_CHECK_PRECONDITIONS)
  QUENRIL_EXPECTS(Counted(false));
  EXPECT_EQ(g_evaluations, 0) << "a release build evaluates no precondition";
#else
  EXPECT_EQ(g_evaluations, 1);
  EXPECT_DEATH(QUENRIL_EXPECTS(Counted(1 + 1 == 3)), "internal precondition failed: Counted\\(1 \\+ 1 == 3\\)");
#endif
}

}  // namespace
