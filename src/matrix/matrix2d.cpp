// GMatrix2d: rows, products, transposition, building from axes, the determinant, the comparisons, orthonormality
// and its repair.
#include <cmath>

#include "matrix/matrix_ops.h"
#include "quenril/matrix.h"
#include "quenril/settings.h"
#include "settings/tolerances.h"

using namespace quenril;

GVector2d GMatrix2d::operator[](unsigned int i) const {
  if (i >= 2) Gassert_debug("GMatrix2d: index out of range");
  const double* row = m_matrix + (i == 0 ? 0 : 2);
  return {row[0], row[1]};
}

GMatrix2d operator*(const GMatrix2d& a, const GMatrix2d& b) { return Product(a, b); }

GMatrix2d& GMatrix2d::operator*=(const GMatrix2d& b) { return *this = Product(*this, b); }

GMatrix2d GMatrix2d::Transpose() const { return {{m_matrix[0], m_matrix[2], m_matrix[1], m_matrix[3]}}; }

namespace {

template <class V>
GMatrix2d FromAxes(const V& a, const V& b, int asColumns) {
  if (asColumns == 0) return {{a.m_x, a.m_y, b.m_x, b.m_y}};
  return {{a.m_x, b.m_x, a.m_y, b.m_y}};
}

}  // namespace

GMatrix2d BuildMatrix2d(const GUnitVector2d& a, const GUnitVector2d& b, int asColumns) {
  return FromAxes(a, b, asColumns);
}

GMatrix2d BuildMatrix2d(const GVector2d& a, const GVector2d& b, int asColumns) { return FromAxes(a, b, asColumns); }

double GetDeterminant(const GMatrix2d& matrix) {
  const double* m = matrix.m_matrix;
  return m[3] * m[0] - m[2] * m[1];
}

// Relative tolerance, boundary included, in the order 0, 1, 2, 3. A NaN is within no tolerance.
int GMatrix2d::IsEqual(const GMatrix2d& b) const { return ElementsWithin(*this, b, RelativeTolerance()) ? 1 : 0; }

int GMatrix2d::IsIdentity() const { return IsEqual(kIdentityMatrix2d); }

int GMatrix2d::IsNull() const {
  constexpr GMatrix2d kZeroMatrix = {};
  return IsEqual(kZeroMatrix);
}

// The 3x3 matrix's test on two rows.
int GMatrix2d::IsEuclidean() const { return RowsOrthonormal(*this, RelativeTolerance()) ? 1 : 0; }

// The 3x3 matrix's step. Only the single step is offered for 2x2 matrices; it may leave a matrix far from
// orthogonal, and a caller that wants convergence repeats it.
void MakeOrthogonal(const GMatrix2d& in, GMatrix2d& out, long* status) {
  *status = 0;
  PolarStep(in, out, kIdentityMatrix2d);
}
