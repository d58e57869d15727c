// The batch mappings on lanes of any width (lanes.h): the loop that maps an array L::kWidth records at a time, and
// the pieces of the single mappings' formulas that the forms of positions, vectors, unit vectors and boxes evaluate
// lane by lane. Included by the files that build the batch mappings for one instruction set, after choosing it:
// internal linkage throughout, so that copies built for different instruction sets never stand in for each other.
//
// A form is what one batch mapping computes, made once per batch from its transformation: Lanes, its lane type;
// Record, the type it maps; OnLanes(in, out), the single mapping's formula on the transposed fields of L::kWidth
// records, the same IEEE operations in the same order on every lane, returning bit k set where lane k must be left
// to the single mapping (where that would report a message, divide by a vanishing weight, or take a path the lanes
// do not have); and Single(record), the single mapping itself. Messages come only from Single, record by record.
#ifndef QUENRIL_SRC_VECTOR_LANE_MAPPING_H
#define QUENRIL_SRC_VECTOR_LANE_MAPPING_H

#include <cfloat>
#include <cstring>

#include "settings/constants.h"
#include "vector/lanes.h"

namespace quenril {
namespace {

// The doubles of a record.
template <class T>
constexpr int kFields = static_cast<int>(sizeof(T) / sizeof(double));

// Results beyond this many bytes cannot stay in the caches of common CPUs: a batch that writes more streams them to
// memory (where its lane type can), sparing the reads of the destination that ordinary stores make first.
constexpr unsigned long kStreamingBytes = 1ul << 24;

// The groups of L::kWidth records from first on, by the form: the lanes each group leaves by Single, in record order.
// Returns where the groups end. Every group is read before it is written, so out may be in itself. A streaming store
// needs out + first aligned to L::kStreamAlignment; a group with lanes left takes ordinary stores.
template <bool kStreaming, class Form, class T>
unsigned long MapGroups(const Form& form, const T* in, unsigned long first, unsigned long count, T* out) {
  typedef typename Form::Lanes L;
  typedef typename L::V V;
  constexpr unsigned long kWidth = L::kWidth;
  unsigned long i = first;
  // Two groups an iteration: GCC then schedules their independent work side by side.
#pragma GCC unroll 2
  for (; i + kWidth <= count; i += kWidth) {
    V source[kFields<T>], result[kFields<T>];
    L::Load(in + i, source);
    unsigned left = form.OnLanes(source, result);
    if (left == 0) {
      if constexpr (kStreaming) {
        L::StoreStreaming(out + i, result);
      } else {
        L::Store(out + i, result);
      }
      continue;
    }
    T saved[kWidth];  // the group's records, which the results may overwrite
    std::memcpy(saved, in + i, sizeof saved);
    L::Store(out + i, result);
    for (; left != 0; left &= left - 1) {
      const unsigned lane = static_cast<unsigned>(__builtin_ctz(left));
      out[i + lane] = form.Single(saved[lane]);
    }
  }
  return i;
}

// How many records lead up to the first one whose address in out is aligned for streaming stores; L::kWidth when
// none of the first few is (a group's bytes are a multiple of the alignment, so the first few decide).
template <class L, class T>
unsigned long RecordsBeforeStreamAlignment(const T* out) {
  const auto address = reinterpret_cast<unsigned long long>(out);
  for (unsigned long lead = 0; lead < L::kWidth; ++lead)
    if ((address + lead * sizeof(T)) % L::kStreamAlignment == 0) return lead;
  return L::kWidth;
}

// Maps in[0 .. count - 1] into out[0 .. count - 1] by the form: full groups of L::kWidth records on lanes, the lanes
// they leave and the records before and after the groups by Single, in record order. out may be in itself.
template <class Form, class T>
void MapOnLanes(const Form& form, const T* in, unsigned long count, T* out) {
  typedef typename Form::Lanes L;
  unsigned long i = 0;
  if constexpr (L::kStreamAlignment != 0) {
    const unsigned long lead = RecordsBeforeStreamAlignment<L>(out);
    if (count * sizeof(T) >= kStreamingBytes && lead < L::kWidth) {
      for (; i < lead; ++i) out[i] = form.Single(in[i]);
      i = MapGroups<true>(form, in, i, count, out);
      L::StreamFence();
    }
  }
  i = MapGroups<false>(form, in, i, count, out);
  for (; i < count; ++i) out[i] = form.Single(in[i]);
}

// Which factor a product of the single mapping writes first: the coordinate (the row products p x M, the position
// mappings of a transformation and a 4x4 matrix) or the coefficient (the column products M x p).
enum class Factors { kCoordinateFirst, kCoefficientFirst };

// A product as the single mapping writes it. (No lambda here: GCC builds a lambda without the target of the
// function that holds it.)
template <Factors kFactors, class V>
inline V Product(V coordinate, V coefficient) {
  if constexpr (kFactors == Factors::kCoordinateFirst) {
    return coordinate * coefficient;
  } else {
    return coefficient * coordinate;
  }
}

// The sum of D products of coordinates c on lanes and coefficients a, in the order the single mappings write it,
// (c0 a0 + c1 a1) + c2 a2 in space and c0 a0 + c1 a1 in the plane. (The coefficients are splat where they are used:
// kept in registers for a whole batch they crowd out the values.)
template <class L, Factors kFactors, int D>
inline typename L::V SumOfProducts(const typename L::V* c, const double* a) {
  typename L::V sum = Product<kFactors>(c[0], L::Splat(a[0])) + Product<kFactors>(c[1], L::Splat(a[1]));
  if constexpr (D == 3) sum = sum + Product<kFactors>(c[2], L::Splat(a[2]));
  return sum;
}

// The coefficients of a linear map of D coordinates, a[j][i] weighing coordinate i in coordinate j of the image:
// matrix elements m[i * inStride + j * outStride] (a row product p x M of a D x D matrix stored row by row has
// strides D and 1, a column product M x p the reverse).
template <int D>
struct LinearMap {
  double a[D][D];
  LinearMap(const double* m, int inStride, int outStride) {
    for (int j = 0; j < D; ++j)
      for (int i = 0; i < D; ++i) a[j][i] = m[i * inStride + j * outStride];
  }
};

// The normalisation rule (BuildUnitVector) on lanes, in place: a squared length inside the unit window leaves the
// lane as it is; a finite one whose length exceeds the null length is multiplied by the reciprocal of that length.
// Returns the other lanes (null, too long for the squared length, NaN), which the rule's own code must take.
template <class L>
inline unsigned NormalisedOnLanes(typename L::V (&c)[3]) {
  typedef typename L::V V;
  constexpr unsigned kAllLanes = (1u << L::kWidth) - 1;
  const V q = (c[0] * c[0] + c[1] * c[1]) + c[2] * c[2];
  const typename L::M inWindow = (L::Splat(kUnitWindowLow) <= q) & (q <= L::Splat(kUnitWindowHigh));
  if (L::Bits(inWindow) == kAllLanes) return 0;
  const V length = L::Sqrt(q);
  const typename L::M divided = (length > L::Splat(kNullLength)) & (q <= L::Splat(DBL_MAX));
  const V r = L::Splat(1.0) / length;  // one reciprocal and three products, as the rule computes them
  for (V& x : c) x = L::Select(inWindow, x, r * x);
  return ~L::Bits(inWindow | divided) & kAllLanes;
}

// BoundingBox's widening by one coordinate of a further point, on lanes: where the low is above c, c becomes the low;
// elsewhere the high becomes std::max(high, c), which is c where high < c.
template <class L>
inline void IncludeOnLanes(typename L::V c, typename L::V& low, typename L::V& high) {
  const typename L::M below = low > c;
  high = L::Select(below, high, L::Select(high < c, c, high));
  low = L::Select(below, c, low);
}

}  // namespace
}  // namespace quenril

#endif
