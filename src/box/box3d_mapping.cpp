// GBox: scaling and division by a scalar, and the mappings by matrices, transformations and homogeneous matrices.
#include <cmath>

#include "box/box_ops.h"
#include "box/linear_bounds.h"
#include "matrix/matrix_ops.h"
#include "quenril/box.h"
#include "quenril/matrix.h"
#include "quenril/settings.h"
#include "quenril/transf.h"
#include "quenril/vector.h"
#include "settings/constants.h"
#include "settings/tolerances.h"
#include "vector/vector_ops.h"

using namespace quenril;

// The image of the empty box is empty: every mapping, scaling and division of a null box gives the canonical null
// box. Mapping its sentinel corners instead would turn it into the infinite box under the identity transformation,
// or into a huge proper box under a rotation, which a union would then spread over everything.

namespace {

// GBox::IsNull and GMatrix::IsIdentity (distance and relative tolerance, boundaries included), read inline rather
// than through the symbol table.
bool IsNullBox(const GBox& box) { return IsNullWithin(box, DistanceTolerance()); }
bool IsIdentityMatrix(const GMatrix& m) { return ElementsWithin(m, kIdentityMatrix, RelativeTolerance()); }

GPosition ScaledPosition(double s, const GPosition& p) { return {s * p.m_x, s * p.m_y, s * p.m_z}; }

// Scaling about the origin, without the null test: t * box scales before it maps.
GBox Scale(const GBox& box, double s) {
  if (std::fabs(s - 1.0) < kUnitScaleBand) return box;  // strict: a factor of 1 leaves the bits alone
  if (s > 0) return {ScaledPosition(s, box.m_low), ScaledPosition(s, box.m_high)};
  return {ScaledPosition(s, box.m_high), ScaledPosition(s, box.m_low)};  // a factor <= 0 exchanges the corners
}

// The corner paths, which define the mappings' results, out of line so that the common case (linear_bounds.h)
// keeps its registers to itself.
[[gnu::noinline]] GBox RowMappedCorners(const GBox& box, const GMatrix& m) {
  return MappedCorners(box, [&m](const GPosition& c) { return RowProduct(c, m); });
}
[[gnu::noinline]] GBox ColumnMappedCorners(const GBox& box, const GMatrix& m) {
  return MappedCorners(box, [&m](const GPosition& c) { return ColumnProduct(m, c); });
}
[[gnu::noinline]] GBox TransformedCorners(const GBox& box, const GTransf& t) {
  return MappedCorners(box, [&t](const GPosition& c) { return TransformPosition(c, t); });
}

// The bounding box of the corners mapped by the matrix, or the box itself for a matrix equal to the identity by
// GMatrix::IsEqual (relative tolerance, boundary included). The bounds come from the two extreme chains per axis
// where they are the corners' to the bit, from the corners otherwise.
GBox MappedUnlessIdentity(const GBox& box, const GMatrix& m, const AxisImages& images,
                          GBox (*corners)(const GBox&, const GMatrix&)) {
  if (IsIdentityMatrix(m)) return box;
  GBox mapped;
  if (LinearBounds(box, images, mapped)) return mapped;
  return corners(box, m);
}

GBox ColumnMapped(const GMatrix& m, const GBox& box) {
  return MappedUnlessIdentity(box, m, ColumnImages(m), ColumnMappedCorners);
}

}  // namespace

GBox operator*(const GBox& box, double s) { return IsNullBox(box) ? kNullBox : Scale(box, s); }
GBox operator*(double s, const GBox& box) { return box * s; }

// DBL_EPSILON, strict. The message comes before the null test, so a null box divided by 0 reports it too.
GBox operator/(const GBox& box, double s) {
  if (std::fabs(s) < kZeroDivisor) {
    Gassert_debug("GBox: trying to divide by 0.0");
    return IsNullBox(box) ? kNullBox : kInfiniteBox;
  }
  const double r = 1.0 / s;
  return box * r;
}

GBox& GBox::operator*=(double s) { return *this = *this * s; }
GBox& GBox::operator/=(double s) { return *this = *this / s; }

GBox operator*(const GBox& box, const GMatrix& m) {
  if (IsNullBox(box)) return kNullBox;
  return MappedUnlessIdentity(box, m, RowImages(m), RowMappedCorners);
}

GBox operator*(const GMatrix& m, const GBox& box) { return IsNullBox(box) ? kNullBox : ColumnMapped(m, box); }

GBox& GBox::operator*=(const GMatrix& m) { return *this = *this * m; }

// Corner by corner, with no identity shortcut; the extreme chains where they give the corners' bounds.
GBox operator*(const GBox& box, const GTransf& t) {
  if (IsNullBox(box)) return kNullBox;
  GBox mapped;
  if (AffineBounds(box, RowImages(t.m_matrix), t.m_scaling, t.m_translation, mapped)) return mapped;
  return TransformedCorners(box, t);
}

// The box as a whole: scaled, turned by the matrix in column form, then moved.
GBox operator*(const GTransf& t, const GBox& box) {
  if (IsNullBox(box)) return kNullBox;
  const GBox turned = ColumnMapped(t.m_matrix, Scale(box, t.m_scaling));
  return BuildBox(Translated(turned.m_low, t.m_translation), Translated(turned.m_high, t.m_translation));
}

GBox& GBox::operator*=(const GTransf& t) { return *this = *this * t; }

GBox operator*(const GBox& box, const G4x4& m) {
  if (IsNullBox(box)) return kNullBox;
  return MappedCorners(box, [&m](const GPosition& c) { return c * m; });
}

GBox operator*(const G4x4& m, const GBox& box) {
  if (IsNullBox(box)) return kNullBox;
  return MappedCorners(box, [&m](const GPosition& c) { return m * c; });
}

// The matrix on the left, as for positions.
GBox& GBox::operator*=(const G4x4& m) { return *this = m * *this; }
