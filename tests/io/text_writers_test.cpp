// The text writers: each type's exact text, number forms, a comma locale, null point arrays and refused output.
#include <clocale>
#include <cstdio>
#include <functional>
#include <string>

#include "io/text_values.h"
#include "support/canonical_values.h"
#include "support/comma_locale.h"
#include "support/kernel_test.h"
#include "support/text_stream.h"

using ::testing::IsEmpty;

namespace {

using namespace text_values;

class TextWritersTest : public KernelTest {};

// 0, 1 and -1 in the writers' exponent form, to keep the longer texts readable.
const std::string Z = "0.000000000000000e+00";
// These strings are initialized in the order of their definitions, so Z, O and M must stay above
// the expected texts that are joined from them.
const std::string O = "1.000000000000000e+00";
const std::string M = "-1.000000000000000e+00";

// Unlike the other types' texts, this one starts with numbers and has its legend at the end. The
// identity equals its own transpose, so this text alone could not show a swap of rows and columns;
// the counting matrix below does.
const std::string kIdentity4x4Text =
    "1.000000000000000e+00\n0.000000000000000e+00\n0.000000000000000e+00\n"
    "\n0.000000000000000e+00\n1.000000000000000e+00\n0.000000000000000e+00\n"
    "\n0.000000000000000e+00\n0.000000000000000e+00\n1.000000000000000e+00\n"
    "\n0.000000000000000e+00\n0.000000000000000e+00\n0.000000000000000e+00\n"
    "\n 0.000000000000000e+00\n 0.000000000000000e+00\n 0.000000000000000e+00\n"
    " 1.000000000000000e+00\n"
    "G4x4: Rotation, Translation, extras\n"
    "Rotation: 0 1 2, 4 5 6, 8 9 10\n"
    "Translation: 12 13 14\n"
    "Extras(perspective): 3 7 11 15\n";

// m[k] = k + 1, so that every element shows where it is printed.
const G4x4 kCounting4x4 = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}};
// Elements 3, 7, 11 and 15 are held back to the end, where a blank precedes each: the first line
// group is 1 2 3, the next 5 6 7, and the values 4, 8, 12 and 16 come last. The legend is left out
// here and added in WriterCases.
const std::string kCounting4x4Numbers =
    "1.000000000000000e+00\n2.000000000000000e+00\n3.000000000000000e+00\n"
    "\n5.000000000000000e+00\n6.000000000000000e+00\n7.000000000000000e+00\n"
    "\n9.000000000000000e+00\n1.000000000000000e+01\n1.100000000000000e+01\n"
    "\n1.300000000000000e+01\n1.400000000000000e+01\n1.500000000000000e+01\n"
    "\n 4.000000000000000e+00\n 8.000000000000000e+00\n 1.200000000000000e+01\n"
    " 1.600000000000000e+01\n";

// The blanks after the labels differ so that the last three numbers start in the same column.
// GBoreCone's expected text contains this string whole, header line included.
const std::string kBoreLineText =
    "GBoreLine:\n"
    " point: 1.000000000000000e+00 -2.000000000000000e+00 3.000000000000000e+00\n"
    " direction: " +
    Z +
    " 6.000000000000000e-01 8.000000000000000e-01\n"
    " front:  1.000000000000000e+01\n"
    " back:   -1.000000000000000e+30\n"
    " radius: 0.500000000000000\n";

// The fifth point repeats the first because the square is stored closed, and the writer prints it
// like any other. The frustum's text embeds this string, so a change to the fence's form shows in
// both cases.
const std::string kSquareFenceText =
    "GPtFence:\n"
    " number of points: 5\n"
    " [0] " +
    Z + " " + Z + " " + Z +
    "\n"
    " [1] " +
    O + " " + Z + " " + Z +
    "\n"
    " [2] " +
    O + " " + O + " " + Z +
    "\n"
    " [3] " +
    Z + " " + O + " " + Z +
    "\n"
    " [4] " +
    Z + " " + Z + " " + Z +
    "\n"
    " direction: " +
    Z + " " + Z + " " + O +
    "\n"
    " front: 2.000000000000000e+00\n"
    " back:  -1.000000000000000e+00\n";

const std::string kBoxText =
    "GBox:\n"
    " low:  0.000000000000000e+00 0.000000000000000e+00 0.000000000000000e+00\n"
    " high: 1.000000000000000e+00 2.000000000000000e+00 3.000000000000000e+00\n";

// The std::function hides which overload is called and on which value, so that one loop can run
// them all.
struct WriterCase {
  // Appears only in failure messages, to tell the cases apart.
  const char* type;
  std::function<void(FILE*, long*)> write;
  std::string text;
};

// Both the exact-text test and the output-error test run this table, so a case added here is
// covered by both. The lambdas capture nothing and use only objects at namespace scope, which lets
// them outlive this call.
std::vector<WriterCase> WriterCases() {
  return {
      {"GBox", [](FILE* f, long* s) { GPrint_to_File(f, kBox, s); }, kBoxText},
      {"G4x4 identity", [](FILE* f, long* s) { GPrint_to_File(f, canon::kIdentity4x4, s); }, kIdentity4x4Text},
      {"G4x4 counting", [](FILE* f, long* s) { GPrint_to_File(f, kCounting4x4, s); },
       kCounting4x4Numbers + "G4x4: Rotation, Translation, extras\nRotation: 0 1 2, 4 5 6, 8 9 10\n"
                             "Translation: 12 13 14\nExtras(perspective): 3 7 11 15\n"},
      {"GBoreLine", [](FILE* f, long* s) { GPrint_to_File(f, kBoreLine, s); }, kBoreLineText},
      {"GBoreCone", [](FILE* f, long* s) { GPrint_to_File(f, kBoreCone, s); },
       "GBoreCone:\n" + kBoreLineText + " eye point: " + Z + " " + Z + " -5.000000000000000e+00\n"},
      {"GBox2d", [](FILE* f, long* s) { GPrint_to_File(f, kBox2d, s); },
       "GBox2d:\n"
       " low:  -1.500000000000000e+00 2.500000000000000e-01\n"
       " high: 2.000000000000000e+00 1.000000000000000e+30\n"},
      {"GMatrix2d", [](FILE* f, long* s) { GPrint_to_File(f, kMatrix2d, s); },
       "GMatrix2d (in rows):\n"
       " 5.000000000000000e-01 -2.000000000000000e+00\n"
       " 3.000000000000000e+00 1.000000000000000e-300\n"},
      {"GMatrix", [](FILE* f, long* s) { GPrint_to_File(f, canon::kDistinctMatrix, s); },
       "GMatrix (in rows):\n"
       " 2.000000000000000e+00 3.000000000000000e+00 5.000000000000000e+00\n"
       " 7.000000000000000e+00 1.100000000000000e+01 1.300000000000000e+01\n"
       " 1.700000000000000e+01 1.900000000000000e+01 2.300000000000000e+01\n"},
      {"GTransf", [](FILE* f, long* s) { GPrint_to_File(f, kTransf, s); },
       "GTransf:\n"
       "GMatrix (in rows):\n"
       " " +
           Z + " " + O + " " + Z +
           "\n"
           " " +
           M + " " + Z + " " + Z +
           "\n"
           " " +
           Z + " " + Z + " " + O +
           "\n"
           " translation: 1.000000000000000e+00 -2.000000000000000e+00 5.000000000000000e-01\n"
           " scaling: 2.000000000000000e+00\n"
           " hasRot: 1\n"
           " hasRef: 0\n"
           " hasShe: 0\n"},
      {"GTransf2d", [](FILE* f, long* s) { GPrint_to_File(f, kTransf2d, s); },
       "GTransf2d:\n"
       "GMatrix2d (in rows):\n"
       " " +
           Z + " " + O +
           "\n"
           " " +
           M + " " + Z +
           "\n"
           " translation: 3.000000000000000e+00 -4.000000000000000e+00\n"
           " scaling: 5.000000000000000e-01\n"
           " hasRot: 1\n"
           " hasRef: 1\n"
           " hasShe: 0\n"},
      {"GPtFence", [](FILE* f, long* s) { GPrint_to_File(f, kFence, s); }, kSquareFenceText},
      {"GPtFrustum", [](FILE* f, long* s) { GPrint_to_File(f, kFrustum, s); },
       "GPtFrustum:\n" + kSquareFenceText +
           " eye point: 5.000000000000000e-01 5.000000000000000e-01 1.000000000000000e+01\n"},
      {"GRtPrism", [](FILE* f, long* s) { GPrint_to_File(f, kPrism, s); },
       "GRtPrism:\n"
       "GTransf:\n"
       "GMatrix (in rows):\n"
       " " +
           O + " " + Z + " " + Z +
           "\n"
           " " +
           Z + " " + O + " " + Z +
           "\n"
           " " +
           Z + " " + Z + " " + O +
           "\n"
           " translation: " +
           Z + " " + Z + " " + O +
           "\n"
           " scaling: " +
           O +
           "\n"
           " hasRot: 0\n"
           " hasRef: 0\n"
           " hasShe: 0\n"
           " number of points: 4\n"
           " [0] " +
           Z + " " + Z + " " + Z +
           "\n"
           " [1] 4.000000000000000e+00 " +
           Z + " " + Z +
           "\n"
           " [2] " +
           Z + " 3.000000000000000e+00 " + Z +
           "\n"
           " [3] " +
           Z + " " + Z + " " + Z +
           "\n"
           " height: 2.500000000000000e+00\n"},
  };
}

void ExpectEveryWriterToPrintItsText() {
  for (const WriterCase& c : WriterCases()) {
    TextStream stream;
    long status = 7;
    c.write(stream.get(), &status);
    EXPECT_EQ(status, 0) << c.type;
    EXPECT_EQ(stream.Contents(), c.text) << c.type;
  }
}

TEST_F(TextWritersTest, EveryWriterPrintsItsExactText) {
  ExpectEveryWriterToPrintItsText();
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// A file written in one locale reads in every other: under a locale whose decimal separator is a comma the writers
// still print the C locale's point, and the process's locale stays as the caller set it.
TEST_F(TextWritersTest, CommaLocaleLeavesTheTextAsItIs) {
  if (!CommaLocale::Available()) GTEST_SKIP() << "the build made no comma locale";
  CommaLocale comma;
  ASSERT_TRUE(comma.Active());
  const std::string before = std::setlocale(LC_ALL, nullptr);
  ExpectEveryWriterToPrintItsText();
  EXPECT_EQ(std::setlocale(LC_ALL, nullptr), before);
  EXPECT_TRUE(comma.Active());
}

// The writer adds to what the stream holds, from where it stands.
TEST_F(TextWritersTest, WritersAppendAtTheStreamsPosition) {
  TextStream stream("kept\n");
  // A stream made with text stands at its start; without this seek the first box would be written
  // over "kept".
  std::fseek(stream.get(), 0, SEEK_END);
  long status = 7;
  GPrint_to_File(stream.get(), kBox, &status);
  // The second box lands after the first only if the first call left the position at the end of
  // its own output.
  GPrint_to_File(stream.get(), kBox, &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(stream.Contents(), "kept\n" + kBoxText + kBoxText);
}

// Numbers of every size keep the exponent form, with three exponent digits where they are needed; a finite number
// is never padded to the field width. The radius alone is printed in fixed form.
TEST_F(TextWritersTest, NumberForms) {
  // The exponent form takes at least 21 characters (one digit, the point, 15 decimals, e+00), more
  // than the field width of 20, hence no padding. Fifteen decimals round the largest double up to
  // 1.797693134862316e+308. 1e30 is both front and radius, to set the two forms side by side:
  // fixed form spells out the binary value nearest to 1e30.
  const GBoreLine line = {{-0.0, 1e-300, 1.7976931348623157e308}, {5e-324, -1e100, 123456.789}, 1e30, 0, 1e30};
  TextStream stream;
  long status = 7;
  GPrint_to_File(stream.get(), line, &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(stream.Contents(),
            "GBoreLine:\n"
            " point: -0.000000000000000e+00 1.000000000000000e-300 1.797693134862316e+308\n"
            " direction: 4.940656458412465e-324 -1.000000000000000e+100 1.234567890000000e+05\n"
            " front:  1.000000000000000e+30\n"
            " back:   0.000000000000000e+00\n"
            " radius: 1000000000000000019884624838656.000000000000000\n");
}

// A missing point array: the fence and the prism write nothing, the frustum only its header line.
TEST_F(TextWritersTest, NullPointArrays) {
  GPtFence fence = kFence;
  // Only the pointer is cleared; the count stays 5, so it is the missing array and not an empty
  // fence that is tested.
  fence.m_points = nullptr;
  // Copies the fence, so this must follow the line that clears its pointer.
  GPtFrustum frustum = {fence, kFrustum.m_eyePoint};
  GRtPrism prism = kPrism;
  prism.m_points = nullptr;
  // The lambdas in this table refer to the local values above and may only be called while those
  // exist.
  struct Case {
    const char* type;
    std::function<void(FILE*, long*)> write;
    const char* text;
  } cases[] = {
      {"GPtFence", [&](FILE* f, long* s) { GPrint_to_File(f, fence, s); }, ""},
      {"GPtFrustum", [&](FILE* f, long* s) { GPrint_to_File(f, frustum, s); }, "GPtFrustum:\n"},
      {"GRtPrism", [&](FILE* f, long* s) { GPrint_to_File(f, prism, s); }, ""},
  };
  for (const Case& c : cases) {
    TextStream stream;
    long status = 7;
    c.write(stream.get(), &status);
    EXPECT_EQ(status, 2) << c.type;
    // The prism's empty text also shows that its transformation is not printed before the array is
    // found missing.
    EXPECT_EQ(stream.Contents(), c.text) << c.type;
  }
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// A stream that refuses the output is a failure, not a success; the first refusal sets its error indicator, and a
// stream that refuses the text again, its indicator set, still gives 2 (some C runtimes then report a formatted
// output call as written), on every platform. The indicator stays set.
TEST_F(TextWritersTest, OutputErrorGivesStatus2EveryTime) {
  for (const WriterCase& c : WriterCases()) {
    ReadOnlyStream stream;
    for (int round = 1; round <= 2; ++round) {
      long status = 7;
      c.write(stream.get(), &status);
      EXPECT_EQ(status, 2) << c.type << ", write " << round;
      EXPECT_NE(std::ferror(stream.get()), 0) << c.type << ", write " << round;
    }
  }
  EXPECT_THAT(sink::Messages(), IsEmpty());
}

// An error the writer did not cause (here a read from a stream opened for writing only) stays the stream's: the
// writer writes its text, succeeds, and leaves the indicator set. Not every C runtime sets the indicator for such a
// read (Wine's does not, and has no other way to set it on a stream that still writes): there the test has nothing
// to show.
TEST_F(TextWritersTest, AnEarlierErrorOfTheStreamStaysSet) {
  const std::string name = "earlier_error.txt";
  std::FILE* stream = std::fopen(name.c_str(), "wb");
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(std::fgetc(stream), EOF);
  if (std::ferror(stream) == 0) {
    std::fclose(stream);
    std::remove(name.c_str());
    GTEST_SKIP() << "a read from a stream opened for writing leaves its error indicator clear here";
  }
  long status = 7;
  GPrint_to_File(stream, kBox, &status);
  EXPECT_EQ(status, 0);
  EXPECT_NE(std::ferror(stream), 0);
  std::fclose(stream);
  std::FILE* written = std::fopen(name.c_str(), "rb");
  ASSERT_NE(written, nullptr);
  char text[256] = {};
  const std::size_t size = std::fread(text, 1, sizeof text - 1, written);
  std::fclose(written);
  std::remove(name.c_str());
  EXPECT_EQ(std::string(text, size), kBoxText);
}

}  // namespace
