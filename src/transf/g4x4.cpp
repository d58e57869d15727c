// G4x4: the conversion from a GTransf, the products and the tests of the matrix.
#include <cmath>

#include "quenril/settings.h"
#include "quenril/transf.h"
#include "settings/tolerances.h"
#include "transf/g4x4_ops.h"

using namespace quenril;

namespace {

G4x4 Converted(const GTransf& t) {
  G4x4 g;
  g = t;
  return g;
}

}  // namespace

G4x4& G4x4::operator=(const GTransf& t) {
  const double s = t.m_scaling;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) m_matrix[4 * i + j] = s * t.m_matrix.m_matrix[3 * i + j];
    m_matrix[4 * i + 3] = 0.0;
  }
  m_matrix[12] = t.m_translation.m_x;
  m_matrix[13] = t.m_translation.m_y;
  m_matrix[14] = t.m_translation.m_z;
  m_matrix[15] = 1.0;
  return *this;
}

// Row j of the result is the combination of a's rows weighted by row j of b, summed from row 0 to row 3: one
// broadcast and four multiply-adds per row, which the compiler turns into vector operations.
G4x4 operator*(const G4x4& a, const G4x4& b) {
  const double* x = a.m_matrix;
  const double* y = b.m_matrix;
  G4x4 product;
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i)
      product.m_matrix[4 * j + i] =
          x[i] * y[4 * j] + x[4 + i] * y[4 * j + 1] + x[8 + i] * y[4 * j + 2] + x[12 + i] * y[4 * j + 3];
  return product;
}

G4x4 operator*(const G4x4& a, const GTransf& t) { return a * Converted(t); }
G4x4 operator*(const GTransf& t, const G4x4& b) { return Converted(t) * b; }

G4x4& G4x4::operator*=(const G4x4& b) { return *this = *this * b; }
G4x4& G4x4::operator*=(const GTransf& t) { return *this = *this * Converted(t); }

// Elements 0-11 within the relative tolerance, 12-14 within the distance tolerance, bounds included; a NaN is within
// no tolerance.
int G4x4::IsEqual(const G4x4& other) const {
  const double* a = m_matrix;
  const double* b = other.m_matrix;
  // A weight of 0 has no reciprocal: two such matrices are compared as they stand (the scale of a matrix at
  // infinity is its own), and one of them is never equal to a matrix with a finite weight.
  const bool aAtInfinity = a[15] == 0.0, bAtInfinity = b[15] == 0.0;
  if (aAtInfinity != bAtInfinity) return 0;
  const double ra = aAtInfinity ? 1.0 : 1.0 / a[15];
  const double rb = bAtInfinity ? 1.0 : 1.0 / b[15];
  const double relative = RelativeTolerance();
  const double distance = DistanceTolerance();
  for (int k = 0; k < 15; ++k) {
    const double d = ra * a[k] - rb * b[k];
    if (!(std::fabs(d) <= (k < 12 ? relative : distance))) return 0;
  }
  return 1;
}

// Strictly above the cube of the relative tolerance.
int G4x4::IsInvertible() const {
  const double r = RelativeTolerance();
  return std::fabs(LinearDeterminant(m_matrix) * m_matrix[15]) > r * r * r ? 1 : 0;
}

int G4x4::IsValid() const { return IsInvertible(); }

// A first row shorter than the relative tolerance (strict) tells nothing; otherwise a determinant that is not
// strictly positive mirrors, a singular linear part included.
int G4x4::HasReflection() const {
  const double* m = m_matrix;
  const double length = std::sqrt(m[0] * m[0] + m[1] * m[1] + m[2] * m[2]);
  if (length < RelativeTolerance()) return 0;
  return LinearDeterminant(m) / (length * length * length) > 0.0 ? 0 : 1;
}
