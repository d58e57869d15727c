// The geometric builders of GTransf. They put an orthonormal matrix in m_matrix and the scale factor in
// m_scaling, and check nothing.
#include <cmath>

#include "math/elementary.h"
#include "quenril/transf.h"
#include "transf/transf_ops.h"

using namespace quenril;

namespace {

// The geometric builders never shear.
GTransf Make(const GMatrix& matrix, const GVector& translation, double scaling, int rotation, int reflection) {
  return TransfOf<GTransf>(matrix, translation, scaling, rotation, reflection, 0);
}

}  // namespace

// The flags are stored as given, without comparing them with the matrix. Each keeps only its low 8
// bits, so 1 stays 1 but 256 would be stored as 0, which reads as unset.
GTransf BuildTransf(const GMatrix& matrix, const GVector& translation, double scaling, int hasRotation,
                    int hasReflection, int hasShear) {
  return TransfOf<GTransf>(matrix, translation, scaling, hasRotation, hasReflection, hasShear);
}

GTransf ScaleTransf(double s) { return Make(kIdentityMatrix, {0, 0, 0}, s, 0, 0); }

// Scaling takes p to s p, and the translation (1 - s) p brings it back: with s = 2 and p = (3, 0,
// 0) the translation is (-3, 0, 0), and 6 - 3 = 3.
GTransf ScaleTransf(double s, const GPosition& p) { return Make(kIdentityMatrix, Scaled(1 - s, p), s, 0, 0); }

GTransf TranslateTransf(const GVector& v) { return Make(kIdentityMatrix, v, 1, 0, 0); }

// The rotation flag is set whatever the angle, even for 0.
GTransf RotateTransf(double angle, const GUnitVector& axis) { return Make(Rotation(angle, axis), {0, 0, 0}, 1, 1, 0); }

GTransf RotateTransf(double angle, const GUnitVector& axis, const GPosition& p) {
  double c, s;
  // SinCos takes the sine's address first, while the overload called next takes the cosine first.
  quenril::SinCos(angle, &s, &c);
  return RotateTransf(c, s, axis, p);
}

GTransf RotateTransf(double cosine, double sine, const GUnitVector& axis) {
  return Make(Rotation(cosine, sine, axis), {0, 0, 0}, 1, 1, 0);
}

GTransf RotateTransf(double cosine, double sine, const GUnitVector& axis, const GPosition& p) {
  // The translation must come from the very matrix that is stored, or p would drift. A half turn
  // about z with p = (1, 0, 0) takes p to (-1, 0, 0), so the translation is (2, 0, 0).
  const GMatrix m = Rotation(cosine, sine, axis);
  return Make(m, FixedPointTranslation(p, m), 1, 1, 0);
}

// A mirror sets the reflection flag alone; the rotation flag stays 0 although the matrix is not
// the identity.
GTransf ReflectTransf(const GUnitVector& normal) { return Make(Reflection(normal), {0, 0, 0}, 1, 0, 1); }

GTransf ReflectTransf(const GUnitVector& normal, const GPosition& p) {
  const GMatrix m = Reflection(normal);
  return Make(m, FixedPointTranslation(p, m), 1, 0, 1);
}
