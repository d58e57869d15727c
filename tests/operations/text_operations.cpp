// The table's entries for the text form.
// Every writer, its numbers read back by the reader as the text carries them (bit for bit for the ordinary values,
// whose numbers have at most sixteen significant digits, and for every special value), the labelled text refused by
// every reader but the G4x4's, a point count above 100, and point arrays that are missing.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "io/text_values.h"
#include "operations/checks.h"
#include "operations/ordinary.h"
#include "operations/table.h"
#include "support/canonical_values.h"

namespace operations {

namespace {

// The most positions a reader writes into a value's array.
constexpr uint32_t kMostTextPoints = 100;
constexpr GPosition kUntouched = {-7, -7, -7};

// A number as the writers print it in the given form and the readers read it back.
double Carried(double x, const char* format = "%20.15le") {
  if (std::isnan(x)) return x;
  char text[512];
  std::snprintf(text, sizeof text, format, x);
  return std::strtod(text, nullptr);
}

// Each number of a record as its text carries it.
template <class T>
T Carried(const T& value) {
  double d[sizeof(T) / sizeof(double)];
  std::memcpy(d, &value, sizeof d);
  for (double& x : d) x = Carried(x);
  T carried;
  std::memcpy(&carried, d, sizeof d);
  return carried;
}
GTransf Carried(const GTransf& t) {
  return {Carried(t.m_matrix), Carried(t.m_translation), Carried(t.m_scaling),
          t.m_hasRotation,     t.m_hasReflection,        t.m_hasShear};
}
GTransf2d Carried(const GTransf2d& t) {
  return {Carried(t.m_matrix), Carried(t.m_translation), Carried(t.m_scaling),
          t.m_hasRotation,     t.m_hasReflection,        t.m_hasShear};
}
// The radius is written in fixed form with fifteen decimals.
GBoreLine Carried(const GBoreLine& line) {
  return {Carried(line.m_point), Carried(line.m_direction), Carried(line.m_front), Carried(line.m_back),
          Carried(line.m_radius, "%15.15lf")};
}
GBoreCone Carried(const GBoreCone& cone) { return {Carried(cone.m_boreLine), Carried(cone.m_eyePoint)}; }

template <class T>
bool Same(const T& a, const T& b) {
  return SameNumbers(a, b);
}
bool Same(const GTransf& a, const GTransf& b) { return SameTransf(a, b); }
bool Same(const GTransf2d& a, const GTransf2d& b) { return SameTransf(a, b); }

// Copies the tokens of a text that are numbers as a whole, one blank after each, to another stream: the text without
// its header lines, labels and point indices.
void CopyBareNumbers(std::FILE* from, std::FILE* to) {
  std::rewind(from);
  char word[512];
  while (std::fscanf(from, "%511s", word) == 1) {
    char* end = nullptr;
    std::strtod(word, &end);
    if (end != word && *end == '\0') {
      std::fputs(word, to);
      std::fputc(' ', to);
    }
  }
  std::rewind(to);
}

// The value's text: written without a failure and refused by the reader as it stands (but for the G4x4's, which
// reads as written), then read back from its bare numbers into target. Returns the reader's status, or -1 where no
// stream could be had.
template <class T>
long ReadBack(Arguments& a, Results& o, const T& value, T& target, bool asWritten = false) {
  std::FILE* written = a.Stream();
  std::FILE* bare = asWritten ? written : a.Stream();
  if (written == nullptr || bare == nullptr) return -1;
  long status = -1;
  GPrint_to_File(written, value, &status);
  o.Expect(status == 0, "a writer failed");
  std::rewind(written);
  if (!asWritten) {
    T labelled = target;
    GRead_from_File(written, labelled, &status);
    o.Expect(status == 2, "a reader took the labelled text for numbers");
    CopyBareNumbers(written, bare);
  }
  GRead_from_File(bare, target, &status);
  return status;
}

// The text read back holds what it carries.
template <class T>
void ExpectReadBack(Arguments& a, Results& o, const T& value, T target, bool asWritten = false) {
  const long status = ReadBack(a, o, value, target, asWritten);
  if (status == -1) return;
  o.Expect(status == 0, "a reader refused its writer's numbers");
  o.Expect(Same(target, Carried(value)), "the numbers read back differ");
}

// A fence's or prism's positions read back as their text carries them, for a count of at most 100, and nothing
// written beyond them; for a count above 100 no position at all.
void ExpectPositionsReadBack(Results& o, const GPosition* read, const GPosition* written, uint32_t count) {
  const uint32_t n = count <= kMostTextPoints ? count : 0;
  bool same = true;
  for (uint32_t i = 0; i < kMostTextPoints; ++i)
    same = same && SameNumbers(read[i], i < n ? Carried(written[i]) : kUntouched);
  o.Expect(same, "the positions read back differ");
}

// Room for the positions a reader may write, each kUntouched.
GPosition* Room(Arguments& a) {
  GPosition* room = a.Array<GPosition>(kMostTextPoints);
  for (uint32_t i = 0; i < kMostTextPoints; ++i) room[i] = kUntouched;
  return room;
}

const GPtFence& FenceOf(const GPtFence& fence) { return fence; }
const GPtFence& FenceOf(const GPtFrustum& frustum) { return frustum.m_fence; }

// The eye point is read after a fence that was read whole.
void ExpectEyeReadBack(Results&, const GPtFence&, const GPtFence&, bool) {}
void ExpectEyeReadBack(Results& o, const GPtFrustum& written, const GPtFrustum& read, bool fenceRead) {
  o.Expect(SameNumbers(read.m_eyePoint, fenceRead ? Carried(written.m_eyePoint) : kUntouched),
           "the eye point read back differs");
}

// The text of a fence or a frustum read back into target, whose array has room for 100 positions: its count and, for
// at most 100 positions, the positions, the direction, the depths and the eye point as the text carries them; a count
// above 100 gives the status 1 and nothing more.
template <class T>
void ExpectFenceReadBack(Arguments& a, Results& o, const T& value, T target) {
  const long status = ReadBack(a, o, value, target);
  if (status == -1) return;
  const GPtFence& fence = FenceOf(value);
  const GPtFence& read = FenceOf(target);
  const bool many = fence.m_numPoints > kMostTextPoints;
  o.Expect(status == (many ? 1 : 0), "a fence reader's status");
  o.Expect(read.m_numPoints == fence.m_numPoints, "the count read back differs");
  ExpectPositionsReadBack(o, read.m_points, fence.m_points, fence.m_numPoints);
  if (!many)
    o.Expect(SameNumbers(read.m_direction, Carried(fence.m_direction)) &&
                 SameNumbers(read.m_front, Carried(fence.m_front)) && SameNumbers(read.m_back, Carried(fence.m_back)),
             "the numbers read back differ");
  ExpectEyeReadBack(o, value, target, !many);
}

// The reader of a fence or prism without an array refuses and writes nothing.
template <class T>
void ExpectRefusedWithoutArray(Arguments& a, Results& o, T target) {
  std::FILE* text = a.Stream();
  if (text == nullptr) return;
  std::fputs("4  0 0 0  1 0 0  1 1 0  0 0 0  0 0 1  1 -1", text);
  std::rewind(text);
  target.m_points = nullptr;
  const T before = target;
  long status = -1;
  GRead_from_File(text, target, &status);
  o.Expect(status == 2 && target.m_numPoints == before.m_numPoints, "a reader without an array read");
  GPrint_to_File(text, target, &status);
  o.Expect(status == 2, "a writer without an array wrote");
}

// The texts of a value of each of two types, each read back into a value of zeros.
template <class A, class B>
Operation TextsOf(const char* name, std::vector<double> ordinary) {
  return {name, std::move(ordinary), [](Arguments& a, Results& o) {
            const A first = a.Read<A>();
            const B second = a.Read<B>();
            ExpectReadBack(a, o, first, A{});
            ExpectReadBack(a, o, second, B{});
          }};
}

std::vector<Operation> TextEntries() {
  using namespace text_values;
  return {
      {"G4x4 text", Flat(canon::kDistinct4x4),
       [](Arguments& a, Results& o) {
         const G4x4 m = a.Matrix4();
         ExpectReadBack(a, o, m, canon::kSentinel4x4, true);
       }},
      TextsOf<GMatrix, GMatrix2d>("GMatrix and GMatrix2d text", Flat(canon::kDistinctMatrix, kMatrix2d)),
      TextsOf<GBox, GBox2d>("GBox and GBox2d text", Flat(kBox, kBox2d)),
      TextsOf<GTransf, GTransf2d>("GTransf and GTransf2d text", Flat(kTransf, kTransf2d)),
      {"GBoreLine and GBoreCone text", Flat(kBoreLine, kBoreCone.m_eyePoint),
       [](Arguments& a, Results& o) {
         const GBoreLine line = a.BoreLine();
         const GBoreCone cone = {line, a.Position()};
         ExpectReadBack(a, o, line, GBoreLine{});
         ExpectReadBack(a, o, cone, GBoreCone{});
       }},
      // The eye point follows a fence that was read whole.
      {"GPtFence and GPtFrustum text",
       Flat(std::vector<GPosition>(g_square, g_square + 5), kFence.m_direction, kFence.m_front, kFence.m_back,
            kFrustum.m_eyePoint),
       [](Arguments& a, Results& o) {
         const uint32_t n = static_cast<uint32_t>(a.Count(5, 299));
         GPosition* points = a.Polygon(n);
         const GUnitVector d = a.Unit();
         const double front = a.D(), back = a.D();
         const GPtFence fence = {n, points, d, front, back};
         const GPtFrustum frustum = {fence, a.Position()};
         ExpectFenceReadBack(a, o, fence, GPtFence{0, Room(a), {}, 0, 0});
         ExpectFenceReadBack(a, o, frustum, GPtFrustum{{0, Room(a), {}, 0, 0}, kUntouched});
         // A count above 100, and no array.
         std::FILE* many = a.Stream();
         if (many == nullptr) return;
         std::fputs("101", many);
         std::rewind(many);
         GPtFence tooMany = {0, Room(a), {}, 0, 0};
         long status = -1;
         GRead_from_File(many, tooMany, &status);
         o.Expect(status == 1 && tooMany.m_numPoints == 101, "a count above 100");
         ExpectPositionsReadBack(o, tooMany.m_points, nullptr, 101);
         ExpectRefusedWithoutArray(a, o, GPtFence{0, nullptr, {}, 0, 0});
       }},
      {"GRtPrism text", Flat(kPrism.m_transf, std::vector<GPosition>(g_triangle, g_triangle + 4), kPrism.m_height),
       [](Arguments& a, Results& o) {
         const GTransf t = a.Transf();
         const uint32_t n = static_cast<uint32_t>(a.Count(4, 299));
         GPosition* points = a.Polygon(n);
         const GRtPrism prism = {t, points, n, a.D()};
         GRtPrism read = {GTransf{}, Room(a), 0, 0};
         const long status = ReadBack(a, o, prism, read);
         if (status == -1) return;
         const bool many = n > kMostTextPoints;
         o.Expect(status == (many ? 1 : 0), "a prism reader's status");
         o.Expect(SameTransf(read.m_transf, Carried(t)) && read.m_numPoints == n, "the numbers read back differ");
         ExpectPositionsReadBack(o, read.m_points, points, n);
         if (!many) o.Expect(SameNumbers(read.m_height, Carried(prism.m_height)), "the height read back differs");
         ExpectRefusedWithoutArray(a, o, GRtPrism{GTransf{}, nullptr, 0, 0});
       }},
  };
}

}  // namespace

std::vector<Operation> TextOperations() { return TextEntries(); }

}  // namespace operations
