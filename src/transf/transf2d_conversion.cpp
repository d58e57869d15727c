// The decomposition of a G4x4 into a GTransf2d, and the conversions between GTransf and GTransf2d.
#include <cmath>

#include "quenril/settings.h"
#include "quenril/transf.h"
#include "settings/constants.h"
#include "settings/tolerances.h"
#include "transf/decomposition.h"
#include "transf/transf2d_ops.h"

using namespace quenril;

// The relative tolerance throughout, as in the 3D decomposition: a weight, projective term, spread of the lengths or
// determinant deviation equal to its bound is accepted and a NaN is not; a weight or first length below it (strict)
// is refused. Unlike the 3D form, one repair step is all: a determinant still off 1 is refused, and the z column
// and row (m[2], m[6], m[10], m[14]) are never read.
long ConvertG4x4ToGTransf2d(const G4x4& g, GTransf2d& t) {
  const double tol = RelativeTolerance();
  G4x4 affine;
  if (!AffinePart(g, tol, affine)) return 2;
  const double* m = affine.m_matrix;

  const double length0 = ColumnLength(m, 0);
  const double length1 = ColumnLength(m, 1);
  if (length0 < tol || !Within(length1 - length0, kScaleSpreadFactor * tol)) return 2;

  t.m_scaling = (length1 + length0) * 0.5;
  t.m_matrix = {{m[0] / length0, m[1] / length1, m[4] / length0, m[5] / length1}};
  t.m_translation = {m[12], m[13]};

  if (!t.m_matrix.IsEuclidean()) {
    long status = 0;
    const GMatrix2d drifted = t.m_matrix;
    MakeOrthogonal(drifted, t.m_matrix, &status);
    if (status != 0) return 2;
  }
  const double determinant = GetDeterminant(t.m_matrix);
  if (!Within(std::fabs(determinant) - 1.0, tol)) return 2;

  t.m_hasReflection = determinant < 0.0 ? 1 : 0;
  t.m_hasShear = 0;
  t.m_hasRotation = !(RotationAngle(t.m_matrix, tol) < tol) ? 1 : 0;  // not below; a NaN angle counts as rotating
  return 0;
}

// Distance tolerance, strict, for the messages; the relative tolerance for the rotation flag.
GTransf2d GTransf::Convert2d() const {
  const double tol = DistanceTolerance();
  const double* m = m_matrix.m_matrix;  // M(i, j) = m[3 i + j]
  if (std::fabs(m[2]) > tol || std::fabs(m[5]) > tol)
    Gassert_debug("z coordinate of row 0 or row 1 > distanceTolerance");
  if (std::fabs(m[6]) > tol || std::fabs(m[7]) > tol) Gassert_debug("row 2 coordinates > distanceTolerance");
  if (std::fabs(m[8] - 1.0) > tol) Gassert_debug("third coordinate in row 2 not 1.0");

  GTransf2d t;
  t.m_matrix = {{m[0], m[1], m[3], m[4]}};
  t.m_translation = {m_translation.m_x, m_translation.m_y};
  t.m_scaling = m_scaling;
  t.m_hasShear = m_hasShear;
  const double r = RelativeTolerance();
  t.m_hasRotation = std::fabs(RotationAngle(t.m_matrix, r)) > r ? 1 : 0;
  t.m_hasReflection = !(GetDeterminant(t.m_matrix) > 0.0) ? 1 : 0;  // a singular matrix counts as mirroring
  return t;
}

void GTransf::Convert3d(const GTransf2d& t) {
  const double* m = t.m_matrix.m_matrix;
  m_matrix = {{m[0], m[1], 0, m[2], m[3], 0, 0, 0, 1}};
  m_translation = {t.m_translation.m_x, t.m_translation.m_y, 0};
  m_scaling = t.m_scaling;
  m_hasRotation = t.m_hasRotation;
  m_hasReflection = t.m_hasReflection;
  m_hasShear = t.m_hasShear;
}
