// The table's entries for boxes.
#include <climits>
#include <cmath>
#include <type_traits>

#include "operations/box_checks.h"
#include "operations/checks.h"
#include "operations/entry_makers.h"
#include "operations/ordinary.h"
#include "operations/table.h"
#include "support/canonical_values.h"

namespace operations {

using namespace ordinary;

namespace {

// A box clipped away leaves the canonical null box, or a null box as it was.
struct BoxClippedAway {
  // A null box need not hold the numbers of kNullBox, so one that was null before the clip may
  // also come back unchanged. A box that was not null has to become kNullBox exactly.
  static bool Holds(const GBox& before, const GBox& after) {
    return SameNumbers(after, kNullBox) || (before.IsNull() && SameNumbers(after, before));
  }
  // The message for a failure of Holds, kept beside it so that the rule and its wording travel
  // together as one template argument.
  static constexpr const char* kWhat = "a box clipped away is neither the null box nor the null box it was";
};

std::vector<Operation> BuilderAndQueryOperations() {
  return {
      {"BuildBox", Flat(kPoint, kOtherPoint, GPosition{0, 0, 7}),
       [](Arguments& a, Results& o) {
         // Braces evaluate their elements from left to right, so the three positions are read in
         // the order of the list. As arguments of a function call they could be read in any order.
         const GPosition first[3] = {a.Position(), a.Position(), a.Position()};
         o.Add(BuildBox(first[0], first[1]));
         o.Add(BuildBox(first[2]));
         o.Add(BuildBox(first[0].m_x, first[0].m_y, first[0].m_z, first[1].m_x, first[1].m_y, first[1].m_z));
         // GBox is named because it cannot be deduced from the arguments. The lambda gets a null
         // array when the count is 0.
         ExpectBoundingBox<GBox>(a, o, first, [](unsigned long n, GPosition* points) { return BuildBox(n, points); });
       }},
      // The corners run from low to high.
      {"GBox queries", Flat(kBox, kOtherBox, kPoint, 1e-3),
       [](Arguments& a, Results& o) {
         const GBox b = a.Box(), c = a.Box();
         const GPosition p = a.Position();
         const double tol = a.D();
         const GPosition* corners = ExpectQueries<GBox, GPosition, 8>(a, o, b, c, p, tol);
         // The corner opposite the first has index 6, not 7, in the order that GiveCorners writes.
         o.Expect(SameNumbers(corners[0], b.m_low) && SameNumbers(corners[6], b.m_high),
                  "the corners are out of order");
       }},
      // Any index gives a corner inside the box, the same through the const and the other access.
      {"GBox corners", Flat(kBox),
       [](Arguments& a, Results& o) {
         // The box is not const, so that b[i] picks the access for a changeable box and
         // constant[i] the const one.
         GBox b = a.Box();
         const GBox& constant = b;
         // Index 2 is tried in every run beside the argument's, which under the fuzz target may
         // lie far beyond the eight corners.
         for (unsigned i : {static_cast<unsigned>(a.Count(1, UINT_MAX)), 2u}) {
           o.Expect(Inside(b[i], b) && SameNumbers(constant[i], b[i]), "a corner outside its box");
           o.Add(constant[i]);
         }
       }},
  };
}

// The further argument sets put a null box on the left, an inverted one on the right and an
// infinite one on the right, besides the ordinary pair.
std::vector<Operation> SetOperations() {
  return {
      {"GBox & and |",
       Flat(kBox, kOtherBox),
       [](Arguments& a, Results& o) {
         const GBox b = a.Box(), c = a.Box();
         ExpectSetOperations(o, b, c);
       },
       {Flat(canon::kNullBox, kOtherBox), Flat(kBox, canon::kInvertedBox), Flat(kBox, canon::kInfiniteBox)}},
  };
}

// box * m, m * box and the in-place form, which is box * m but m * box for a 4x4 matrix: a null box maps to the
// canonical null box.
template <class M>
Operation Mapping(const char* name, const M& ordinary, std::vector<std::vector<double>> degenerate) {
  return {name, Flat(kBox, ordinary),
          [](Arguments& a, Results& o) {
            GBox box = a.Box();
            const M m = a.Read<M>();
            const bool finite = Finite(box, m);
            // Both products and the checks for a null box come before *=, which overwrites the box
            // they start from.
            const GBox right = o.Honest(finite, [&] { return box * m; });
            const GBox left = o.Honest(finite, [&] { return m * box; });
            o.Add(right);
            o.Add(left);
            ExpectNullStaysNull(o, box, right);
            ExpectNullStaysNull(o, box, left);
            o.Add(box *= m);
            // For a box that the mapping sends to different places from left and right, the wrong
            // choice here would fail, so a new M must follow box * m or be added to the test.
            o.Expect(SameNumbers(box, std::is_same<M, G4x4>::value ? left : right), "GBox *= is not its product");
          },
          degenerate};
}

std::vector<Operation> MappingOperations() {
  return {
      // A divisor below DBL_EPSILON gives the infinite box, or the null box for a null box.
      {"GBox * and / scalar",
       Flat(kBox, 2.5),
       [](Arguments& a, Results& o) {
         GBox box = a.Box();
         const double s = a.D();
         const GBox scaled = box * s, divided = box / s;
         o.Add(scaled);
         o.Add(divided);
         o.Expect(SameNumbers(s * box, scaled), "s * box is not box * s");
         ExpectNullStaysNull(o, box, scaled);
         ExpectNullStaysNull(o, box, divided);
         // The bound is strict and takes either sign, so 0.0 and -1e-17 count as zero divisors. A
         // NaN divisor fails the comparison and is not judged.
         if (std::fabs(s) < canon::kEps && !box.IsNull())
           o.Expect(SameNumbers(divided, kInfiniteBox), "a division by zero is not the infinite box");
         // *= works on a copy because /= below still needs the box as it was read.
         GBox copy = box;
         o.Add(copy *= s);
         o.Expect(SameNumbers(copy, scaled), "GBox *= s is not *");
         o.Add(box /= s);
         o.Expect(SameNumbers(box, divided), "GBox /= s is not /");
       },
       {Flat(canon::kNullBox, 2.5), Flat(kBox, 0.0)}},
      Mapping<GMatrix>("GBox and GMatrix", Matrix(), {Flat(canon::kNullBox, Matrix())}),
      Mapping<GTransf>("GBox and GTransf", Transf(), {Flat(canon::kNullBox, Transf()), Flat(kBox, canon::kNullTransf)}),
      Mapping<G4x4>("GBox and G4x4", Perspective4x4(),
                    {Flat(canon::kNullBox, Perspective4x4()), Flat(kBox, canon::kZero4x4)}),
      {"GBox + and - vector", Flat(kBox, kVector),
       [](Arguments& a, Results& o) {
         // The second box starts as a copy of the first, so += and -= set out from the same
         // numbers.
         GBox box = a.Box(), other = box;
         const GVector v = a.Vector();
         o.Add(box += v);
         o.Add(other -= v);
       }},
      ClipWPlane<GBox, BoxClippedAway>("GBox::ClipWPlane", Flat(kBox, 1.0, -2.0, 0.5, 0.25),
                                       {Flat(canon::kNullBox, 1.0, -2.0, 0.5, 0.25), Flat(kBox, 0.0, 0.0, 0.0, 0.25),
                                        Flat(GBox{{0, 0, 1}, {1, 1, 1}}, 0.0, 0.0, 1.0, -1.0)}),
  };
}

}  // namespace

std::vector<Operation> BoxOperations() { return Joined({BuilderAndQueryOperations, SetOperations, MappingOperations}); }

}  // namespace operations
