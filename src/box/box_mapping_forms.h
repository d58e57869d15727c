// The forms (vector/lane_mapping.h) of the batch mappings of boxes: each single box mapping's formula on lanes, with
// the single mapping beside it for the boxes it leaves; and the paths of one lane width (box_batch_mapping.h) made of
// them. Internal linkage, as vector/lane_mapping.h.
#ifndef QUENRIL_SRC_BOX_BOX_MAPPING_FORMS_H
#define QUENRIL_SRC_BOX_BOX_MAPPING_FORMS_H

#include <cmath>

#include "box/box_batch_mapping.h"
#include "box/box_mapping.h"
#include "box/box_ops.h"
#include "quenril/box.h"
#include "quenril/matrix.h"
#include "quenril/transf.h"
#include "settings/constants.h"
#include "settings/tolerances.h"
#include "vector/lane_mapping.h"
#include "vector/lanes.h"
#include "vector/mapping_forms.h"
#include "vector/vector2d_ops.h"
#include "vector/vector_ops.h"

namespace quenril {
namespace {

// The lanes of a batch of boxes of D axes: c[0 .. D - 1] the low coordinates, c[D .. 2 D - 1] the high ones.
template <class L, int D>
struct BoxLanes {
  typedef typename L::V V;
  V tol;
  V nullLow, nullHigh;  // the canonical null box's coordinates

  explicit BoxLanes(double distanceTolerance)
      : tol(L::Splat(distanceTolerance)), nullLow(L::Splat(kNullCoordinate)), nullHigh(L::Splat(-kNullCoordinate)) {}

  // The null test (IsNullWithin), axis by axis: m_low - tol >= m_high on some axis.
  typename L::M Null(const V (&c)[2 * D]) const {
    typename L::M null = c[0] - tol >= c[D];
    for (int k = 1; k < D; ++k) null = null | (c[k] - tol >= c[D + k]);
    return null;
  }

  // The canonical null box into r where null is set. (Null boxes are rare: a group without them makes no choice.)
  void PutNull(typename L::M null, V (&r)[2 * D]) const {
    if (L::Bits(null) == 0) return;
    for (int k = 0; k < D; ++k) {
      r[k] = L::Select(null, nullLow, r[k]);
      r[D + k] = L::Select(null, nullHigh, r[D + k]);
    }
  }
};

// The lowest and the highest chain of axis j (box/linear_bounds.h, which proves them the corners' bounds) on lanes:
// the terms x_i a_ji of the low and of the high coordinate, the lower of the two to the lower chain and the upper to
// the upper one (Lower(high's, low's) and Upper(low's, high's)), added in the order of i.
template <class L>
inline void ChainsOnLanes(const typename L::V (&c)[6], const LinearMap<3>& map, int j, typename L::V& low,
                          typename L::V& high) {
  typedef typename L::V V;
  for (int i = 0; i < 3; ++i) {
    const V a = L::Splat(map.a[j][i]);
    const V pl = c[i] * a, ph = c[3 + i] * a;
    const V lowTerm = L::Lower(ph, pl), highTerm = L::Upper(pl, ph);
    low = i == 0 ? lowTerm : low + lowTerm;
    high = i == 0 ? highTerm : high + highTerm;
  }
}

// The acceptance of the chains on lanes: the product of the six bounds, gathered axis by axis in product, finite and
// not zero, so that every bound is, which is all linear_bounds.h's proof asks. It groups the product otherwise than
// the single mapping does, so it may refuse what that accepts (those boxes take the single mapping) or accept what
// that refuses (whose corners, which the single mapping then maps, give the chains' bounds bit for bit).
template <class L>
inline typename L::M AcceptedOnLanes(typename L::V product) {
  const typename L::V zero = L::Splat(0.0);
  return (product != zero) & (product - product == zero);
}

// What follows the chains: nothing (a matrix), or the scale factor and the translation (box * t), with the chains
// exchanged first for a negative factor.
enum class ChainsAffine { kNone, kKept, kTurnedOver };

// box * m, m * box and box * t, where m (t's matrix) is not the identity: the extreme chains of the linear map,
// scaled and translated for box * t, where they are accepted, the single mapping elsewhere.
template <class L, ChainsAffine kAffine, class SingleMapping>
struct ChainsForm {
  typedef L Lanes;
  typedef GBox Record;
  typedef typename L::V V;

  BoxLanes<L, 3> box;
  LinearMap<3> map;
  V s, t[3];
  SingleMapping single;

  ChainsForm(double tol, const double* m, int inStride, int outStride, double scale, const GVector& translation,
             SingleMapping singleMapping)
      : box(tol),
        map(m, inStride, outStride),
        s(L::Splat(scale)),
        t{L::Splat(translation.m_x), L::Splat(translation.m_y), L::Splat(translation.m_z)},
        single(singleMapping) {}

  // Axis by axis, so that few values are alive at once.
  unsigned OnLanes(const V (&c)[6], V (&r)[6]) const {
    V product;
    for (int j = 0; j < 3; ++j) {
      V low, high;
      ChainsOnLanes<L>(c, map, j, low, high);
      if constexpr (kAffine != ChainsAffine::kNone) {
        const V lower = kAffine == ChainsAffine::kTurnedOver ? high : low;
        const V upper = kAffine == ChainsAffine::kTurnedOver ? low : high;
        low = s * lower + t[j];
        high = s * upper + t[j];
      }
      r[j] = low;
      r[3 + j] = high;
      product = j == 0 ? low * high : product * (low * high);
    }
    const typename L::M null = box.Null(c);
    box.PutNull(null, r);
    return L::Bits(~null & ~AcceptedOnLanes<L>(product));
  }
  GBox Single(const GBox& b) const { return single(b); }
};

template <class L, ChainsAffine kAffine, class SingleMapping>
ChainsForm<L, kAffine, SingleMapping> MakeChainsForm(double tol, const double* m, int inStride, int outStride,
                                                     double scale, const GVector& translation, SingleMapping single) {
  return {tol, m, inStride, outStride, scale, translation, single};
}

// t * box: the box scaled about the origin, turned by t's matrix in column form (the chains, or nothing for the
// identity), its two corners moved by the translation, and their bounding box.
template <class L>
struct WholeTransfForm {
  typedef L Lanes;
  typedef GBox Record;
  typedef typename L::V V;

  BoxLanes<L, 3> box;
  LinearMap<3> map;
  V s, t[3];
  // ScaledAboutOrigin: a factor within DBL_EPSILON of 1 (strict) leaves the bits alone, one <= 0 (or NaN) exchanges
  // the corners.
  enum class Scaling { kNone, kKept, kExchanged } scaling;
  bool identity;
  const GTransf& transf;
  double tol;

  WholeTransfForm(const GTransf& x, double distanceTolerance, bool isIdentity)
      : box(distanceTolerance),
        map(x.m_matrix.m_matrix, 1, 3),
        s(L::Splat(x.m_scaling)),
        t{L::Splat(x.m_translation.m_x), L::Splat(x.m_translation.m_y), L::Splat(x.m_translation.m_z)},
        scaling(std::fabs(x.m_scaling - 1.0) < kUnitScaleBand ? Scaling::kNone
                : x.m_scaling > 0                             ? Scaling::kKept
                                                              : Scaling::kExchanged),
        identity(isIdentity),
        transf(x),
        tol(distanceTolerance) {}

  unsigned OnLanes(const V (&c)[6], V (&r)[6]) const {
    V scaled[6];
    for (int k = 0; k < 6; ++k) {
      switch (scaling) {
        case Scaling::kNone:
          scaled[k] = c[k];
          break;
        case Scaling::kKept:
          scaled[k] = s * c[k];
          break;
        case Scaling::kExchanged:
          scaled[k] = s * c[(k + 3) % 6];
          break;
      }
    }
    typename L::M accepted = L::Splat(0.0) == L::Splat(0.0);
    V product;
    for (int j = 0; j < 3; ++j) {
      V low = scaled[j], high = scaled[3 + j];
      if (!identity) {
        ChainsOnLanes<L>(scaled, map, j, low, high);
        product = j == 0 ? low * high : product * (low * high);
      }
      // BuildBox of the moved corners: it starts at the low one and widens by the high one.
      const V moved = high + t[j];
      r[j] = r[3 + j] = low + t[j];
      IncludeOnLanes<L>(moved, r[j], r[3 + j]);
    }
    if (!identity) accepted = AcceptedOnLanes<L>(product);
    const typename L::M null = box.Null(c);
    box.PutNull(null, r);
    return L::Bits(~null & ~accepted);
  }
  GBox Single(const GBox& b) const { return TimesBox(transf, b, tol, identity); }
};

// A box mapped corner by corner (a 4x4 matrix, and every mapping of the plane's boxes): each corner mapped by the
// position form Point, in corner order, and the bounding box of the mapped corners. A box with a corner that Point
// leaves is left to the single mapping.
template <class L, class Box, class Point, class SingleMapping>
struct CornersForm {
  typedef L Lanes;
  typedef Box Record;
  typedef typename L::V V;
  static constexpr int kD = kFields<Box> / 2;

  BoxLanes<L, kD> box;
  Point point;
  SingleMapping single;

  unsigned OnLanes(const V (&c)[2 * kD], V (&r)[2 * kD]) const {
    unsigned left = 0;
    V low[kD], high[kD];
    for (int k = 0; k < (kD == 3 ? kBoxCornerCount : kBox2dCornerCount); ++k) {
      // The corner order of box_ops.h's Corners: x high for corners 1, 2, 5, 6; y high for 2, 3, 6, 7; z for 4 to 7.
      const int corner = k % 4;
      V p[kD], q[kD];
      p[0] = c[corner == 1 || corner == 2 ? kD : 0];
      p[1] = c[corner >= 2 ? kD + 1 : 1];
      if constexpr (kD == 3) p[2] = c[k >= 4 ? 5 : 2];
      left |= point.OnLanes(p, q);
      for (int j = 0; j < kD; ++j) {
        if (k == 0) {
          low[j] = high[j] = q[j];
        } else {
          IncludeOnLanes<L>(q[j], low[j], high[j]);
        }
      }
    }
    for (int j = 0; j < kD; ++j) {
      r[j] = low[j];
      r[kD + j] = high[j];
    }
    const typename L::M null = box.Null(c);
    box.PutNull(null, r);
    return left & ~L::Bits(null);
  }
  Box Single(const Box& b) const { return single(b); }
};

template <class L, class Box, class Point, class SingleMapping>
CornersForm<L, Box, Point, SingleMapping> MakeCornersForm(double tol, const Point& point, SingleMapping single) {
  return {BoxLanes<L, kFields<Box> / 2>(tol), point, single};
}

// The box itself, or the canonical null box: the matrix is the identity.
template <class Box, class SingleMapping>
void Unchanged(const Box* in, unsigned long count, Box* out, SingleMapping single) {
  for (unsigned long i = 0; i < count; ++i) out[i] = single(in[i]);
}

// The paths of lane type L. Each reads the distance tolerance, and for a matrix whether it is the identity, once.
template <class L>
void BoxesByMatrix(const GBox* in, unsigned long count, const GMatrix& m, GBox* out) {
  const double tol = DistanceTolerance();
  const bool identity = IsIdentity(m);
  const auto single = [&m, tol, identity](const GBox& b) { return BoxTimes(b, m, tol, identity); };
  if (identity) return Unchanged(in, count, out, single);
  MapOnLanes(MakeChainsForm<L, ChainsAffine::kNone>(tol, m.m_matrix, 3, 1, 1.0, GVector{}, single), in, count, out);
}

template <class L>
void BoxesByColumnProduct(const GMatrix& m, const GBox* in, unsigned long count, GBox* out) {
  const double tol = DistanceTolerance();
  const bool identity = IsIdentity(m);
  const auto single = [&m, tol, identity](const GBox& b) { return TimesBox(m, b, tol, identity); };
  if (identity) return Unchanged(in, count, out, single);
  MapOnLanes(MakeChainsForm<L, ChainsAffine::kNone>(tol, m.m_matrix, 1, 3, 1.0, GVector{}, single), in, count, out);
}

template <class L>
void BoxesByTransf(const GBox* in, unsigned long count, const GTransf& t, GBox* out) {
  const double tol = DistanceTolerance();
  const auto single = [&t, tol](const GBox& b) { return BoxTimes(b, t, tol); };
  const double* m = t.m_matrix.m_matrix;
  if (t.m_scaling < 0) {
    MapOnLanes(MakeChainsForm<L, ChainsAffine::kTurnedOver>(tol, m, 3, 1, t.m_scaling, t.m_translation, single), in,
               count, out);
  } else {
    MapOnLanes(MakeChainsForm<L, ChainsAffine::kKept>(tol, m, 3, 1, t.m_scaling, t.m_translation, single), in, count,
               out);
  }
}

template <class L>
void BoxesByWholeTransf(const GTransf& t, const GBox* in, unsigned long count, GBox* out) {
  MapOnLanes(WholeTransfForm<L>(t, DistanceTolerance(), IsIdentity(t.m_matrix)), in, count, out);
}

template <class L>
void BoxesByRowReading(const GBox* in, unsigned long count, const G4x4& m, GBox* out) {
  const double tol = DistanceTolerance();
  const auto single = [&m, tol](const GBox& b) { return BoxTimes(b, m, tol); };
  MapOnLanes(MakeCornersForm<L, GBox>(tol, RowReadingForm<L, GPosition>(m, kPositionZeroWeight), single), in, count,
             out);
}

template <class L>
void BoxesByColumnReading(const G4x4& m, const GBox* in, unsigned long count, GBox* out) {
  const double tol = DistanceTolerance();
  const auto single = [&m, tol](const GBox& b) { return TimesBox(m, b, tol); };
  MapOnLanes(MakeCornersForm<L, GBox>(tol, ColumnReadingForm<L, GPosition>(m, kPositionZeroWeight), single), in, count,
             out);
}

template <class L>
void Boxes2dByMatrix(const GBox2d* in, unsigned long count, const GMatrix2d& m, GBox2d* out) {
  const double tol = DistanceTolerance();
  const bool identity = IsIdentity(m);
  const auto single = [&m, tol, identity](const GBox2d& b) { return BoxTimes(b, m, tol, identity); };
  if (identity) return Unchanged(in, count, out, single);
  MapOnLanes(MakeCornersForm<L, GBox2d>(tol, RowProductForm<L, GPosition2d>(m), single), in, count, out);
}

template <class L>
void Boxes2dByColumnProduct(const GMatrix2d& m, const GBox2d* in, unsigned long count, GBox2d* out) {
  const double tol = DistanceTolerance();
  const bool identity = IsIdentity(m);
  const auto single = [&m, tol, identity](const GBox2d& b) { return TimesBox(m, b, tol, identity); };
  if (identity) return Unchanged(in, count, out, single);
  MapOnLanes(MakeCornersForm<L, GBox2d>(tol, ColumnProductForm<L, GPosition2d>(m), single), in, count, out);
}

template <class L>
void Boxes2dByTransf(const GBox2d* in, unsigned long count, const GTransf2d& t, GBox2d* out) {
  const double tol = DistanceTolerance();
  const auto single = [&t, tol](const GBox2d& b) { return BoxTimes(b, t, tol); };
  const auto point = TransfForm<L, GPosition2d, Affine::kScaledTranslated>(
      t, [&t](const GPosition2d& p) { return TransformPosition(p, t); });
  MapOnLanes(MakeCornersForm<L, GBox2d>(tol, point, single), in, count, out);
}

template <class L>
constexpr BoxMappingPaths MakeBoxMappingPaths() {
  return {&BoxesByMatrix<L>,      &BoxesByColumnProduct<L>,   &BoxesByTransf<L>,
          &BoxesByWholeTransf<L>, &BoxesByRowReading<L>,      &BoxesByColumnReading<L>,
          &Boxes2dByMatrix<L>,    &Boxes2dByColumnProduct<L>, &Boxes2dByTransf<L>};
}

}  // namespace
}  // namespace quenril

#endif
