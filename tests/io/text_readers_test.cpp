// The text readers, and so their format strings (scan_format.cpp): bare numbers into the fields, point counts, null
// point arrays, failed conversions, a comma locale, and any text at all.
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "io/text_values.h"
#include "support/box_assertions.h"
#include "support/canonical_values.h"
#include "support/comma_locale.h"
#include "support/kernel_test.h"
#include "support/text_stream.h"

using ::testing::IsEmpty;

namespace {

using namespace text_values;

class TextReadersTest : public KernelTest {};

constexpr double kOld = -7;  // what a field held before the reader ran
const GPosition kOldPosition = {kOld, kOld, kOld};
const GBox kOldBox = {kOldPosition, kOldPosition};

// Blanks and line breaks between numbers are alike, and the stream is left just after the last number read.
TEST_F(TextReadersTest, BoxFromBareNumbers) {
  for (const char* text : {"0 0 0 1 2 3 rest", "0\n0\n0\n1\n2\n3 rest", "  0 0\t0\n\n 1 2 3 rest"}) {
    TextStream stream(text);
    GBox box = kOldBox;
    long status = 7;
    GRead_from_File(stream.get(), box, &status);
    EXPECT_EQ(status, 0) << text;
    EXPECT_TRUE(SameBox(box, kBox)) << text;
    EXPECT_EQ(stream.Rest(), " rest") << text;
  }
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// Under a locale whose decimal separator is a comma the readers still take the C locale's point, and a comma still
// ends a number, as it does in the C locale.
TEST_F(TextReadersTest, CommaLocaleLeavesTheNumbersAsTheyAre) {
  if (!CommaLocale::Available()) GTEST_SKIP() << "the build made no comma locale";
  CommaLocale comma;
  ASSERT_TRUE(comma.Active());
  TextStream stream("0.5 -2.5e-1 1e2 0x1p-2 inf 3 rest 1,5");
  GBox box = kOldBox;
  long status = 7;
  GRead_from_File(stream.get(), box, &status);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(SameBox(box, GBox{{0.5, -0.25, 100}, {0.25, HUGE_VAL, 3}}));
  GBox2d pair = {{kOld, kOld}, {kOld, kOld}};
  GRead_from_File(stream.get(), pair, &status);
  EXPECT_EQ(status, 2);
  TextStream commaText("1,5 2 3 4");
  GRead_from_File(commaText.get(), box, &status);
  EXPECT_EQ(status, 2);
  EXPECT_EQ(box.m_low.m_x, 1);
  EXPECT_EQ(commaText.Rest(), ",5 2 3 4");
}

// Values are stored as read: neither the unit vector nor the box nor the flags are made proper.
TEST_F(TextReadersTest, ValuesAreStoredAsRead) {
  TextStream lineText("1 2 3  3 0 4  -1 5  -2 ");
  GBoreLine line = {};
  long status = 7;
  GRead_from_File(lineText.get(), line, &status);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(SameBoreLine(line, GBoreLine{{1, 2, 3}, {3, 0, 4}, -1, 5, -2}));

  // The three flags are the last three numbers, each an unsigned decimal stored as the low 8 bits of a 64-bit
  // unsigned long, on every platform (263 is 7, 2^32 is 0, -1 is 2^64 - 1 and so 255).
  struct FlagCase {
    const char* text;
    unsigned char reflection, shear;
  } flagCases[] = {{"1 0 263", 0, 7}, {"1 4294967296 -1", 0, 255}};
  for (const FlagCase& c : flagCases) {
    TextStream transfText(std::string("0 1 0 -1 0 0 0 0 1  4 5 6  0.5  ") + c.text + " rest");
    GTransf t = {};
    GRead_from_File(transfText.get(), t, &status);
    EXPECT_EQ(status, 0);
    const GTransf expected = {canon::kQuarterTurnZ, {4, 5, 6}, 0.5, 1, c.reflection, c.shear};
    EXPECT_TRUE(SameFields(Fields(t), Fields(expected))) << c.text;
    EXPECT_EQ(transfText.Rest(), " rest");
  }
}

// Each reader with a point array needs its count first: up to 100 positions are read, a larger count is stored with
// status 1 and nothing else is read. A count beyond 32 bits is stored as the largest 32-bit count.
TEST_F(TextReadersTest, PointCountLimits) {
  struct Case {
    const char* count;
    long status;
    uint32_t stored;
  } cases[] = {{"100", 0, 100},
               {"101", 1, 101},
               {"4294967295", 1, 4294967295u},
               {"4294967296", 1, 4294967295u},
               {"99999999999999999999999", 1, 4294967295u},
               {"-1", 1, 4294967295u},
               {"-5", 1, 4294967295u}};  // 2^64 - 5, as a 64-bit unsigned long reads it on every platform
  for (const Case& c : cases) {
    std::string text = std::string(c.count) + "\n";
    for (int i = 0; i < 100; ++i) text += std::to_string(i) + " " + std::to_string(-i) + " 0.5\n";
    text += "0 0 1  2 -1";
    std::vector<GPosition> points(100, kOldPosition);
    GPtFence fence = {3, points.data(), {kOld, kOld, kOld}, kOld, kOld};
    TextStream stream(text);
    long status = 7;
    GRead_from_File(stream.get(), fence, &status);
    EXPECT_EQ(status, c.status) << c.count;
    EXPECT_EQ(fence.m_numPoints, c.stored) << c.count;
    if (c.status == 0) {
      EXPECT_TRUE(SameXyz(points[99], GPosition{99, -99, 0.5}));
      EXPECT_TRUE(SameXyz(fence.m_direction, canon::kUnitZ));
      EXPECT_EQ(fence.m_front, 2);
      EXPECT_EQ(fence.m_back, -1);
      EXPECT_EQ(stream.Rest(), "");
    } else {
      for (const GPosition& p : points) EXPECT_TRUE(SameXyz(p, kOldPosition)) << c.count;
      EXPECT_TRUE(SameXyz(fence.m_direction, kOldPosition));
      EXPECT_EQ(stream.Rest(), text.substr(std::string(c.count).size())) << c.count;
    }
  }
}

// The frustum and the prism apply the fence's count rule: with 101 neither the eye point nor the height is read.
TEST_F(TextReadersTest, FrustumAndPrismCountLimits) {
  GPosition points[4] = {kOldPosition, kOldPosition, kOldPosition, kOldPosition};
  GPtFrustum frustum = {{2, points, {kOld, kOld, kOld}, kOld, kOld}, kOldPosition};
  TextStream frustumText("101 1 2 3");
  long status = 7;
  GRead_from_File(frustumText.get(), frustum, &status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(frustum.m_fence.m_numPoints, 101u);
  EXPECT_TRUE(SameXyz(frustum.m_eyePoint, kOldPosition));

  GRtPrism prism = {canon::kNullTransf, points, 2, kOld};
  TextStream prismText("1 0 0 0 1 0 0 0 1  0 0 0  1  0 0 0  101 1 2 3 4");
  GRead_from_File(prismText.get(), prism, &status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(prism.m_numPoints, 101u);
  EXPECT_TRUE(SameFields(Fields(prism.m_transf), Fields(canon::kIdentityTransf)));
  EXPECT_EQ(prism.m_height, kOld);
  for (const GPosition& p : points) EXPECT_TRUE(SameXyz(p, kOldPosition));
  EXPECT_EQ(prismText.Rest(), " 1 2 3 4");
}

// A missing point array: status 2, nothing read, the value untouched.
TEST_F(TextReadersTest, NullPointArrays) {
  const std::string text = "4 1 2 3";
  GPtFence fence = {3, nullptr, {kOld, kOld, kOld}, kOld, kOld};
  GPtFrustum frustum = {fence, kOldPosition};
  GRtPrism prism = {canon::kNullTransf, nullptr, 3, kOld};
  long status[3] = {7, 7, 7};
  TextStream fenceText(text), frustumText(text), prismText(text);
  GRead_from_File(fenceText.get(), fence, &status[0]);
  GRead_from_File(frustumText.get(), frustum, &status[1]);
  GRead_from_File(prismText.get(), prism, &status[2]);
  EXPECT_EQ(status[0], 2);
  EXPECT_EQ(status[1], 2);
  EXPECT_EQ(status[2], 2);
  EXPECT_TRUE(SameFields(Fields(fence), Fields(GPtFence{3, nullptr, {kOld, kOld, kOld}, kOld, kOld})));
  EXPECT_TRUE(SameFields(Fields(frustum), Fields(GPtFrustum{fence, kOldPosition})));
  EXPECT_TRUE(SameFields(Fields(prism), Fields(GRtPrism{canon::kNullTransf, nullptr, 3, kOld})));
  EXPECT_EQ(fenceText.Rest(), text);
  EXPECT_EQ(frustumText.Rest(), text);
  EXPECT_EQ(prismText.Rest(), text);
}

// A number that does not convert, or the end of the stream, gives status 2: the fields read before it are stored,
// that field and every later one keep what they held, and nothing after it is read.
TEST_F(TextReadersTest, FailedConversionStopsTheRead) {
  struct Case {
    const char* text;
    GBox box;
    const char* rest;
  } cases[] = {
      {"1 2 x 4 5 6", {{1, 2, kOld}, kOldPosition}, "x 4 5 6"},
      {"1 2 3 4", {{1, 2, 3}, {4, kOld, kOld}}, ""},
      {"1 2 3 ,4 5 6", {{1, 2, 3}, kOldPosition}, ",4 5 6"},
      {"", kOldBox, ""},
  };
  for (const Case& c : cases) {
    TextStream stream(c.text);
    GBox box = kOldBox;
    long status = 7;
    GRead_from_File(stream.get(), box, &status);
    EXPECT_EQ(status, 2) << c.text;
    EXPECT_TRUE(SameBox(box, c.box)) << c.text;
    EXPECT_EQ(stream.Rest(), c.rest) << c.text;
  }
}

// Composites stop where their part stopped: a transformation whose matrix fails reads no translation, a fence whose
// third position fails keeps its count and its first two positions and reads no direction.
TEST_F(TextReadersTest, FailedConversionInsideAComposite) {
  TextStream transfText("1 0 0 0 1 0 0 0 ? 4 5 6 1 0 0 0");
  GTransf t = canon::kNullTransf;
  long status = 7;
  GRead_from_File(transfText.get(), t, &status);
  EXPECT_EQ(status, 2);
  EXPECT_TRUE(SameFields(Fields(t), Fields(GTransf{{{1, 0, 0, 0, 1, 0, 0, 0, 0}}, {0, 0, 0}, 0, 0, 0, 0})));
  EXPECT_EQ(transfText.Rest(), "? 4 5 6 1 0 0 0");

  GPosition points[4] = {kOldPosition, kOldPosition, kOldPosition, kOldPosition};
  GPtFence fence = {0, points, {kOld, kOld, kOld}, kOld, kOld};
  TextStream fenceText("4  1 1 1  2 2 2  3 * 3  4 4 4  0 0 1  1 -1");
  GRead_from_File(fenceText.get(), fence, &status);
  EXPECT_EQ(status, 2);
  EXPECT_EQ(fence.m_numPoints, 4u);
  EXPECT_TRUE(SameXyz(points[0], GPosition{1, 1, 1}));
  EXPECT_TRUE(SameXyz(points[1], GPosition{2, 2, 2}));
  EXPECT_TRUE(SameXyz(points[2], GPosition{3, kOld, kOld}));
  EXPECT_TRUE(SameXyz(points[3], kOldPosition));
  EXPECT_TRUE(SameXyz(fence.m_direction, kOldPosition));
  EXPECT_EQ(fence.m_front, kOld);
  EXPECT_EQ(fenceText.Rest(), "* 3  4 4 4  0 0 1  1 -1");
}

// Fuzz-shaped: text of random numbers, counts about the limit, fragments of numbers and raw bytes, fed to every
// reader. A reader returns 0, 1 or 2; one with a point array never writes a position at or beyond the count it
// leaves in the value, never more than 100, and none at all with status 1; a null array reads nothing.
std::string RandomText(std::mt19937_64& random) {
  static const char* const kFragments[] = {"-",    "+",     ".",  "e",          "1e",  "e5",  "0x", "0x1p-3", "nan",
                                           "-inf", "1e999", "-0", "4294967296", "101", "100", ",",  "[0]",    "GBox:"};
  std::string text;
  const int kind = static_cast<int>(random() % 4);
  if (kind == 0) {  // raw bytes
    const int n = static_cast<int>(random() % 64);
    for (int i = 0; i < n; ++i) text += static_cast<char>(random() % 256);
    return text;
  }
  // Numbers, with no, rare or frequent other tokens among them.
  const unsigned garbageRate = kind == 1 ? 0 : kind == 2 ? 100 : 5;
  const int n = static_cast<int>(random() % 400);
  for (int i = 0; i < n; ++i) {
    if (garbageRate != 0 && random() % garbageRate == 0)
      text += kFragments[random() % (sizeof kFragments / sizeof kFragments[0])];
    else if (random() % 2)
      text += std::to_string(random() % 110);
    else
      text += std::to_string(std::uniform_real_distribution<double>(-1e6, 1e6)(random));
    text += random() % 8 ? " " : "\n";
  }
  return text;
}

// The positions at or beyond `from` (and the guard entries past the hundredth) still hold kOld.
bool UntouchedFrom(const std::vector<GPosition>& storage, uint32_t from) {
  for (std::size_t i = from; i < storage.size(); ++i)
    if (!SameXyz(storage[i], kOldPosition)) return false;
  return true;
}

template <class T>
void ReadAny(std::FILE* stream, T value, long* status) {
  std::rewind(stream);
  GRead_from_File(stream, value, status);
}

TEST_F(TextReadersTest, ReadersSurviveAnyText) {
  std::mt19937_64 random(14);
  for (int round = 0; round < 300; ++round) {
    const std::string text = RandomText(random);
    TextStream stream(text);
    long status = 7;
    ReadAny(stream.get(), canon::kSentinel4x4, &status);
    EXPECT_TRUE(status == 0 || status == 2);
    ReadAny(stream.get(), GBoreLine{}, &status);
    EXPECT_TRUE(status == 0 || status == 2);
    ReadAny(stream.get(), GBoreCone{}, &status);
    EXPECT_TRUE(status == 0 || status == 2);
    ReadAny(stream.get(), GBox{}, &status);
    EXPECT_TRUE(status == 0 || status == 2);
    ReadAny(stream.get(), GBox2d{}, &status);
    EXPECT_TRUE(status == 0 || status == 2);
    ReadAny(stream.get(), GMatrix2d{}, &status);
    EXPECT_TRUE(status == 0 || status == 2);
    ReadAny(stream.get(), GMatrix{}, &status);
    EXPECT_TRUE(status == 0 || status == 2);
    ReadAny(stream.get(), GTransf{}, &status);
    EXPECT_TRUE(status == 0 || status == 2);
    ReadAny(stream.get(), GTransf2d{}, &status);
    EXPECT_TRUE(status == 0 || status == 2);

    // 100 positions and 4 guard entries behind them.
    for (int reader = 0; reader < 3; ++reader) {
      std::vector<GPosition> storage(104, kOldPosition);
      GPtFence fence = {7, storage.data(), canon::kUnitZ, 1, -1};
      GPtFrustum frustum = {fence, kOldPosition};
      GRtPrism prism = {canon::kIdentityTransf, storage.data(), 7, 1};
      std::rewind(stream.get());
      uint32_t count;
      if (reader == 0) {
        GRead_from_File(stream.get(), fence, &status);
        count = fence.m_numPoints;
      } else if (reader == 1) {
        GRead_from_File(stream.get(), frustum, &status);
        count = frustum.m_fence.m_numPoints;
      } else {
        GRead_from_File(stream.get(), prism, &status);
        count = prism.m_numPoints;
      }
      ASSERT_TRUE(status == 0 || status == 1 || status == 2) << reader << ": " << text;
      if (status == 1) {
        EXPECT_GT(count, 100u) << reader;
      }
      EXPECT_TRUE(UntouchedFrom(storage, status == 1 ? 0 : count < 100 ? count : 100)) << reader << ": " << text;
    }

    // Without an array nothing is read.
    GPtFence noPoints = {7, nullptr, canon::kUnitZ, 1, -1};
    GPtFrustum frustumWithout = {noPoints, kOldPosition};
    GRtPrism prismWithout = {canon::kIdentityTransf, nullptr, 7, 1};
    for (int reader = 0; reader < 3; ++reader) {
      std::rewind(stream.get());
      if (reader == 0) GRead_from_File(stream.get(), noPoints, &status);
      if (reader == 1) GRead_from_File(stream.get(), frustumWithout, &status);
      if (reader == 2) GRead_from_File(stream.get(), prismWithout, &status);
      EXPECT_EQ(status, 2);
      EXPECT_EQ(std::ftell(stream.get()), 0L);
    }
  }
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

}  // namespace
