// The decomposition of a G4x4 into a GTransf, and the rotation queries that rest on it.
#include <cmath>

#include "quenril/settings.h"
#include "quenril/transf.h"
#include "settings/constants.h"
#include "settings/tolerances.h"
#include "transf/decomposition.h"
#include "transf/transf_ops.h"

using namespace quenril;

namespace {

// At least one angle of magnitude not below the relative tolerance (a NaN angle counts as rotating).
bool AnyAngleNotBelow(const double (&angles)[3], double relativeTolerance) {
  for (double angle : angles)
    if (!(std::fabs(angle) < relativeTolerance)) return true;
  return false;
}

}  // namespace

// Relative tolerance throughout: a weight, projective term, spread of the column lengths or determinant deviation
// equal to its bound is accepted and a NaN is not; a weight or first column length below it (strict) is refused.
long ConvertG4x4ToGTransf(const G4x4& g, GTransf& t) {
  const double tol = RelativeTolerance();
  G4x4 affine;
  if (!AffinePart(g, tol, affine)) return 2;
  const double* m = affine.m_matrix;

  const double lengths[3] = {ColumnLength(m, 0), ColumnLength(m, 1), ColumnLength(m, 2)};
  if (lengths[0] < tol) return 2;
  if (!Within(lengths[1] - lengths[0], kScaleSpreadFactor * tol) ||
      !Within(lengths[2] - lengths[0], kScaleSpreadFactor * tol))
    return 2;

  t.m_scaling = (lengths[1] + lengths[0] + lengths[2]) / 3;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) t.m_matrix.m_matrix[3 * i + j] = m[4 * i + j] / lengths[j];
  t.m_translation = {m[12], m[13], m[14]};

  long status = 0;
  if (!t.m_matrix.IsEuclidean()) {
    const GMatrix drifted = t.m_matrix;
    MakeOrthogonal(drifted, t.m_matrix, &status);
    if (status != 0) return 2;
  }
  double determinant = GetDeterminant(t.m_matrix);
  if (!Within(std::fabs(determinant) - 1.0, tol)) {
    // Only a small deviation is worth the iteration (strict); a larger one is refused as it stands.
    if (!(std::fabs(std::fabs(determinant) - 1.0) < kRepairableDeterminantDeviation)) return 2;
    const GMatrix drifted = t.m_matrix;
    MakeOrthogonalIt(drifted, t.m_matrix, &status);
    if (status != 0) return 2;
    determinant = GetDeterminant(t.m_matrix);
    if (!Within(std::fabs(determinant) - 1.0, tol)) return 2;
  }

  t.m_hasReflection = determinant < 0.0 ? 1 : 0;
  double angles[3];
  GPosition translation;
  GetRotAngles(t, &angles[0], &angles[1], &angles[2], translation);
  t.m_hasRotation = AnyAngleNotBelow(angles, tol) ? 1 : 0;
  t.m_hasShear = 0;
  return 0;
}

GTransf& GTransf::operator=(const G4x4& g) {
  if (ConvertG4x4ToGTransf(g, *this) != 0) *this = kNullTransf;
  return *this;
}

long GetRotationAngles(G4x4& g, double* angleX, double* angleY, double* angleZ) {
  *angleX = *angleY = *angleZ = 0.0;
  GTransf t = kNullTransf;
  const long result = ConvertG4x4ToGTransf(g, t);
  if (result != 0) return result;
  GPosition translation;
  GetRotAngles(t, angleX, angleY, angleZ, translation);
  return 0;
}

int G4x4::HasRotation() const {
  G4x4 copy = *this;
  double angles[3];
  if (GetRotationAngles(copy, &angles[0], &angles[1], &angles[2]) != 0) return 1;
  return AnyAngleNotBelow(angles, RelativeTolerance()) ? 1 : 0;
}
