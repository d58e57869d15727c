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
// A mapped corner's coordinate is a chain of rounded operations, ((x a0 + y a1) + z a2) for a matrix, then s times
// that plus t for a transformation, in which each of the corner's three coordinates enters exactly once, through a
// product of its own. Each rounded operation is monotone in each operand: a <= a' gives fl(a + b) <= fl(a' + b),
// fl(a * c) <= fl(a' * c) for c >= 0 and the reverse for c < 0, in every rounding mode, overflow to an infinity
// included, as long as no NaN comes in. The eight corners choose low or high for each coordinate independently,
// so on each axis the lowest corner value is the chain evaluated with, per product, the smaller of the products of
// the low and the high coordinate (and, for a negative s, with the larger ones before the scaling), and that value
// is itself the value of one corner; the highest likewise. Two doubles that compare equal have the same bits unless
// they are zeros, so these bounds are the corner path's bounds bit for bit, with one exception: the corner path
// keeps, of corners reaching a bound of zero, the first in corner order, whose zero may have the other sign.
//
// The chains here are accepted only when all six bounds are finite and not zero, and that guard covers every case
// the argument leaves out:
// - a zero bound is refused, whatever its sign;
// - a NaN or infinite coordinate or matrix element makes NaN or infinite products. Of the two products of a term the
//   lower chain takes the low coordinate's and the upper chain the high coordinate's when they are unordered, and
//   takes an infinity of its own sign, so the non-finite product enters a chain, and no rounded operation turns a
//   NaN or an infinity into a finite number again; a non-finite s or t makes every bound non-finite;
// - overflow in some corner's chain, with finite inputs: while the two chains stay finite, each step of a corner's
//   chain lies between theirs by the monotony above, so a corner value that overflows to +inf (-inf) makes the
//   chain above (below) it overflow at the same step, and that chain never becomes finite again.
// (The column form multiplies m0 x where the chain has x m0: the same product, bit for bit, for every non-NaN
// result. The library is built without contraction into fused multiply-adds, so both paths round every step.)
// Refused inputs take the corner path, which defines the result.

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

// Every bound finite and not zero: so is their product, unless it overflows or underflows, which only refuses more.
// (A zero, an infinity or a NaN among them makes the product zero, infinite or NaN.)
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
