// GMatrix: rows, products, transposition, building from axes, the determinant and the comparisons.
#include "quenril/matrix.h"

#include <cmath>

#include "matrix/matrix_ops.h"
#include "quenril/settings.h"
#include "settings/tolerances.h"

using namespace quenril;

GVector GMatrix::operator[](unsigned int i) const {
  if (i >= 3) Gassert_debug("GMatrix: index out of range");
  const double* row = m_matrix + 3 * (i < 2 ? i : 2);
  return {row[0], row[1], row[2]};
}

GMatrix operator*(const GMatrix& a, const GMatrix& b) { return Product(a, b); }

GMatrix& GMatrix::operator*=(const GMatrix& b) { return *this = *this * b; }

GMatrix GMatrix::Transpose() const {
  const double* m = m_matrix;
  return {{m[0], m[3], m[6], m[1], m[4], m[7], m[2], m[5], m[8]}};
}

namespace {

template <class V>
GMatrix FromAxes(const V& a, const V& b, const V& c, int asColumns) {
  if (asColumns == 0) return {{a.m_x, a.m_y, a.m_z, b.m_x, b.m_y, b.m_z, c.m_x, c.m_y, c.m_z}};
  return {{a.m_x, b.m_x, c.m_x, a.m_y, b.m_y, c.m_y, a.m_z, b.m_z, c.m_z}};
}

}  // namespace

GMatrix BuildMatrix(const GUnitVector& a, const GUnitVector& b, const GUnitVector& c, int asColumns) {
  return FromAxes(a, b, c, asColumns);
}

GMatrix BuildMatrix(const GVector& a, const GVector& b, const GVector& c, int asColumns) {
  return FromAxes(a, b, c, asColumns);
}

// M0 M4 M8 + M1 M5 M6 + M2 M3 M7 - M2 M4 M6 - M0 M5 M7 - M1 M3 M8, in this fixed order of operations.
double GetDeterminant(const GMatrix& matrix) {
  const double* m = matrix.m_matrix;
  const double t1 = (m[2] * m[3]) * m[7];
  const double t2 = (m[0] * m[4]) * m[8] + (m[1] * m[6]) * m[5];
  double d = t1 + t2;
  d = d - (m[4] * m[6]) * m[2];
  d = d - (m[7] * m[0]) * m[5];
  d = d - (m[3] * m[8]) * m[1];
  return d;
}

// Relative tolerance, boundary included. A NaN is within no tolerance.
int GMatrix::IsEqual(const GMatrix& b) const { return ElementsWithin(*this, b, RelativeTolerance()) ? 1 : 0; }

int GMatrix::IsIdentity() const { return IsEqual(kIdentityMatrix); }

int GMatrix::IsNull() const {
  constexpr GMatrix kZeroMatrix = {};
  return IsEqual(kZeroMatrix);
}
