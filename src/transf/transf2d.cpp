// GTransf2d: composition, inversion, the comparisons, the rotation angle and the mappings by the inverse.
#include <cmath>

#include "quenril/settings.h"
#include "quenril/transf.h"
#include "settings/constants.h"
#include "settings/tolerances.h"
#include "transf/transf2d_ops.h"

using namespace quenril;

// The 3D rules, except for the rotation flag of two rotating operands, which the plane tells by its one angle.
GTransf2d operator*(const GTransf2d& a, const GTransf2d& b) {
  GTransf2d c;
  c.m_matrix = Product(a.m_matrix, b.m_matrix);
  // (ta x Mb) * sb + tb: a's translation mapped by b as a position.
  const GPosition2d translation = TransformPosition({a.m_translation.m_x, a.m_translation.m_y}, b);
  c.m_translation = {translation.m_x, translation.m_y};
  c.m_scaling = a.m_scaling * b.m_scaling;
  c.m_hasReflection = IsSet(a.m_hasReflection) != IsSet(b.m_hasReflection);
  c.m_hasShear = IsSet(a.m_hasShear) || IsSet(b.m_hasShear);
  if (IsSet(a.m_hasRotation) && IsSet(b.m_hasRotation)) {
    // Both rotate: the result still does when its angle exceeds the relative tolerance (strict).
    const double r = RelativeTolerance();
    c.m_hasRotation = std::fabs(RotationAngle(c.m_matrix, r)) > r;
  } else {
    c.m_hasRotation = IsSet(a.m_hasRotation) || IsSet(b.m_hasRotation);
  }
  return c;
}

GTransf2d& GTransf2d::operator*=(const GTransf2d& b) { return *this = *this * b; }

GTransf2d GTransf2d::Inverse() const {
  GTransf2d inverse = *this;  // the flags are copied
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

// The scale factors within the relative tolerance, strictly (the 3D form includes the bound; a NaN is within no
// tolerance), the reflection flags, the translations by the distance tolerance, the matrices by the relative
// tolerance.
int GTransf2d::IsEqual(const GTransf2d& other) const {
  if (!(std::fabs(m_scaling - other.m_scaling) < RelativeTolerance())) return 0;
  if (IsSet(m_hasReflection) != IsSet(other.m_hasReflection)) return 0;
  if (!m_translation.IsEqual(other.m_translation)) return 0;
  return m_matrix.IsEqual(other.m_matrix);
}

int GTransf2d::IsIdentity() const { return IsEqual(kIdentityTransf2d); }
int GTransf2d::IsNull() const { return IsEqual(kNullTransf2d); }

int GTransf2d::IsInvertible() const { return std::fabs(m_scaling) >= kZeroDivisor && m_matrix.IsEuclidean() ? 1 : 0; }

// The status is never written: no angle is refused.
double GiveRotAngle(const GTransf2d& t, long* /*status*/) { return RotationAngle(t.m_matrix, RelativeTolerance()); }

GPosition2d operator^(const GPosition2d& p, const GTransf2d& t) { return TransformPosition(p, t.Inverse()); }
GVector2d operator^(const GVector2d& v, const GTransf2d& t) { return TransformVector(v, t.Inverse()); }

// The matrix alone, transposed: unlike a position or a vector, no inverse is formed, so a vanishing scale factor is
// not reported here.
GUnitVector2d operator^(const GUnitVector2d& u, const GTransf2d& t) {
  if (t.m_hasShear) Gassert_debug("GUnitVector2d: transformation has Shear");
  return Normalised(RowProduct(u, t.m_matrix.Transpose()));
}
