// The geometry target's operations on boxes.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "Quenril.h"
#include "fuzz_input.h"
#include "fuzz_values.h"
#include "geometry_operations.h"

namespace fuzz {

namespace {

// u spans b on every axis.
bool Spans(const GBox& u, const GBox& b) {
  // Shared faces count as spanned. A NaN makes its comparison false, so callers rule NaN out
  // before they rely on the answer.
  return u.m_low.m_x <= b.m_low.m_x && u.m_low.m_y <= b.m_low.m_y && u.m_low.m_z <= b.m_low.m_z &&
         u.m_high.m_x >= b.m_high.m_x && u.m_high.m_y >= b.m_high.m_y && u.m_high.m_z >= b.m_high.m_z;
}

// A box of no thickness, low equal to high, is still proper; one with a NaN bound is not.
bool Proper(const GBox& b) {
  return b.m_low.m_x <= b.m_high.m_x && b.m_low.m_y <= b.m_high.m_y && b.m_low.m_z <= b.m_high.m_z;
}

// The image of a null box is the canonical null box, whatever maps it.
void RequireNullStaysNull(const GBox& box, const GBox& image) {
  if (box.IsNull()) Require(SameNumbers(image, kNullBox), "a null box mapped to a box that is not the null box");
}

}  // namespace

// A union contains both boxes unless one is null, and a null box leaves it to the other; an intersection with a null
// box is the canonical null box, any other is the null box or proper.
void BoxSetOperations(FuzzInput& in) {
  const GBox a = Box(in), b = Box(in);
  const GBox join = a | b, meet = a & b;
  const bool aNull = a.IsNull(), bNull = b.IsNull();
  // Both null is asked first: the result must then be kNullBox itself, while the next branch would
  // ask for b's own numbers.
  if (aNull && bNull)
    Require(SameNumbers(join, kNullBox), "the union of two null boxes is not the null box");
  else if (aNull)
    Require(SameNumbers(join, b), "a null box changed the union");
  else if (bNull)
    Require(SameNumbers(join, a), "a null box changed the union");
  else if (!HasNaN(a) && !HasNaN(b))
    Require(Spans(join, a) && Spans(join, b), "a union does not contain both boxes");
  if (aNull || bNull) Require(SameNumbers(meet, kNullBox), "an intersection with a null box is not the null box");
  // NaN is left out because Proper is false for it, which would pass for an inversion.
  if (!HasNaN(a) && !HasNaN(b)) Require(SameNumbers(meet, kNullBox) || Proper(meet), "an intersection is inverted");
  GBox inPlace = a;
  // The value the compound operator returns is what gets compared; inPlace is set back to a before
  // the next one, as this one has changed it.
  Require(SameNumbers(inPlace |= b, join), "GBox |= is not |");
  inPlace = a;
  Require(SameNumbers(inPlace &= b, meet), "GBox &= is not &");

  // The bounding box of positions in an array of exactly their number contains each of them.
  const uint8_t n = in.Byte() % 16;
  // With n from 0 to 15, the block ends right after the last position, so a read beyond n leaves
  // the allocation, where a memory checker can notice it. For n = 0 one byte is allocated but
  // BuildBox gets a null pointer.
  GPosition* points = static_cast<GPosition*>(std::malloc(n == 0 ? 1 : n * sizeof(GPosition)));
  bool anyNaN = false;
  for (uint8_t i = 0; i < n; ++i) {
    points[i] = Position(in);
    anyNaN = anyNaN || HasNaN(points[i]);
  }
  const GBox bounds = BuildBox(n, n == 0 ? nullptr : points);
  if (n == 0) Require(SameNumbers(bounds, kNullBox), "the box of no positions is not the null box");
  // One NaN among the positions drops the containment check for the whole set, not just for that
  // position.
  if (!anyNaN)
    for (uint8_t i = 0; i < n; ++i) Require(Contains(bounds, points[i]), "a bounding box misses a position");
  std::free(points);
}

void BoxMappings(FuzzInput& in) {
  // The canonical null box half the time, so that every mapping meets it.
  const GBox box = in.Byte() & 1 ? kNullBox : Box(in);
  const double s = in.Double();
  const GMatrix m = Matrix(in);
  const GTransf t = Transf(in);
  const G4x4 g = Matrix4(in);
  const GVector v = Vector(in);

  const GBox scaled = box * s;
  RequireNullStaysNull(box, scaled);
  Require(SameNumbers(s * box, scaled), "s * box is not box * s");
  const GBox divided = box / s;
  RequireNullStaysNull(box, divided);
  // Any |s| below DBL_EPSILON, about 2.2e-16, counts as zero, so 0 and -1e-17 both ask for the
  // infinite box. A NaN s fails the comparison and asks for nothing here; null boxes were settled
  // above.
  if (std::fabs(s) < DBL_EPSILON && !box.IsNull())
    Require(SameNumbers(divided, kInfiniteBox), "a division by zero is not the infinite box");
  // The order matters, as the in-place checks below pick their image by index: 0 and 1 are for m,
  // 2 and 3 for t, 4 and 5 for g, with the box on the left at the even ones.
  const GBox images[] = {
      Honest(Finite(box, m), [&] { return box * m; }), Honest(Finite(box, m), [&] { return m * box; }),
      Honest(Finite(box, t), [&] { return box * t; }), Honest(Finite(box, t), [&] { return t * box; }),
      Honest(Finite(box, g), [&] { return box * g; }), Honest(Finite(box, g), [&] { return g * box; })};
  for (const GBox& image : images) RequireNullStaysNull(box, image);

  GBox inPlace = box;
  Require(SameNumbers(inPlace *= s, scaled), "GBox *= s is not *");
  inPlace = box;
  Require(SameNumbers(inPlace /= s, divided), "GBox /= s is not /");
  inPlace = box;
  Require(SameNumbers(inPlace *= m, images[0]), "GBox *= GMatrix is not box * m");
  inPlace = box;
  Require(SameNumbers(inPlace *= t, images[2]), "GBox *= GTransf is not box * t");
  inPlace = box;
  // Unlike the two checks above, this one takes the image with the matrix on the left, g * box.
  Require(SameNumbers(inPlace *= g, images[5]), "GBox *= G4x4 is not m * box");
  inPlace = box;
  // The outcome is not compared with box, since adding and subtracting in doubles need not cancel:
  // (1e-20 + 1) - 1 gives 0.
  inPlace += v;
  inPlace -= v;

  // The batch mappings of boxes of the input.
  unsigned long count;
  // DecodedArray sets count and hands over an array that this function frees after the last of the
  // six batch checks.
  GBox* boxes = DecodedArray<GBox>(in, count, Box);
  const char* differs = "a batch box mapping differs from the single mapping";
  // Each check pairs a single product with the MapBoxes overload of the same side: the matrix
  // comes after the boxes for x * m and before them for m * x.
  RequireBatchMapping(
      boxes, count, [&](const GBox& x) { return x * m; },
      [&](const GBox* a, unsigned long n, GBox* o) { MapBoxes(a, n, m, o); }, differs);
  RequireBatchMapping(
      boxes, count, [&](const GBox& x) { return m * x; },
      [&](const GBox* a, unsigned long n, GBox* o) { MapBoxes(m, a, n, o); }, differs);
  RequireBatchMapping(
      boxes, count, [&](const GBox& x) { return x * t; },
      [&](const GBox* a, unsigned long n, GBox* o) { MapBoxes(a, n, t, o); }, differs);
  RequireBatchMapping(
      boxes, count, [&](const GBox& x) { return t * x; },
      [&](const GBox* a, unsigned long n, GBox* o) { MapBoxes(t, a, n, o); }, differs);
  RequireBatchMapping(
      boxes, count, [&](const GBox& x) { return x * g; },
      [&](const GBox* a, unsigned long n, GBox* o) { MapBoxes(a, n, g, o); }, differs);
  RequireBatchMapping(
      boxes, count, [&](const GBox& x) { return g * x; },
      [&](const GBox* a, unsigned long n, GBox* o) { MapBoxes(g, a, n, o); }, differs);
  std::free(boxes);

  // Clipping keeps a box, or leaves the canonical null box (a null box as it was).
  GBox clipped = box;
  // Separate declarators draw the four numbers from the input in a fixed order; as arguments of
  // the ClipWPlane call they could be drawn in any order.
  const double a = in.Double(), b = in.Double(), c = in.Double(), d = in.Double();
  const int kept = clipped.ClipWPlane(a, b, c, d);
  Require(IsBoolean(kept), "ClipWPlane returned neither 0 nor 1");
  // A null box may come back with its own numbers instead of those of kNullBox, hence the second
  // alternative.
  if (kept == 0)
    Require(SameNumbers(clipped, kNullBox) || (box.IsNull() && SameNumbers(clipped, box)),
            "a box clipped away is not the null box");
}

void BoxQueries(FuzzInput& in) {
  GBox a = Box(in), b = Box(in);
  const GPosition p = Position(in);
  const double tol = in.Double();
  // Any 32-bit value is used as the subscript, not just 0 to 7, and whatever corner it yields must
  // lie in the box.
  const unsigned i = in.Uint32();
  // Through this reference the subscript is looked up as for a const box, so the check below
  // compares it with the one for a box that can be changed.
  const GBox& constA = a;
  Require(Inside(a[i], a) && SameNumbers(constA[i], a[i]), "a corner outside its box");
  Require(IsBoolean(a.IsNull()) && IsBoolean(a.IsEqual(b)) && IsBoolean(a.IsIntersectTol(b, tol)) &&
              IsBoolean(a >> p) && IsBoolean(p << a) && IsBoolean(a >> b) && IsBoolean(a << b),
          "a box test is no boolean");
  Require((a >> p) == (p << a) && (a << b) == (b >> a), "a containment and its converse differ");
  // Written as a negation so that a NaN distance passes; >= 0 would reject it.
  Require(!(a.Distance(b) < 0), "a negative distance");
  // Room for exactly eight corners; the check below fixes the places of two of them, the low one
  // at 0 and the high one at 6.
  GPosition* corners = static_cast<GPosition*>(std::malloc(8 * sizeof(GPosition)));
  a.GiveCorners(corners);
  Require(SameNumbers(corners[0], a.m_low) && SameNumbers(corners[6], a.m_high), "the corners are out of order");
  std::free(corners);
}

}  // namespace fuzz
