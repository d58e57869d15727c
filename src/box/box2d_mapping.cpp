// GBox2d: scaling and division by a scalar, and the mappings by 2x2 matrices and 2D transformations.
#include <cmath>

#include "box/box_mapping.h"
#include "box/box_ops.h"
#include "quenril/box.h"
#include "quenril/matrix.h"
#include "quenril/settings.h"
#include "quenril/transf.h"
#include "settings/constants.h"
#include "settings/tolerances.h"
#include "vector/vector2d_ops.h"

using namespace quenril;

// As for the 3D box, the image of the empty box is empty: every mapping, scaling and division of a null box gives
// the canonical null box, where mapping its sentinel corners would give the infinite box under the identity
// transformation and a huge proper box under a rotation.

namespace {

// The bounding box of the corners mapped by map, or the box itself for the identity.
template <class Map>
GBox2d MappedUnlessIdentity(const GBox2d& box, double tol, bool identity, Map map) {
  if (IsNullWithin(box, tol)) return kNullBox2d;
  if (identity) return box;
  return MappedCorners(box, map);
}

}  // namespace

// GMatrix2d::IsEqual with the identity (relative tolerance, boundary included).
bool quenril::IsIdentity(const GMatrix2d& m) { return m.IsIdentity() != 0; }

GBox2d quenril::BoxTimes(const GBox2d& box, const GMatrix2d& m, double tol, bool identity) {
  return MappedUnlessIdentity(box, tol, identity, [&m](const GPosition2d& c) { return RowProduct(c, m); });
}

GBox2d quenril::TimesBox(const GMatrix2d& m, const GBox2d& box, double tol, bool identity) {
  return MappedUnlessIdentity(box, tol, identity, [&m](const GPosition2d& c) { return ColumnProduct(m, c); });
}

// Corner by corner, with no identity shortcut.
GBox2d quenril::BoxTimes(const GBox2d& box, const GTransf2d& t, double tol) {
  if (IsNullWithin(box, tol)) return kNullBox2d;
  return MappedCorners(box, [&t](const GPosition2d& c) { return TransformPosition(c, t); });
}

GBox2d operator*(const GBox2d& box, double s) { return ScaledUnlessNull(box, s, DistanceTolerance()); }
GBox2d operator*(double s, const GBox2d& box) { return box * s; }

// DBL_EPSILON, strict. The message comes before the null test, so a null box divided by 0 reports it too.
GBox2d operator/(const GBox2d& box, double s) {
  return DividedUnlessNull(box, s, DistanceTolerance(), "GBox2d: trying to divide by 0.0");
}

GBox2d& GBox2d::operator*=(double s) { return *this = *this * s; }
GBox2d& GBox2d::operator/=(double s) { return *this = *this / s; }

GBox2d operator*(const GBox2d& box, const GMatrix2d& m) { return BoxTimes(box, m, DistanceTolerance(), IsIdentity(m)); }
GBox2d operator*(const GMatrix2d& m, const GBox2d& box) { return TimesBox(m, box, DistanceTolerance(), IsIdentity(m)); }
GBox2d& GBox2d::operator*=(const GMatrix2d& m) { return *this = *this * m; }

GBox2d operator*(const GBox2d& box, const GTransf2d& t) { return BoxTimes(box, t, DistanceTolerance()); }
GBox2d& GBox2d::operator*=(const GTransf2d& t) { return *this = *this * t; }
