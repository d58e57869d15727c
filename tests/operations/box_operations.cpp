// The table's entries for boxes.
#include <climits>
#include <cmath>
#include <type_traits>

#include "operations/checks.h"
#include "operations/ordinary.h"
#include "operations/table.h"
#include "support/canonical_values.h"

namespace operations {

using namespace ordinary;

namespace {

// A mapping of a null box gives the canonical null box, whatever it is mapped by.
void ExpectNullStaysNull(Results& o, const GBox& box, const GBox& mapped) {
  if (box.IsNull()) o.Expect(SameNumbers(mapped, kNullBox), "a null box mapped to a box that is not null");
}

std::vector<Operation> BuilderAndQueryOperations() {
  return {
      // The bounding box of positions, in an array of exactly their number, contains each of them; that of no
      // positions is the null box.
      {"BuildBox", Flat(kPoint, kOtherPoint, GPosition{0, 0, 7}),
       [](Arguments& a, Results& o) {
         const GPosition first[3] = {a.Position(), a.Position(), a.Position()};
         o.Add(BuildBox(first[0], first[1]));
         o.Add(BuildBox(first[2]));
         o.Add(BuildBox(first[0].m_x, first[0].m_y, first[0].m_z, first[1].m_x, first[1].m_y, first[1].m_z));
         const unsigned long n = a.Count(3, 15);
         GPosition* points = a.Array<GPosition>(n);
         for (unsigned long i = 0; i < n; ++i) points[i] = i < 3 ? first[i] : a.Position();
         const GBox box = BuildBox(n, n == 0 ? nullptr : points);
         o.Add(box);
         o.Expect(SameNumbers(BuildBox(0, points), kNullBox) && (n != 0 || SameNumbers(box, kNullBox)),
                  "the box of no positions is not the null box");
         // A NaN first position makes its axes NaN, a later one is passed over: what the comparisons give.
         bool anyNaN = false;
         for (unsigned long i = 0; i < n; ++i) anyNaN = anyNaN || HasNaN(points[i]);
         if (!anyNaN)
           for (unsigned long i = 0; i < n; ++i)
             o.Expect(Contains(box, points[i]), "a bounding box misses one of its positions");
       }},
      // A containment and its converse agree; a distance is never negative; the corners run from low to high.
      {"GBox queries", Flat(kBox, kOtherBox, kPoint, 1e-3),
       [](Arguments& a, Results& o) {
         GBox b = a.Box(), c = a.Box();
         const GPosition p = a.Position();
         const double tol = a.D();
         o.Flag(b.IsNull());
         o.Flag(b.IsEqual(c));
         o.Flag(b.IsIntersectTol(c, tol));
         const double distance = b.Distance(c);
         o.Add(distance);
         o.Expect(!(distance < 0), "a negative distance");
         GPosition* corners = a.Array<GPosition>(8);
         b.GiveCorners(corners);
         for (int k = 0; k < 8; ++k) o.Add(corners[k]);
         o.Expect(SameNumbers(corners[0], b.m_low) && SameNumbers(corners[6], b.m_high), "the corners are out of order");
         o.Flag(b >> p);
         o.Flag(p << b);
         o.Flag(b >> c);
         o.Flag(b << c);
         o.Expect((b >> p) == (p << b) && (b << c) == (c >> b), "a containment and its converse differ");
       }},
      // Any index gives a corner inside the box, the same through the const and the other access.
      {"GBox corners", Flat(kBox),
       [](Arguments& a, Results& o) {
         GBox b = a.Box();
         const GBox& constant = b;
         for (unsigned i : {static_cast<unsigned>(a.Count(1, UINT_MAX)), 2u}) {
           o.Expect(Inside(b[i], b) && SameNumbers(constant[i], b[i]), "a corner outside its box");
           o.Add(constant[i]);
         }
       }},
  };
}

// Intersection and union: a null operand gives the canonical null box, or leaves the union to the other; the union
// spans both boxes otherwise, and an intersection is the null box or proper.
std::vector<Operation> SetOperations() {
  return {
      {"GBox & and |",
       Flat(kBox, kOtherBox),
       [](Arguments& a, Results& o) {
         GBox b = a.Box();
         const GBox c = a.Box();
         const GBox meet = b & c, join = b | c;
         o.Add(meet);
         o.Add(join);
         const bool bNull = b.IsNull(), cNull = c.IsNull();
         if (bNull || cNull)
           o.Expect(SameNumbers(meet, kNullBox), "an intersection with a null box is not the null box");
         if (bNull && cNull)
           o.Expect(SameNumbers(join, kNullBox), "the union of two null boxes is not the null box");
         else if (bNull)
           o.Expect(SameNumbers(join, c), "a null box changed the union");
         else if (cNull)
           o.Expect(SameNumbers(join, b), "a null box changed the union");
         else if (!HasNaN(b) && !HasNaN(c))
           o.Expect(Spans(join, b) && Spans(join, c), "a union does not contain both boxes");
         if (!HasNaN(b) && !HasNaN(c))
           o.Expect(SameNumbers(meet, kNullBox) || Proper(meet), "an intersection is inverted");
         GBox d = b;
         o.Add(d &= c);
         o.Expect(SameNumbers(d, meet), "GBox &= is not &");
         o.Add(b |= c);
         o.Expect(SameNumbers(b, join), "GBox |= is not |");
       },
       {Flat(canon::kNullBox, kOtherBox), Flat(kBox, canon::kInvertedBox), Flat(kBox, canon::kInfiniteBox)}},
  };
}

// The mapping read as a matrix, a transformation or a 4x4 matrix.
template <class M>
M Read(Arguments& a);
template <>
GMatrix Read(Arguments& a) {
  return a.Matrix();
}
template <>
GTransf Read(Arguments& a) {
  return a.Transf();
}
template <>
G4x4 Read(Arguments& a) {
  return a.Matrix4();
}

// box * m, m * box and the in-place form, which is box * m but m * box for a 4x4 matrix: a null box maps to the
// canonical null box.
template <class M>
Operation Mapping(const char* name, const M& ordinary, std::vector<std::vector<double>> degenerate) {
  return {name, Flat(kBox, ordinary),
          [](Arguments& a, Results& o) {
            GBox box = a.Box();
            const M m = Read<M>(a);
            const bool finite = Finite(box, m);
            const GBox right = o.Honest(finite, [&] { return box * m; });
            const GBox left = o.Honest(finite, [&] { return m * box; });
            o.Add(right);
            o.Add(left);
            ExpectNullStaysNull(o, box, right);
            ExpectNullStaysNull(o, box, left);
            o.Add(box *= m);
            o.Expect(SameNumbers(box, std::is_same<M, G4x4>::value ? left : right),
                     "GBox *= is not its product");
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
         if (std::fabs(s) < canon::kEps && !box.IsNull())
           o.Expect(SameNumbers(divided, kInfiniteBox), "a division by zero is not the infinite box");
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
         GBox box = a.Box(), other = box;
         const GVector v = a.Vector();
         o.Add(box += v);
         o.Add(other -= v);
       }},
      // 0 leaves the canonical null box, or a null box as it was; 1 a box.
      {"GBox::ClipWPlane",
       Flat(kBox, 1.0, -2.0, 0.5, 0.25),
       [](Arguments& a, Results& o) {
         const GBox box = a.Box();
         const double pa = a.D(), pb = a.D(), pc = a.D(), pd = a.D();
         GBox clipped = box;
         const int kept = clipped.ClipWPlane(pa, pb, pc, pd);
         o.Flag(kept);
         o.Add(clipped);
         if (kept == 0)
           o.Expect(SameNumbers(clipped, kNullBox) || (box.IsNull() && SameNumbers(clipped, box)),
                    "a box clipped away is neither the null box nor the null box it was");
       },
       {Flat(canon::kNullBox, 1.0, -2.0, 0.5, 0.25), Flat(kBox, 0.0, 0.0, 0.0, 0.25),
        Flat(GBox{{0, 0, 1}, {1, 1, 1}}, 0.0, 0.0, 1.0, -1.0)}},
  };
}

}  // namespace

std::vector<Operation> BoxOperations() { return Joined({BuilderAndQueryOperations, SetOperations, MappingOperations}); }

}  // namespace operations
