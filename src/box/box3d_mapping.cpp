// GBox: scaling and division by a scalar, and the mappings by matrices, transformations and homogeneous matrices.
#include <cmath>

#include "box/box_mapping.h"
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

// The bounding box of the corners mapped by the matrix, or the box itself for the identity. The bounds come from
// the two extreme chains per axis where they are the corners' to the bit, from the corners otherwise.
GBox MappedUnlessIdentity(const GBox& box, const GMatrix& m, bool identity, const AxisImages& images,
                          GBox (*corners)(const GBox&, const GMatrix&)) {
  if (identity) return box;
  GBox mapped;
  if (LinearBounds(box, images, mapped)) return mapped;
  return corners(box, m);
}

}  // namespace

// GMatrix::IsIdentity, read inline rather than through the symbol table.
bool quenril::IsIdentity(const GMatrix& m) { return ElementsWithin(m, kIdentityMatrix, RelativeTolerance()); }

GBox quenril::BoxTimes(const GBox& box, const GMatrix& m, double tol, bool identity) {
  if (IsNullWithin(box, tol)) return kNullBox;
  return MappedUnlessIdentity(box, m, identity, RowImages(m), RowMappedCorners);
}

GBox quenril::TimesBox(const GMatrix& m, const GBox& box, double tol, bool identity) {
  if (IsNullWithin(box, tol)) return kNullBox;
  return MappedUnlessIdentity(box, m, identity, ColumnImages(m), ColumnMappedCorners);
}

// Corner by corner, with no identity shortcut; the extreme chains where they give the corners' bounds.
GBox quenril::BoxTimes(const GBox& box, const GTransf& t, double tol) {
  if (IsNullWithin(box, tol)) return kNullBox;
  GBox mapped;
  if (AffineBounds(box, RowImages(t.m_matrix), t.m_scaling, t.m_translation, mapped)) return mapped;
  return TransformedCorners(box, t);
}

// The box as a whole: scaled, turned by the matrix in column form, then moved.
GBox quenril::TimesBox(const GTransf& t, const GBox& box, double tol, bool identity) {
  if (IsNullWithin(box, tol)) return kNullBox;
  const GBox turned = MappedUnlessIdentity(ScaledAboutOrigin(box, t.m_scaling), t.m_matrix, identity,
                                           ColumnImages(t.m_matrix), ColumnMappedCorners);
  return BuildBox(Translated(turned.m_low, t.m_translation), Translated(turned.m_high, t.m_translation));
}

GBox quenril::BoxTimes(const GBox& box, const G4x4& m, double tol) {
  if (IsNullWithin(box, tol)) return kNullBox;
  return MappedCorners(box, [&m](const GPosition& c) { return c * m; });
}

GBox quenril::TimesBox(const G4x4& m, const GBox& box, double tol) {
  if (IsNullWithin(box, tol)) return kNullBox;
  return MappedCorners(box, [&m](const GPosition& c) { return m * c; });
}

GBox operator*(const GBox& box, double s) { return ScaledUnlessNull(box, s, DistanceTolerance()); }
GBox operator*(double s, const GBox& box) { return box * s; }

// DBL_EPSILON, strict. The message comes before the null test, so a null box divided by 0 reports it too.
GBox operator/(const GBox& box, double s) {
  return DividedUnlessNull(box, s, DistanceTolerance(), "GBox: trying to divide by 0.0");
}

GBox& GBox::operator*=(double s) { return *this = *this * s; }
GBox& GBox::operator/=(double s) { return *this = *this / s; }

GBox operator*(const GBox& box, const GMatrix& m) { return BoxTimes(box, m, DistanceTolerance(), IsIdentity(m)); }
GBox operator*(const GMatrix& m, const GBox& box) { return TimesBox(m, box, DistanceTolerance(), IsIdentity(m)); }
GBox& GBox::operator*=(const GMatrix& m) { return *this = *this * m; }

GBox operator*(const GBox& box, const GTransf& t) { return BoxTimes(box, t, DistanceTolerance()); }
GBox operator*(const GTransf& t, const GBox& box) {
  return TimesBox(t, box, DistanceTolerance(), IsIdentity(t.m_matrix));
}
GBox& GBox::operator*=(const GTransf& t) { return *this = *this * t; }

GBox operator*(const GBox& box, const G4x4& m) { return BoxTimes(box, m, DistanceTolerance()); }
GBox operator*(const G4x4& m, const GBox& box) { return TimesBox(m, box, DistanceTolerance()); }

// The matrix on the left, as for positions.
GBox& GBox::operator*=(const G4x4& m) { return *this = m * *this; }
