// The table's entries for the validity assertions.
// Every type's assertion with any number in any field; a value with an invalid coordinate (NaN, infinite, or non-zero
// below 2^-665) is invalid.
#include <cmath>
#include <cstdint>

#include "operations/checks.h"
#include "operations/ordinary.h"
#include "operations/table.h"
#include "support/canonical_values.h"

namespace operations {

using namespace ordinary;

namespace {

// Zero of either sign passes, since x != 0 is false for it. NaN and the infinities are caught by
// the first test, before the magnitude is looked at. 2^-665 is about 6.5e-201, so 1e-201 is
// invalid and 1e-200 is not.
bool Invalid(double x) { return !std::isfinite(x) || (x != 0 && std::fabs(x) < std::ldexp(1.0, -665)); }

// Serves whatever holds m_x, m_y and m_z: a position, a vector, a corner of a box or a
// translation.
template <class T>
bool AnyInvalid(const T& v) {
  return Invalid(v.m_x) || Invalid(v.m_y) || Invalid(v.m_z);
}

// *valid is written, 0 or 1, and 0 where the value holds an invalid coordinate.
void ExpectVerdict(Results& o, int valid, bool hasInvalid) {
  o.Flag(valid);
  // The check runs one way: a value whose coordinates all pass may be refused on other grounds, so
  // a verdict of 0 is not questioned then.
  if (hasInvalid) o.Expect(valid == 0, "a value with an invalid coordinate passed");
}

// An entry's function must read its arguments in the order in which Flat laid them out: the first
// list holds 3 + 3 + 3 + 6 = 15 numbers for a position, a vector, a unit vector and a box.
std::vector<Operation> AssertionEntries() {
  return {
      {"Gassert_valid of positions, vectors and boxes", Flat(kPoint, kVector, Direction(), kBox),
       [](Arguments& a, Results& o) {
         const GPosition p = a.Position();
         const GVector v = a.Vector();
         const GUnitVector u = a.Unit();
         const GBox box = a.Box();
         // -1 is neither verdict, so it cannot pass for one if the first call writes nothing.
         int valid = -1;
         Gassert_valid(p, &valid);
         ExpectVerdict(o, valid, AnyInvalid(p));
         Gassert_valid(v, &valid);
         ExpectVerdict(o, valid, AnyInvalid(v));
         Gassert_valid(box, &valid);
         ExpectVerdict(o, valid, AnyInvalid(box.m_low) || AnyInvalid(box.m_high));
         // The form without a verdict leaves nothing to compare; the calls themselves are what is
         // tried.
         Gassert_valid(p);
         Gassert_valid(v);
         Gassert_valid(u);
         Gassert_valid(box);
       }},
      {"Gassert_valid of matrices and transformations", Flat(Matrix(), Transf(), Similarity4x4()),
       [](Arguments& a, Results& o) {
         const GMatrix m = a.Matrix();
         const GTransf t = a.Transf();
         const G4x4 g = a.Matrix4();
         int valid = -1;
         Gassert_valid(m, &valid);
         bool invalid = false;
         for (double e : m.m_matrix) invalid = invalid || Invalid(e);
         ExpectVerdict(o, valid, invalid);
         Gassert_valid(t, &valid);
         // The scaling is held only to being finite: 1e-250 must fail as a translation coordinate
         // but is not judged here as a scaling.
         ExpectVerdict(o, valid, AnyInvalid(t.m_translation) || !std::isfinite(t.m_scaling));
         Gassert_valid(m);
         Gassert_valid(t);
         Gassert_valid(g);
       }},
      {"Gassert_valid of bore lines and cones", Flat(BoreLine(), kOtherPoint),
       [](Arguments& a, Results& o) {
         const GBoreLine line = a.BoreLine();
         const GPosition eye = a.Position();
         Gassert_valid(line);
         Gassert_valid(GBoreCone{line, eye});
         o.Add(eye);
       }},
      // With the positions' array and without it.
      {"Gassert_valid of fences, frustums and prisms", Flat(Square(), canon::kUnitZ, 1.0, 0.0, kOtherPoint),
       [](Arguments& a, Results& o) {
         const uint32_t n = static_cast<uint32_t>(a.Count(canon::kUnitSquareCount, 299));
         GPosition* points = a.Polygon(n);
         const GUnitVector d = a.Unit();
         const double front = a.D(), back = a.D();
         const GPosition eye = a.Position();
         // The second pass keeps the count n but has no array, so a count above zero then goes
         // with a null pointer.
         for (GPosition* array : {points, static_cast<GPosition*>(nullptr)}) {
           const GPtFence fence = {n, array, d, front, back};
           Gassert_valid(fence);
           Gassert_valid(GPtFrustum{fence, eye});
           Gassert_valid(
               GRtPrism{{canon::kIdentityMatrix, {eye.m_x, eye.m_y, eye.m_z}, front, 0, 0, 0}, array, n, back});
         }
         o.Add(eye);
       }},
      {"Gassert_valid of clip volumes and of the plane's types",
       Flat(GVector{1, 0, 0}, GVector{0, 1, 0}, GVector{0, 0, 1}, 0.5),
       [](Arguments& a, Results& o) {
         const GVector x = a.Vector(), y = a.Vector(), z = a.Vector();
         const double d = a.D();
         // The volume stores six planes whatever the count says, so 255 claims far more than there
         // are. The casts give the list one element type.
         for (unsigned char count : {static_cast<unsigned char>(a.Count(6, 255)), static_cast<unsigned char>(0),
                                     static_cast<unsigned char>(3), static_cast<unsigned char>(255)}) {
           const GClipVolume volume = {
               {{x.m_x, x.m_y, x.m_z, d}, {y.m_x, y.m_y, y.m_z, d}, {z.m_x, z.m_y, z.m_z, d}, {}, {}, {}}, count};
           Gassert_valid(volume);
         }
         // The plane's values are made from the numbers already read, so the entry needs no
         // further arguments.
         Gassert_valid(GPosition2d{x.m_x, x.m_y});
         Gassert_valid(GVector2d{y.m_x, y.m_y});
         Gassert_valid(GUnitVector2d{z.m_x, z.m_y});
         Gassert_valid(GBox2d{{x.m_x, x.m_y}, {y.m_x, y.m_y}});
         Gassert_valid(GMatrix2d{{x.m_x, x.m_y, y.m_x, y.m_y}});
         Gassert_valid(GTransf2d{{{x.m_x, x.m_y, y.m_x, y.m_y}}, {z.m_x, z.m_y}, d, 0, 1, 0});
         o.Add(d);
       }},
  };
}

}  // namespace

std::vector<Operation> AssertionOperations() { return AssertionEntries(); }

}  // namespace operations
