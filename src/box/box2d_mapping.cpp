// GBox2d: scaling and division by a scalar, and the mappings by 2x2 matrices and 2D transformations.
#include <cmath>

#include "box/box_ops.h"
#include "quenril/box.h"
#include "quenril/matrix.h"
#include "quenril/settings.h"
#include "quenril/transf.h"
#include "settings/constants.h"
#include "vector/vector2d_ops.h"

using namespace quenril;

// As for the 3D box, the image of the empty box is empty: every mapping, scaling and division of a null box gives
// the canonical null box, where mapping its sentinel corners would give the infinite box under the identity
// transformation and a huge proper box under a rotation.

namespace {

// The bounding box of the corners mapped by map, or the box itself for a matrix equal to the identity by
// GMatrix2d::IsEqual (relative tolerance, boundary included).
template <class Map>
GBox2d MappedUnlessIdentity(const GBox2d& box, const GMatrix2d& m, Map map) {
  if (box.IsNull()) return kNullBox2d;
  if (m.IsIdentity()) return box;
  return MappedCorners(box, map);
}

}  // namespace

GBox2d operator*(const GBox2d& box, double s) { return box.IsNull() ? kNullBox2d : ScaledAboutOrigin(box, s); }
GBox2d operator*(double s, const GBox2d& box) { return box * s; }

// DBL_EPSILON, strict. The message comes before the null test, so a null box divided by 0 reports it too.
GBox2d operator/(const GBox2d& box, double s) {
  if (std::fabs(s) < kZeroDivisor) {
    Gassert_debug("GBox2d: trying to divide by 0.0");
    return box.IsNull() ? kNullBox2d : kInfiniteBox2d;
  }
  const double r = 1.0 / s;
  return box * r;
}

GBox2d& GBox2d::operator*=(double s) { return *this = *this * s; }
GBox2d& GBox2d::operator/=(double s) { return *this = *this / s; }

GBox2d operator*(const GBox2d& box, const GMatrix2d& m) {
  return MappedUnlessIdentity(box, m, [&m](const GPosition2d& c) { return RowProduct(c, m); });
}

GBox2d operator*(const GMatrix2d& m, const GBox2d& box) {
  return MappedUnlessIdentity(box, m, [&m](const GPosition2d& c) { return ColumnProduct(m, c); });
}

GBox2d& GBox2d::operator*=(const GMatrix2d& m) { return *this = *this * m; }

// Corner by corner, with no identity shortcut.
GBox2d operator*(const GBox2d& box, const GTransf2d& t) {
  if (box.IsNull()) return kNullBox2d;
  return MappedCorners(box, [&t](const GPosition2d& c) { return TransformPosition(c, t); });
}

GBox2d& GBox2d::operator*=(const GTransf2d& t) { return *this = *this * t; }
