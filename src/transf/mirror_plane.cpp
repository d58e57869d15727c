// GetMirrorPlaneNormal: the normal of the plane a mirror matrix I - 2 n n^T reflects in.
#include <cmath>

#include "quenril/settings.h"
#include "quenril/transf.h"
#include "settings/tolerances.h"
#include "vector/vector_ops.h"

using namespace quenril;

// The diagonal gives |n_i| = sqrt(|1 - M(i,i)| / 2); the first one above the relative tolerance (strict) is taken
// positive and the other components follow from its row, M(i,j) = -2 n_i n_j. m_hasReflection is not consulted.
long GetMirrorPlaneNormal(const GTransf& t, GUnitVector& normal, GVector& translation) {
  const double* m = t.m_matrix.m_matrix;
  const double tol = RelativeTolerance();
  translation = t.m_translation;
  for (int i = 0; i < 3; ++i) {
    const double ni = std::sqrt(std::fabs(1.0 - m[4 * i]) * 0.5);
    if (ni > tol) {
      double n[3];
      for (int j = 0; j < 3; ++j) n[j] = j == i ? ni : m[3 * i + j] / (-2 * ni);
      normal = BuildUnitVector(n[0], n[1], n[2]);
      return 0;
    }
  }
  return 2;
}
