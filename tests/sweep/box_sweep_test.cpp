// The bad-input sweep of boxes.
#include <cmath>
#include <vector>

#include "support/canonical_values.h"
#include "support/kernel_test.h"
#include "sweep/cases.h"
#include "sweep/sweep.h"

using namespace sweep;
using namespace sweep::ordinary;

namespace {

bool HasNaN(const GBox& b) {
  const double c[6] = {b.m_low.m_x, b.m_low.m_y, b.m_low.m_z, b.m_high.m_x, b.m_high.m_y, b.m_high.m_z};
  for (double x : c)
    if (std::isnan(x)) return true;
  return false;
}

// u spans b on every axis.
bool Spans(const GBox& u, const GBox& b) {
  return u.m_low.m_x <= b.m_low.m_x && u.m_low.m_y <= b.m_low.m_y && u.m_low.m_z <= b.m_low.m_z &&
         u.m_high.m_x >= b.m_high.m_x && u.m_high.m_y >= b.m_high.m_y && u.m_high.m_z >= b.m_high.m_z;
}

// A mapping of a null box gives the canonical null box, whatever it is mapped by.
void ExpectNullStaysNull(Out& o, const GBox& box, const GBox& mapped) {
  if (box.IsNull()) o.Expect(sweep::SameBits(mapped, canon::kNullBox), "a null box mapped to a box that is not null");
}

std::vector<Case> BuilderAndQueryCases() {
  return {
      {"BuildBox", Flat(kPoint, kOtherPoint, GPosition{0, 0, 7}),
       [](Args& a, Out& o) {
         std::vector<GPosition> points = a.Positions(3);
         o.Add(BuildBox(points[0], points[1]));
         o.Add(BuildBox(points[2]));
         o.Add(BuildBox(points[0].m_x, points[0].m_y, points[0].m_z, points[1].m_x, points[1].m_y, points[1].m_z));
         const GBox box = BuildBox(points.size(), points.data());
         o.Add(box);
         // A NaN first position makes its axes NaN, a later one is passed over: what the comparisons give.
         bool anyNaN = false;
         for (const GPosition& p : points) anyNaN = anyNaN || HasNaN(BuildBox(p));
         if (!anyNaN)
           for (const GPosition& p : points)
             o.Expect(Spans(box, BuildBox(p)), "a bounding box misses one of its positions");
       }},
      {"GBox queries", Flat(kBox, kOtherBox, kPoint, 1e-3),
       [](Args& a, Out& o) {
         GBox b = a.Box(), c = a.Box();
         const GPosition p = a.Position();
         const double tol = a.D();
         o.Flag(b.IsNull());
         o.Flag(b.IsEqual(c));
         o.Flag(b.IsIntersectTol(c, tol));
         o.Add(b.Distance(c));
         GPosition corners[8];
         b.GiveCorners(corners);
         for (const GPosition& c : corners) o.Add(c);
         o.Flag(b >> p);
         o.Flag(p << b);
         o.Flag(b >> c);
         o.Flag(b << c);
       }},
  };
}

// Intersection and union: a null operand gives the canonical null box, or leaves the union to the other; the union
// spans both boxes otherwise.
std::vector<Case> SetOperationCases() {
  return {
      {"GBox & and |",
       Flat(kBox, kOtherBox),
       [](Args& a, Out& o) {
         GBox b = a.Box();
         const GBox c = a.Box();
         const GBox meet = b & c, join = b | c;
         o.Add(meet);
         o.Add(join);
         const bool bNull = b.IsNull(), cNull = c.IsNull();
         if (bNull || cNull)
           o.Expect(sweep::SameBits(meet, canon::kNullBox), "an intersection with a null box is not the null box");
         if (bNull && cNull)
           o.Expect(sweep::SameBits(join, canon::kNullBox), "the union of two null boxes is not the null box");
         else if (bNull)
           o.Expect(sweep::SameBits(join, c), "a null box changed the union");
         else if (cNull)
           o.Expect(sweep::SameBits(join, b), "a null box changed the union");
         else if (!HasNaN(b) && !HasNaN(c))
           o.Expect(Spans(join, b) && Spans(join, c), "a union does not contain both boxes");
         GBox d = b;
         o.Add(d &= c);
         o.Add(b |= c);
       },
       {Flat(canon::kNullBox, kOtherBox), Flat(kBox, canon::kInvertedBox), Flat(kBox, canon::kInfiniteBox)}},
  };
}

// The mapping read as a matrix, a transformation or a 4x4 matrix.
template <class M>
M Read(Args& a);
template <>
GMatrix Read(Args& a) {
  return a.Matrix();
}
template <>
GTransf Read(Args& a) {
  return a.Transf();
}
template <>
G4x4 Read(Args& a) {
  return a.Matrix4();
}

// box * m, m * box and the in-place form: a null box maps to the canonical null box.
template <class M>
Case MappingCase(const char* name, const M& ordinary, std::vector<std::vector<double>> degenerate) {
  return {name, Flat(kBox, ordinary),
          [](Args& a, Out& o) {
            GBox box = a.Box();
            const M m = Read<M>(a);
            const GBox right = box * m, left = m * box;
            o.Add(right);
            o.Add(left);
            ExpectNullStaysNull(o, box, right);
            ExpectNullStaysNull(o, box, left);
            o.Add(box *= m);
          },
          degenerate};
}

std::vector<Case> MappingCases() {
  return {
      // A divisor below DBL_EPSILON gives the infinite box, or the null box for a null box.
      {"GBox * and / scalar",
       Flat(kBox, 2.5),
       [](Args& a, Out& o) {
         GBox box = a.Box();
         const double s = a.D();
         const GBox scaled = box * s, divided = box / s;
         o.Add(scaled);
         o.Add(s * box);
         o.Add(divided);
         ExpectNullStaysNull(o, box, scaled);
         ExpectNullStaysNull(o, box, divided);
         if (std::fabs(s) < canon::kEps && !box.IsNull())
           o.Expect(sweep::SameBits(divided, canon::kInfiniteBox), "a division by zero is not the infinite box");
         GBox copy = box;
         o.Add(copy *= s);
         o.Add(box /= s);
       },
       {Flat(canon::kNullBox, 2.5), Flat(kBox, 0.0)}},
      MappingCase<GMatrix>("GBox and GMatrix", Matrix(), {Flat(canon::kNullBox, Matrix())}),
      MappingCase<GTransf>("GBox and GTransf", Transf(),
                           {Flat(canon::kNullBox, Transf()), Flat(kBox, canon::kNullTransf)}),
      MappingCase<G4x4>("GBox and G4x4", Perspective4x4(),
                        {Flat(canon::kNullBox, Perspective4x4()), Flat(kBox, canon::kZero4x4)}),
      {"GBox + and - vector", Flat(kBox, kVector),
       [](Args& a, Out& o) {
         GBox box = a.Box(), other = box;
         const GVector v = a.Vector();
         o.Add(box += v);
         o.Add(other -= v);
       }},
      // 0 leaves the canonical null box, or a null box as it was; 1 a box.
      {"GBox::ClipWPlane",
       Flat(kBox, 1.0, -2.0, 0.5, 0.25),
       [](Args& a, Out& o) {
         const GBox box = a.Box();
         const double pa = a.D(), pb = a.D(), pc = a.D(), pd = a.D();
         GBox clipped = box;
         const int kept = clipped.ClipWPlane(pa, pb, pc, pd);
         o.Flag(kept);
         o.Add(clipped);
         if (kept == 0)
           o.Expect(sweep::SameBits(clipped, canon::kNullBox) || (box.IsNull() && sweep::SameBits(clipped, box)),
                    "a box clipped away is neither the null box nor the null box it was");
       },
       {Flat(canon::kNullBox, 1.0, -2.0, 0.5, 0.25), Flat(kBox, 0.0, 0.0, 0.0, 0.25),
        Flat(GBox{{0, 0, 1}, {1, 1, 1}}, 0.0, 0.0, 1.0, -1.0)}},
  };
}

}  // namespace

std::vector<Case> sweep::BoxFamilyCases() { return Joined({BuilderAndQueryCases, SetOperationCases, MappingCases}); }

namespace {

class BoxSweep : public KernelTest {};

TEST_F(BoxSweep, EveryArgumentTakesEverySpecialValue) { Sweep(BoxFamilyCases()); }

}  // namespace
