// The bounding box of a box's eight mapped corners, computed without mapping the corners: two evaluations of the
// mapping per axis in place of eight, with the same bits as the corners give, or a refusal where that cannot be had.
#ifndef QUENRIL_SRC_BOX_LINEAR_BOUNDS_H
#define QUENRIL_SRC_BOX_LINEAR_BOUNDS_H

#include "quenril/box.h"
#include "quenril/matrix.h"
#include "quenril/vector.h"
#include "vector/lanes.h"

namespace quenril {

// Why two evaluations per axis give the corners' bounds to the bit.
//
// Claim. Where LinearBounds or AffineBounds accepts, its result has the bits of the corner path's: the bounding box
// (BoundingBox) of the eight corners, each mapped by RowProduct or ColumnProduct (a matrix) or TransformPosition (a
// transformation). Where it refuses, the result is untouched and the corner path defines the mapping.
//
// Assumptions, each with what it rests on:
//   A1. Each operation is one IEEE operation, rounded on its own in the same rounding mode on both paths (the kernel's
//       build: no contraction into fused multiply-adds). The column form multiplies m0 x where a chain has x m0: the
//       same product, bit for bit, for every result that is not a NaN.
//   A2. A mapped corner's coordinate is the chain ((x a0 + y a1) + z a2), added in this order, then s times that plus
//       t for a transformation, as RowProduct, ColumnProduct and TransformPosition compute it (vector/vector_ops.h);
//       AxisImages and LinearChains below follow that order.
//   A3. The corner path maps the kBoxCornerCount (8) corners of Corners (box/box_ops.h), which choose the low or the
//       high coordinate on each axis independently, and BoundingBox keeps, of values that compare equal, the first in
//       corner order.
//   A4. Lower(a, b) and Upper(a, b) (vector/lanes.h) give b where a and b are unordered.
//   A5. The result is accepted only where the product of the six bounds is finite and not zero (Accepted, below), so
//       that each bound is: a zero, an infinity or a NaN among them makes the product zero, infinite or NaN, and an
//       overflow or underflow of the product only refuses more.
//
// Steps:
//   1. Monotony (A1). Without a NaN operand each rounded operation is monotone in each operand: a <= a' gives
//      fl(a + b) <= fl(a' + b), and fl(a c) <= fl(a' c) for c >= 0, the reverse for c < 0, in every rounding mode,
//      overflow to an infinity included.
//   2. Extremes (A2, A3, step 1). In a chain each of the corner's three coordinates enters exactly once, through a
//      product of its own, and the corners choose each coordinate independently. So, where no value is a NaN, the
//      lowest value over the corners on an axis is the chain evaluated with, per product, the smaller of the low and
//      the high coordinate's products (for a negative s, with the larger ones before the scaling, which turns the
//      order over), and that value is itself the value of one corner; the highest likewise. LinearChains evaluates
//      these two chains per axis, and AffineBounds scales and translates them.
//   3. Bits (A3, A5, step 2). Two doubles that compare equal have the same bits unless they are zeros, and no bound
//      is a zero (A5), so the two chains give the corner path's bounds bit for bit, whichever of the equal corners it
//      keeps. (At a bound of zero the corner path keeps the zero of the first corner reaching it, whose sign the
//      chains do not know: that is why a zero is refused.)
//   4. NaN and infinite inputs (A4, A5). A NaN or infinite coordinate or matrix element makes NaN or infinite products.
//      Of the two products of a term the lower chain takes the low coordinate's and the upper chain the high
//      coordinate's when they are unordered (A4), and an infinity goes to the chain of its own sign, so the non-finite
//      product enters a chain; no rounded operation turns a NaN or an infinity into a finite number again, and a
//      non-finite s or t makes every bound non-finite. A bound is then not finite, and the chains are refused.
//   5. Overflow with finite inputs (A5, step 1). While both chains stay finite, each step of a corner's chain lies
//      between theirs by step 1, so a corner value that overflows to +inf (-inf) makes the chain above (below) it
//      overflow at the same step, and that chain never becomes finite again: refused. So where the chains are
//      accepted no value of any corner's chain is infinite or NaN, which step 2 needs.
//   6. The batch forms (box/box_mapping_forms.h) evaluate the same chains on lanes, each lane operation the scalar
//      operation (vector/lanes.h), with the Lower and Upper of A4, and accept them by the same condition with the
//      product grouped otherwise (AcceptedOnLanes): where they accept, steps 2 to 5 give the corner path's bits,
//      which are the single mapping's whether it accepts the chains itself or maps the corners.

// The images of the three coordinate axes under a linear map: the first two coordinates of each side by side, and
// their third coordinates, of the first two axes side by side. The map sends (x, y, z) to (x a0 + y a1) + z a2,
// added in this order, as the position mappings do.
struct AxisImages {
  Pair xy[3];
  Pair z01;
  double z2;
};

// p x M, the row form: the axes map to the rows.
inline AxisImages RowImages(const GMatrix& matrix) {
  const double* m = matrix.m_matrix;
  return {{LoadPair(m), LoadPair(m + 3), LoadPair(m + 6)}, Pair{m[2], m[5]}, m[8]};
}

// M x p, the column form: the axes map to the columns. (m0 x is the same product as x m0, bit for bit.)
inline AxisImages ColumnImages(const GMatrix& matrix) {
  const double* m = matrix.m_matrix;
  return {{Pair{m[0], m[3]}, Pair{m[1], m[4]}, Pair{m[2], m[5]}}, LoadPair(m + 6), m[8]};
}

// The lowest and the highest chain on each axis: the lows of x and y, their highs, and z's low and high.
struct Chains {
  Pair lowXY, highXY, lowHighZ;
};

// Of the two products of a term, an unordered pair goes to the lower chain from the low coordinate and to the upper
// chain from the high one: Lower(high's, low's) and Upper(low's, high's).
inline Chains LinearChains(const GBox& box, const AxisImages& images) {
  const double low[3] = {box.m_low.m_x, box.m_low.m_y, box.m_low.m_z};
  const double high[3] = {box.m_high.m_x, box.m_high.m_y, box.m_high.m_z};
  // x and y: the products of each coordinate with both columns side by side, added term by term.
  Chains c = {};
  for (int i = 0; i < 3; ++i) {
    const Pair pl = Broadcast(low[i]) * images.xy[i];
    const Pair ph = Broadcast(high[i]) * images.xy[i];
    const Pair lowTerm = Lower(ph, pl), highTerm = Upper(pl, ph);
    c.lowXY = i == 0 ? lowTerm : c.lowXY + lowTerm;
    c.highXY = i == 0 ? highTerm : c.highXY + highTerm;
  }
  // z: the terms of x and y side by side, added across the lanes, then z's own term, the lower in lane 0 and the
  // upper in lane 1 (lane 0 of Lower(sw, pz) is Lower(high's, low's), lane 1 of Upper(sw, pz) is Upper(low's,
  // high's)).
  const Pair zl = LoadXY(box.m_low) * images.z01;
  const Pair zh = LoadXY(box.m_high) * images.z01;
  const Pair lowTerms = Lower(zh, zl), highTerms = Upper(zl, zh);
  const Pair firstTerms = Pair{lowTerms[0], highTerms[0]}, secondTerms = Pair{lowTerms[1], highTerms[1]};
  const Pair pz = Pair{low[2], high[2]} * Broadcast(images.z2);
  const Pair sw = Swapped(pz);
  c.lowHighZ = (firstTerms + secondTerms) + Merged(Lower(sw, pz), Upper(sw, pz));
  return c;
}

// A5 of the proof above: every bound finite and not zero, tested on their product.
inline bool Accepted(const Chains& c, GBox& result) {
  if (!FiniteNonZero(c.lowXY * c.highXY * c.lowHighZ)) return false;
  result = {{c.lowXY[0], c.lowXY[1], c.lowHighZ[0]}, {c.highXY[0], c.highXY[1], c.lowHighZ[1]}};
  return true;
}

// The bounding box of the corners mapped by the linear map; false, result untouched, where the corners must decide.
inline bool LinearBounds(const GBox& box, const AxisImages& images, GBox& result) {
  return Accepted(LinearChains(box, images), result);
}

// The same for s (linear map) + t, the position mapping of a transformation.
inline bool AffineBounds(const GBox& box, const AxisImages& images, double s, const GVector& t, GBox& result) {
  Chains c = LinearChains(box, images);
  if (s < 0) c = {c.highXY, c.lowXY, Swapped(c.lowHighZ)};  // a negative factor turns the order over
  const Pair scale = Broadcast(s);
  c = {scale * c.lowXY + LoadXY(t), scale * c.highXY + LoadXY(t), scale * c.lowHighZ + Broadcast(t.m_z)};
  return Accepted(c, result);
}

}  // namespace quenril

#endif
