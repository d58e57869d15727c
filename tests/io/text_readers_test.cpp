// The text readers: bare numbers into the fields, point counts, null point arrays, failed conversions and a comma
// locale.
#include <cmath>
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

}  // namespace
