// The bad-input sweep of the text form: every writer with the special values in every field, and its numbers read
// back by the reader, bit for bit. The base values carry at most sixteen significant digits, which the writers'
// "%20.15le" holds exactly, and so does every special value; only the bore line's radius, written in fixed form with
// fifteen decimals, comes back as that form reads.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "io/text_values.h"
#include "support/canonical_values.h"
#include "support/kernel_test.h"
#include "support/text_stream.h"
#include "sweep/cases.h"
#include "sweep/sweep.h"

using namespace sweep;
using text_values::BareNumbers;
using text_values::Fields;

namespace {

// The same numbers, a NaN matching any NaN (the text of a NaN keeps its sign, not its payload).
bool SameNumbers(const std::vector<double>& a, const std::vector<double>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!(std::memcmp(&a[i], &b[i], sizeof a[i]) == 0 || (std::isnan(a[i]) && std::isnan(b[i])))) return false;
  return true;
}

// The radius as its fixed form "%15.15lf" carries it.
double AsFixedText(double radius) {
  char text[512];
  std::snprintf(text, sizeof text, "%15.15lf", radius);
  return std::strtod(text, nullptr);
}

// The value's text: written without a failure, then read back from its bare numbers into target (for the G4x4, from
// the text as it stands), which must then hold expected.
template <class T>
void ExpectReadBack(Out& o, const T& value, T target, const std::vector<double>& expected, bool asWritten = false) {
  TextStream written;
  long status = -1;
  GPrint_to_File(written.get(), value, &status);
  o.Expect(status == 0, "a writer failed");
  const std::string text = written.Contents();
  TextStream read(asWritten ? text : BareNumbers(text));
  GRead_from_File(read.get(), target, &status);
  o.Expect(status == 0, "a reader refused its writer's numbers: " + text);
  o.Expect(SameNumbers(Fields(target), expected), "the numbers read back differ: " + text);
}

std::vector<double> WithFixedRadius(std::vector<double> fields, std::size_t radiusAt) {
  fields[radiusAt] = AsFixedText(fields[radiusAt]);
  return fields;
}

// A polygon's positions for a fence, a frustum or a prism to be written from, and room for the reader's.
struct Polygon {
  std::vector<GPosition> points;
  std::vector<GPosition> room = std::vector<GPosition>(100, GPosition{-7, -7, -7});
  Polygon(Args& a, std::size_t n) : points(a.Positions(n)) {}
};

std::vector<Case> TextCases() {
  using namespace text_values;
  return {
      {"G4x4 text", Flat(canon::kDistinct4x4),
       [](Args& a, Out& o) {
         const G4x4 m = a.Matrix4();
         ExpectReadBack(o, m, canon::kSentinel4x4, Fields(m), true);
       }},
      {"GMatrix and GMatrix2d text", Flat(canon::kDistinctMatrix, kMatrix2d),
       [](Args& a, Out& o) {
         const GMatrix m = a.Matrix();
         const GMatrix2d m2 = a.Matrix2d();
         ExpectReadBack(o, m, GMatrix{}, Fields(m));
         ExpectReadBack(o, m2, GMatrix2d{}, Fields(m2));
       }},
      {"GBox and GBox2d text", Flat(kBox, kBox2d),
       [](Args& a, Out& o) {
         const GBox box = a.Box();
         const GBox2d box2 = a.Box2d();
         ExpectReadBack(o, box, GBox{}, Fields(box));
         ExpectReadBack(o, box2, GBox2d{}, Fields(box2));
       }},
      {"GTransf and GTransf2d text", Flat(kTransf, kTransf2d),
       [](Args& a, Out& o) {
         const GTransf t = a.Transf();
         const GTransf2d t2 = a.Transf2d();
         ExpectReadBack(o, t, GTransf{}, Fields(t));
         ExpectReadBack(o, t2, GTransf2d{}, Fields(t2));
       }},
      {"GBoreLine and GBoreCone text", Flat(kBoreLine, kBoreCone.m_eyePoint),
       [](Args& a, Out& o) {
         const GBoreLine line = a.BoreLine();
         const GBoreCone cone = {line, a.Position()};
         ExpectReadBack(o, line, GBoreLine{}, WithFixedRadius(Fields(line), 8));
         ExpectReadBack(o, cone, GBoreCone{}, WithFixedRadius(Fields(cone), 8));
       }},
      {"GPtFence and GPtFrustum text",
       Flat(std::vector<GPosition>(g_square, g_square + 5), kFence.m_direction, kFence.m_front, kFence.m_back,
            kFrustum.m_eyePoint),
       [](Args& a, Out& o) {
         Polygon polygon(a, 5);
         const GUnitVector d = a.Unit();
         const double front = a.D(), back = a.D();
         const GPtFence fence = {5, polygon.points.data(), d, front, back};
         const GPtFrustum frustum = {fence, a.Position()};
         ExpectReadBack(o, fence, GPtFence{0, polygon.room.data(), {}, 0, 0}, Fields(fence));
         ExpectReadBack(o, frustum, GPtFrustum{{0, polygon.room.data(), {}, 0, 0}, {}}, Fields(frustum));
       }},
      {"GRtPrism text", Flat(kPrism.m_transf, std::vector<GPosition>(g_triangle, g_triangle + 4), kPrism.m_height),
       [](Args& a, Out& o) {
         const GTransf t = a.Transf();
         Polygon polygon(a, 4);
         const GRtPrism prism = {t, polygon.points.data(), 4, a.D()};
         ExpectReadBack(o, prism, GRtPrism{{}, polygon.room.data(), 0, 0}, Fields(prism));
       }},
  };
}

}  // namespace

std::vector<Case> sweep::TextFamilyCases() { return TextCases(); }

namespace {

class TextSweep : public KernelTest {};

TEST_F(TextSweep, EveryFieldTakesEverySpecialValue) { Sweep(TextFamilyCases()); }

}  // namespace
