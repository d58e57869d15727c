// GTransf: composition, inversion, the comparisons and the mappings by the inverse.
#include "quenril/transf.h"

#include <cmath>

#include "quenril/settings.h"
#include "settings/constants.h"
#include "settings/tolerances.h"
#include "transf/rotation_angles.h"
#include "transf/transf_ops.h"

using namespace quenril;

GTransf operator*(const GTransf& a, const GTransf& b) {
  GTransf c;  // a fresh object: neither a nor b
  MultiplyInto(a.m_matrix, b.m_matrix, c.m_matrix);
  const GPosition translation = TransformPosition({a.m_translation.m_x, a.m_translation.m_y, a.m_translation.m_z}, b);
  c.m_translation = {translation.m_x, translation.m_y, translation.m_z};
  c.m_scaling = a.m_scaling * b.m_scaling;
  // A set flag is any value but 0; reflection and shear combined without branches.
  c.m_hasReflection = IsSet(a.m_hasReflection) != IsSet(b.m_hasReflection);
  c.m_hasShear = IsSet(a.m_hasShear | b.m_hasShear);
  if (IsSet(a.m_hasRotation) && IsSet(b.m_hasRotation)) {
    // Both rotate: the result still does when one of its rotation angles exceeds the relative tolerance (strict).
    c.m_hasRotation = HasAngleBeyond(c.m_matrix, RelativeTolerance());
  } else {
    c.m_hasRotation = IsSet(a.m_hasRotation | b.m_hasRotation);
  }
  return c;
}

GTransf& GTransf::operator*=(const GTransf& b) { return *this = *this * b; }

GTransf GTransf::Inverse() const {
  GTransf inverse = *this;  // the flags are copied
  inverse.m_matrix = m_matrix.Transpose();
  if (std::fabs(m_scaling) < kZeroDivisor) {
    Gassert_debug("GTransf: m_scaling is 0.0");
    inverse.m_scaling = kHugeReciprocal;
  } else {
    inverse.m_scaling = 1.0 / m_scaling;
  }
  inverse.m_translation = Scaled(inverse.m_scaling, RowProduct(Negated(m_translation), inverse.m_matrix));
  return inverse;
}

// The scale factors within the relative tolerance (boundary included), the reflection flags, the translations by
// the distance tolerance, the matrices by the relative tolerance.
int GTransf::IsEqual(const GTransf& other) const {
  if (!(std::fabs(m_scaling - other.m_scaling) <= RelativeTolerance())) return 0;
  if (IsSet(m_hasReflection) != IsSet(other.m_hasReflection)) return 0;
  if (!m_translation.IsEqual(other.m_translation)) return 0;
  return m_matrix.IsEqual(other.m_matrix);
}

int GTransf::IsIdentity() const { return IsEqual(kIdentityTransf); }
int GTransf::IsNull() const { return IsEqual(kNullTransf); }

int GTransf::IsInvertible() const { return std::fabs(m_scaling) >= kZeroDivisor && m_matrix.IsEuclidean() ? 1 : 0; }

GPosition operator^(const GPosition& p, const GTransf& t) { return TransformPosition(p, t.Inverse()); }
GVector operator^(const GVector& v, const GTransf& t) { return TransformVector(v, t.Inverse()); }
GUnitVector operator^(const GUnitVector& u, const GTransf& t) { return u * t.Inverse(); }
