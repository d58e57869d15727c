// The forms (lane_mapping.h) of the batch mappings of positions, vectors and unit vectors: each single mapping's
// formula on lanes, with the single mapping beside it for the lanes it leaves; and the paths of one lane width
// (batch_mapping.h) made of them. Internal linkage, as lane_mapping.h.
#ifndef QUENRIL_SRC_VECTOR_MAPPING_FORMS_H
#define QUENRIL_SRC_VECTOR_MAPPING_FORMS_H

#include <type_traits>

#include "quenril/transf.h"
#include "quenril/vector.h"
#include "settings/constants.h"
#include "vector/batch_mapping.h"
#include "vector/homogeneous_mapping.h"
#include "vector/lane_mapping.h"
#include "vector/lanes.h"
#include "vector/vector2d_ops.h"
#include "vector/vector_ops.h"

namespace quenril {
namespace {

// What follows the linear map: nothing (the products with a matrix), the scale factor (a transformation's vectors,
// s (v x M)) or the scale factor and the translation (its positions, s (p x M) + t).
enum class Affine { kLinear, kScaled, kScaledTranslated };

// Positions and vectors of D coordinates by a linear map, then the scale factor and the translation as kAffine says;
// Single is the single mapping.
template <class L, class T, Factors kFactors, Affine kAffine, class SingleMapping>
struct AffineForm {
  typedef L Lanes;
  typedef T Record;
  typedef typename L::V V;
  static constexpr int kD = kFields<T>;

  LinearMap<kD> linear;
  V s;
  V t[kD];
  SingleMapping single;

  // The linear map of m (strides as for LinearMap), s, and the kD doubles of t.
  AffineForm(const double* m, int inStride, int outStride, double scale, const double* translation,
             SingleMapping singleMapping)
      : linear(m, inStride, outStride), s(L::Splat(scale)), single(singleMapping) {
    for (int j = 0; j < kD; ++j) t[j] = L::Splat(translation[j]);
  }

  unsigned OnLanes(const V (&c)[kD], V (&r)[kD]) const {
    for (int j = 0; j < kD; ++j) {
      V x = SumOfProducts<L, kFactors, kD>(c, linear.a[j]);
      if constexpr (kAffine != Affine::kLinear) x = s * x;
      if constexpr (kAffine == Affine::kScaledTranslated) x = x + t[j];
      r[j] = x;
    }
    return 0;
  }
  T Single(const T& p) const { return single(p); }
};

template <class L, class T, Factors kFactors, Affine kAffine, class SingleMapping>
AffineForm<L, T, kFactors, kAffine, SingleMapping> MakeAffineForm(const double* m, int inStride, int outStride,
                                                                  double scale, const double* translation,
                                                                  SingleMapping single) {
  return {m, inStride, outStride, scale, translation, single};
}

// A transformation's mapping of positions or vectors (kAffine kScaledTranslated or kScaled), p x m_matrix in the
// plane or in space.
template <class L, class T, Affine kAffine, class Transf, class SingleMapping>
auto TransfForm(const Transf& t, SingleMapping single) {
  constexpr int kD = kFields<T>;
  return MakeAffineForm<L, T, Factors::kCoordinateFirst, kAffine>(t.m_matrix.m_matrix, kD, 1, t.m_scaling,
                                                                  DoublesOf(&t.m_translation), single);
}

// The row product p x M and the column product M x p of a matrix of D x D elements, row by row.
template <class L, class T, class Matrix>
auto RowProductForm(const Matrix& m) {
  constexpr int kD = kFields<T>;
  constexpr double kNoTranslation[kD] = {};
  return MakeAffineForm<L, T, Factors::kCoordinateFirst, Affine::kLinear>(
      m.m_matrix, kD, 1, 1.0, kNoTranslation, [&m](const T& p) { return RowProduct(p, m); });
}
template <class L, class T, class Matrix>
auto ColumnProductForm(const Matrix& m) {
  constexpr int kD = kFields<T>;
  constexpr double kNoTranslation[kD] = {};
  return MakeAffineForm<L, T, Factors::kCoefficientFirst, Affine::kLinear>(
      m.m_matrix, 1, kD, 1.0, kNoTranslation, [&m](const T& p) { return ColumnProduct(m, p); });
}

// A 3D position or vector mapped by a 4x4 matrix (homogeneous_mapping.h): the column reading (strides 4, 1) or the
// row reading (1, 4). A lane whose weight w is below DBL_EPSILON in magnitude (strict) is left to the single
// mapping, which reports zeroWeightMessage and multiplies by 1e30.
template <class L, class T, int kInStride, int kOutStride, Translation kTranslation>
struct HomogeneousForm {
  typedef L Lanes;
  typedef T Record;
  typedef typename L::V V;

  double e[4]
          [4];  // e[out][in]: the weight of input coordinate in (3: the homogeneous 1) in output coordinate out (3: w)
  V one, zeroWeight;
  const G4x4& matrix;
  const char* zeroWeightMessage;

  HomogeneousForm(const G4x4& m, const char* message)
      : one(L::Splat(1.0)), zeroWeight(L::Splat(kZeroDivisor)), matrix(m), zeroWeightMessage(message) {
    for (int out = 0; out < 4; ++out)
      for (int in = 0; in < 4; ++in) e[out][in] = m.m_matrix[in * kInStride + out * kOutStride];
  }

  unsigned OnLanes(const V (&c)[3], V (&r)[3]) const {
    const V w = SumOfProducts<L, Factors::kCoordinateFirst, 3>(c, e[3]) + L::Splat(e[3][3]);
    const V s = one / w;
    for (int j = 0; j < 3; ++j) {
      V numerator = SumOfProducts<L, Factors::kCoordinateFirst, 3>(c, e[j]);
      if constexpr (kTranslation == Translation::kAdded) numerator = numerator + L::Splat(e[j][3]);
      r[j] = numerator * s;
    }
    return L::Bits(L::Magnitude(w) < zeroWeight);
  }
  T Single(const T& p) const {
    return HomogeneousProduct<kInStride, kOutStride, kTranslation>(matrix, p, zeroWeightMessage);
  }
};

// A unit vector mapped by the form Base, then normalised (BuildUnitVector, with its message).
template <class Base>
struct NormalisedForm : Base {
  typedef typename Base::Lanes L;
  typedef typename L::V V;
  using Base::Base;
  explicit NormalisedForm(const Base& base) : Base(base) {}

  unsigned OnLanes(const V (&c)[3], V (&r)[3]) const {
    const unsigned left = Base::OnLanes(c, r);
    return left | NormalisedOnLanes<L>(r);
  }
  GUnitVector Single(const GUnitVector& u) const { return Normalised(Base::Single(u)); }
};

template <class Base>
NormalisedForm<Base> Normalising(const Base& base) {
  return NormalisedForm<Base>(base);
}

// The messages of a vanishing weight, as the single mappings report them (a unit vector's is its vector's).
constexpr const char* kPositionZeroWeight = "GPosition: in multiplying G4x4, trying to divide by 0.0";
constexpr const char* kVectorZeroWeight = "GVector: multiplying by G4x4, trying to divide by 0.0";

template <class L, class T>
using ColumnReadingForm =
    HomogeneousForm<L, T, 4, 1, std::is_same_v<T, GPosition> ? Translation::kAdded : Translation::kOmitted>;
template <class L, class T>
using RowReadingForm =
    HomogeneousForm<L, T, 1, 4, std::is_same_v<T, GPosition> ? Translation::kAdded : Translation::kOmitted>;

// The paths of lane type L.
template <class L, class T, class Transf>
void ByTransf(const T* in, unsigned long count, const Transf& t, T* out) {
  if constexpr (std::is_same_v<T, GVector>) {
    MapOnLanes(TransfForm<L, T, Affine::kScaled>(t, [&t](const T& v) { return TransformVector(v, t); }), in, count,
               out);
  } else {
    MapOnLanes(TransfForm<L, T, Affine::kScaledTranslated>(t, [&t](const T& p) { return TransformPosition(p, t); }), in,
               count, out);
  }
}
template <class L, class T, class Matrix>
void ByMatrix(const T* in, unsigned long count, const Matrix& m, T* out) {
  if constexpr (std::is_same_v<T, GUnitVector>) {
    MapOnLanes(Normalising(RowProductForm<L, T>(m)), in, count, out);
  } else {
    MapOnLanes(RowProductForm<L, T>(m), in, count, out);
  }
}
template <class L, class T, class Matrix>
void ByColumnProduct(const Matrix& m, const T* in, unsigned long count, T* out) {
  if constexpr (std::is_same_v<T, GUnitVector>) {
    MapOnLanes(Normalising(ColumnProductForm<L, T>(m)), in, count, out);
  } else {
    MapOnLanes(ColumnProductForm<L, T>(m), in, count, out);
  }
}
template <class L, class T>
void ByRowReading(const T* in, unsigned long count, const G4x4& m, T* out) {
  const char* message = std::is_same_v<T, GPosition> ? kPositionZeroWeight : kVectorZeroWeight;
  if constexpr (std::is_same_v<T, GUnitVector>) {
    MapOnLanes(Normalising(RowReadingForm<L, T>(m, message)), in, count, out);
  } else {
    MapOnLanes(RowReadingForm<L, T>(m, message), in, count, out);
  }
}
template <class L, class T>
void ByColumnReading(const G4x4& m, const T* in, unsigned long count, T* out) {
  const char* message = std::is_same_v<T, GPosition> ? kPositionZeroWeight : kVectorZeroWeight;
  if constexpr (std::is_same_v<T, GUnitVector>) {
    MapOnLanes(Normalising(ColumnReadingForm<L, T>(m, message)), in, count, out);
  } else {
    MapOnLanes(ColumnReadingForm<L, T>(m, message), in, count, out);
  }
}

template <class L>
constexpr VectorMappingPaths MakeVectorMappingPaths() {
  return {&ByTransf<L, GPosition, GTransf>,
          &ByMatrix<L, GPosition, GMatrix>,
          &ByRowReading<L, GPosition>,
          &ByColumnReading<L, GPosition>,
          &ByTransf<L, GVector, GTransf>,
          &ByMatrix<L, GVector, GMatrix>,
          &ByRowReading<L, GVector>,
          &ByColumnReading<L, GVector>,
          &ByMatrix<L, GUnitVector, GMatrix>,
          &ByColumnProduct<L, GUnitVector, GMatrix>,
          &ByRowReading<L, GUnitVector>,
          &ByColumnReading<L, GUnitVector>,
          &ByTransf<L, GPosition2d, GTransf2d>,
          &ByMatrix<L, GPosition2d, GMatrix2d>,
          &ByColumnProduct<L, GPosition2d, GMatrix2d>};
}

}  // namespace
}  // namespace quenril

#endif
