// The integer widths in which 64-bit Windows differs from 64-bit Linux, seen through the shared library as a caller
// sees them: long, the type of every status, has 64 bits on Linux and 32 on Windows; IMRoundValue's text size is a
// uint64_t, 64 bits on both. The library must write a status as a whole long, and only that long, and must not cut
// a text size to 32 bits.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <type_traits>

#include "Quenril.h"

namespace {

static_assert(std::is_same_v<decltype(&SetDistanceTolerance), void (*)(double, long*)>, "a status is a long");
static_assert(std::is_same_v<decltype(&IMRoundValue), void (*)(double, int, double*, uint64_t, char*)>,
              "the text size is 64 bits wide");

// Each call leaves the settings as they were: a refused tolerance changes nothing, an accepted one is set to the
// value it already has.
struct StatusCall {
  const char* what;
  void (*call)(long* status);
  long expected;
};

const StatusCall kStatusCalls[] = {
    {"SetRelativeTolerance to its own value", [](long* s) { SetRelativeTolerance(GetRelativeTolerance(), s); }, 0},
    {"SetFitTolerance to its own value", [](long* s) { SetFitTolerance(GetFitTolerance(), s); }, 0},
    {"SetDistanceTolerance above the fit tolerance", [](long* s) { SetDistanceTolerance(2.0 * GetFitTolerance(), s); },
     2},
    {"SetFitTolerance below the distance tolerance", [](long* s) { SetFitTolerance(0.5 * GetDistanceTolerance(), s); },
     2},
    {"BuildUnitVector of a long enough vector", [](long* s) { BuildUnitVector(3, 0, 4, 1e-12, s); }, 0},
    {"BuildUnitVector of a vector shorter than tol", [](long* s) { BuildUnitVector(1e-13, 0, 0, 1e-12, s); }, 2},
};

// Whatever the caller's long held before (all bits set, either extreme, a stale failure), it reads exactly the
// status afterwards, and the longs on either side of it are untouched. Writing an int into it would leave the high
// half of a 64-bit long; writing 64 bits into a 32-bit long would overwrite its neighbour.
TEST(PlatformWidthsTest, StatusRoundTripsThroughLong) {
  const long kGuard = 0x5A5A5A5AL;
  for (const StatusCall& c : kStatusCalls) {
    for (long before : {-1L, LONG_MIN, LONG_MAX, 2L, 0L}) {
      long cells[3] = {kGuard, before, kGuard};
      c.call(&cells[1]);
      EXPECT_EQ(cells[1], c.expected) << c.what << ", status was " << before;
      EXPECT_EQ(cells[0], kGuard) << c.what << ": the long before the status was written";
      EXPECT_EQ(cells[2], kGuard) << c.what << ": the long after the status was written";
    }
  }
  EXPECT_EQ(GetDistanceTolerance(), 1e-06);
  EXPECT_EQ(GetRelativeTolerance(), 1e-10);
  EXPECT_EQ(GetFitTolerance(), 0.001);
}

// A size above 2^32 is taken whole. Cut to 32 bits, 2^32 + 5 would become 5, too small for "12345.68", and the
// text would be left empty or cut short; 2^32 would become 0 and no text would be written. The buffer itself is
// small and real: the text stops at its terminator and nothing behind it is touched. -DBL_MAX at 0 decimals is
// about the longest text there is (310 characters), so a huge size must not shrink below it either.
TEST(PlatformWidthsTest, TextSizeAbove32Bits) {
  struct TextCase {
    double value;
    int decimals;
    const char* format;
  };
  const TextCase texts[] = {{12345.678, 2, "%.2f"}, {-DBL_MAX, 0, "%.0f"}};
  const uint64_t kTwoTo32 = uint64_t{1} << 32;
  for (const TextCase& t : texts) {
    char expected[512];
    std::snprintf(expected, sizeof expected, t.format, t.value);
    for (uint64_t size : {kTwoTo32, kTwoTo32 + 5, kTwoTo32 + 64, UINT64_MAX}) {
      char buffer[512];
      std::memset(buffer, 'x', sizeof buffer - 1);
      buffer[sizeof buffer - 1] = '\0';  // so that a buffer left unwritten still reads as a string
      double rounded = 0.0;
      IMRoundValue(t.value, t.decimals, &rounded, size, buffer);
      EXPECT_STREQ(buffer, expected) << "size " << size;
      const size_t end = std::strlen(expected) + 1;
      EXPECT_EQ(std::string(buffer + end, sizeof buffer - 1 - end), std::string(sizeof buffer - 1 - end, 'x'))
          << "size " << size << ": bytes behind the terminator were written";
    }
  }
}

}  // namespace
