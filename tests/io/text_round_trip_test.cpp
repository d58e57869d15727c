// The text form written and read back: every type bit for bit, the G4x4's own text, and readers on any text.
#include <cmath>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "io/text_values.h"
#include "support/canonical_values.h"
#include "support/comma_locale.h"
#include "support/kernel_test.h"
#include "support/text_stream.h"

using ::testing::IsEmpty;

namespace {

using namespace text_values;

class TextRoundTripTest : public KernelTest {};

constexpr double kOld = -7;
const GPosition kOldPosition = {kOld, kOld, kOld};

template <class T>
std::string TextOf(const T& value) {
  TextStream stream;
  long status = 7;
  GPrint_to_File(stream.get(), value, &status);
  EXPECT_EQ(status, 0);
  return stream.Contents();
}

// The writer's numbers, labels stripped, read back into target give value bit for bit, and the reader consumes
// every number.
template <class T>
void ExpectRoundTrip(const char* type, const T& value, T target) {
  const std::string bare = BareNumbers(TextOf(value));
  TextStream stream(bare);
  long status = 7;
  GRead_from_File(stream.get(), target, &status);
  EXPECT_EQ(status, 0) << type;
  EXPECT_TRUE(SameFields(Fields(target), Fields(value))) << type << ": " << bare;
  EXPECT_EQ(stream.Rest(), "") << type;
}

// The writer's own text starts with its header line, which no number converts from: the reader refuses it, stores
// nothing and consumes nothing.
template <class T>
void ExpectWriterTextRefused(const char* type, const T& value, T target) {
  const std::vector<double> before = Fields(target);
  const std::string text = TextOf(value);
  TextStream stream(text);
  long status = 7;
  GRead_from_File(stream.get(), target, &status);
  EXPECT_EQ(status, 2) << type;
  EXPECT_TRUE(SameFields(Fields(target), before)) << type;
  EXPECT_EQ(stream.Rest(), text) << type;
}

// A fence, frustum or prism to read into: its own array, filled with kOld, and a count above the limit, so that a
// reader that took the count held for the one in the text would show.
struct Targets {
  GPosition points[100];
  Targets() {
    for (GPosition& p : points) p = kOldPosition;
  }
  GPtFence Fence() { return {1000, points, {kOld, kOld, kOld}, kOld, kOld}; }
  GPtFrustum Frustum() { return {Fence(), kOldPosition}; }
  GRtPrism Prism() { return {canon::kNullTransf, points, 1000, kOld}; }
};

const GTransf kOddTransf = {{{-0.0, 1e-300, 5e-324, 123456.789, -1e300, 0.1, 1, 2, 3}}, {4, 5, 6}, 0.1, 0, 1, 1};
const GBox kOddBox = {{-0.0, 5e-324, -1e-300}, {1e30, 0.1, -123456.789}};

void ExpectEveryTypeToComeBack() {
  Targets t[3];
  ExpectRoundTrip("G4x4", canon::kDistinct4x4, canon::kSentinel4x4);
  ExpectRoundTrip("GBoreLine", kBoreLine, GBoreLine{});
  ExpectRoundTrip("GBoreCone", kBoreCone, GBoreCone{});
  ExpectRoundTrip("GBox", kBox, GBox{});
  ExpectRoundTrip("GBox odd", kOddBox, GBox{});
  ExpectRoundTrip("GBox2d", kBox2d, GBox2d{});
  ExpectRoundTrip("GMatrix2d", kMatrix2d, GMatrix2d{});
  ExpectRoundTrip("GMatrix", canon::kDistinctMatrix, GMatrix{});
  ExpectRoundTrip("GTransf", kTransf, GTransf{});
  ExpectRoundTrip("GTransf odd", kOddTransf, GTransf{});
  ExpectRoundTrip("GTransf2d", kTransf2d, GTransf2d{});
  ExpectRoundTrip("GPtFence", kFence, t[0].Fence());
  ExpectRoundTrip("GPtFrustum", kFrustum, t[1].Frustum());
  ExpectRoundTrip("GRtPrism", kPrism, t[2].Prism());
  // The positions beyond the count stay as they were.
  EXPECT_TRUE(SameXyz(t[0].points[5], kOldPosition));
  EXPECT_TRUE(SameXyz(t[2].points[4], kOldPosition));
}

TEST_F(TextRoundTripTest, EveryTypeComesBackBitForBit) {
  ExpectEveryTypeToComeBack();
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// Under a locale whose decimal separator is a comma the writers still print points and the readers read them: a
// file written in one locale reads in every other.
TEST_F(TextRoundTripTest, EveryTypeComesBackUnderACommaLocale) {
  if (!CommaLocale::Available()) GTEST_SKIP() << "the build made no comma locale";
  CommaLocale comma;
  ASSERT_TRUE(comma.Active());
  ExpectEveryTypeToComeBack();
}

TEST_F(TextRoundTripTest, ReadersRefuseTheirWritersText) {
  Targets t[3];
  ExpectWriterTextRefused("GBoreLine", kBoreLine, GBoreLine{});
  ExpectWriterTextRefused("GBoreCone", kBoreCone, GBoreCone{});
  ExpectWriterTextRefused("GBox", kBox, GBox{});
  ExpectWriterTextRefused("GBox2d", kBox2d, GBox2d{});
  ExpectWriterTextRefused("GMatrix2d", kMatrix2d, GMatrix2d{});
  ExpectWriterTextRefused("GMatrix", canon::kDistinctMatrix, GMatrix{});
  ExpectWriterTextRefused("GTransf", kTransf, GTransf{});
  ExpectWriterTextRefused("GTransf2d", kTransf2d, GTransf2d{});
  ExpectWriterTextRefused("GPtFence", kFence, t[0].Fence());
  ExpectWriterTextRefused("GPtFrustum", kFrustum, t[1].Frustum());
  ExpectWriterTextRefused("GRtPrism", kPrism, t[2].Prism());
}

// Only the G4x4 reader takes its writer's text as it stands: the sixteen numbers, stopping before the legend.
TEST_F(TextRoundTripTest, G4x4ReadsItsWritersText) {
  for (const G4x4& m : {canon::kIdentity4x4, canon::kDistinct4x4}) {
    TextStream stream(TextOf(m));
    G4x4 read = canon::kSentinel4x4;
    long status = 7;
    GRead_from_File(stream.get(), read, &status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(SameFields(Fields(read), Fields(m)));
    EXPECT_EQ(stream.Rest(),
              "\nG4x4: Rotation, Translation, extras\nRotation: 0 1 2, 4 5 6, 8 9 10\n"
              "Translation: 12 13 14\nExtras(perspective): 3 7 11 15\n");
  }
}

// Sixteen significant digits are not always enough for a double: 0.1 + 0.2 comes back as 0.3, one unit in the last
// place below it, and the largest double is printed above itself and comes back infinite.
TEST_F(TextRoundTripTest, SixteenDigitsLoseTheLastBitOfSomeDoubles) {
  const double sum = 0.1 + 0.2;
  const GBox box = {{sum, 1.7976931348623157e308, 0}, {0, 0, 0}};
  TextStream stream(BareNumbers(TextOf(box)));
  GBox read = {};
  long status = 7;
  GRead_from_File(stream.get(), read, &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(read.m_low.m_x, 0.3);
  EXPECT_EQ(read.m_low.m_x, std::nextafter(sum, 0));
  EXPECT_TRUE(std::isinf(read.m_low.m_y));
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

TEST_F(TextRoundTripTest, ReadersSurviveAnyText) {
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
