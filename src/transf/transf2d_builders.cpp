// The geometric builders of GTransf2d and the transformation of a 2D frame. They check nothing.
#include <cmath>

#include "math/elementary.h"
#include "quenril/transf.h"
#include "transf/transf2d_ops.h"

using namespace quenril;

namespace {

// The geometric builders never shear.
GTransf2d Make(const GMatrix2d& matrix, const GVector2d& translation, double scaling, int rotation, int reflection) {
  return TransfOf<GTransf2d>(matrix, translation, scaling, rotation, reflection, 0);
}

}  // namespace

GTransf2d BuildTransf2d(const GMatrix2d& matrix, const GVector2d& translation, double scaling, int hasRotation,
                        int hasReflection, int hasShear) {
  return TransfOf<GTransf2d>(matrix, translation, scaling, hasRotation, hasReflection, hasShear);
}

GTransf2d ScaleTransf2d(double s) { return Make(kIdentityMatrix2d, {0, 0}, s, 0, 0); }

GTransf2d ScaleTransf2d(double s, const GPosition2d& p) { return Make(kIdentityMatrix2d, Scaled(1 - s, p), s, 0, 0); }

GTransf2d TranslateTransf2d(const GVector2d& v) { return Make(kIdentityMatrix2d, v, 1, 0, 0); }

GTransf2d RotateTransf2d(double angle) { return Make(Rotation2d(angle), {0, 0}, 1, 1, 0); }

GTransf2d RotateTransf2d(double angle, const GPosition2d& p) {
  double c, s;
  quenril::SinCos(angle, &s, &c);
  return RotateTransf2d(c, s, p);
}

GTransf2d RotateTransf2d(double cosine, double sine) { return Make(Rotation2d(cosine, sine), {0, 0}, 1, 1, 0); }

GTransf2d RotateTransf2d(double cosine, double sine, const GPosition2d& p) {
  const GMatrix2d m = Rotation2d(cosine, sine);
  return Make(m, FixedPointTranslation(p, m), 1, 1, 0);
}

GTransf2d ReflectTransf2d(const GUnitVector2d& u) { return Make(Reflection2d(u), {0, 0}, 1, 0, 1); }

GTransf2d ReflectTransf2d(const GUnitVector2d& u, const GPosition2d& p) {
  const GMatrix2d m = Reflection2d(u);
  return Make(m, FixedPointTranslation(p, m), 1, 0, 1);
}

// Unlike the 3D frame, whose third axis is made right-handed, the handedness follows the given y axis: a
// left-handed frame mirrors. Parallel axes leave no y direction; their second row is the null unit vector, and the
// frame counts as mirroring.
GTransf2d CoordinateTransf2d(const GPosition2d& origin, const GUnitVector2d& xAxis, const GUnitVector2d& yAxis) {
  const double d = Dot(xAxis, yAxis);
  const GUnitVector2d y = BuildUnitVector2d(yAxis.m_x - xAxis.m_x * d, yAxis.m_y - xAxis.m_y * d);
  const bool rotates = Cross2d(xAxis, y) > 0.0;  // strict
  return Make(BuildMatrix2d(xAxis, y, 0), {origin.m_x, origin.m_y}, 1, rotates ? 1 : 0, rotates ? 0 : 1);
}
