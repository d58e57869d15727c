// Orthonormality of a GMatrix: the test, the measure of drift and the polar orthogonalisation.
#include <cmath>

#include "matrix/matrix_ops.h"
#include "quenril/matrix.h"
#include "quenril/settings.h"
#include "settings/constants.h"
#include "settings/tolerances.h"
#include "vector/vector_ops.h"

using namespace quenril;

namespace {

struct RowMeasures {
  double lengthDeviation[3];  // |1 - |row_i|^2|
  double dot[3];              // row0.row1, row0.row2, row1.row2
};

RowMeasures MeasureRows(const GMatrix& m) {
  const GVector r[3] = {m[0], m[1], m[2]};
  return {{std::fabs(1.0 - SquaredLength(r[0])), std::fabs(1.0 - SquaredLength(r[1])),
           std::fabs(1.0 - SquaredLength(r[2]))},
          {Dot(r[0], r[1]), Dot(r[0], r[2]), Dot(r[1], r[2])}};
}

// The largest of three values; a later one replaces the stored one only if strictly greater.
double Largest(const double (&v)[3]) {
  double largest = v[0];
  for (int i = 1; i < 3; ++i)
    if (v[i] > largest) largest = v[i];
  return largest;
}

}  // namespace

// Squared row lengths within 2 * relative tolerance of 1, row dot products within the relative tolerance, bounds
// included; a NaN passes neither.
int GMatrix::IsEuclidean() const {
  const double r = RelativeTolerance();
  const RowMeasures measures = MeasureRows(*this);
  for (double deviation : measures.lengthDeviation)
    if (!(deviation <= 2 * r)) return 0;
  for (double dot : measures.dot)
    if (!(std::fabs(dot) <= r)) return 0;
  return 1;
}

// The dot products are reported by magnitude, like the length deviations: a caller measuring drift wants a bound,
// and the largest signed product would hide a large negative one.
void CheckOrthogonal(const GMatrix& m, double* lengthDeviation, double* dotProduct) {
  const RowMeasures measures = MeasureRows(m);
  const double dotMagnitudes[3] = {std::fabs(measures.dot[0]), std::fabs(measures.dot[1]), std::fabs(measures.dot[2])};
  *lengthDeviation = Largest(measures.lengthDeviation);
  *dotProduct = Largest(dotMagnitudes);
}

// out = M K + M with K = (I - M^T M) / 2 (symmetric, built from the lower triangle of M^T M): one step of the polar
// iteration M (3 I - M^T M) / 2. Every row and column is corrected at once.
void MakeOrthogonal(const GMatrix& in, GMatrix& out, long* status) {
  *status = 0;
  const GMatrix m = in;  // in and out may be the same matrix
  const GMatrix p = m.Transpose() * m;
  if (ElementsWithin(p, kIdentityMatrix, kOrthogonalitySettled)) {
    out = m;
    return;
  }
  GMatrix k;
  for (int i = 0; i < 3; ++i) {
    k.m_matrix[4 * i] = (1.0 - p.m_matrix[4 * i]) * 0.5;
    for (int j = 0; j < i; ++j) k.m_matrix[3 * i + j] = k.m_matrix[3 * j + i] = p.m_matrix[3 * i + j] * -0.5;
  }
  const GMatrix r = m * k;
  for (int e = 0; e < 9; ++e) out.m_matrix[e] = r.m_matrix[e] + m.m_matrix[e];
}

// Each step maps every singular value s to s (3 - s^2) / 2: values near 1 settle within a few steps, values far
// from 1 do not, and the input is then given back with status 2.
void MakeOrthogonalIt(const GMatrix& in, GMatrix& out, long* status) {
  *status = 0;
  const GMatrix original = in;  // in and out may be the same matrix
  GMatrix x = original;
  for (int step = 0; step < kMaxOrthogonalisationSteps; ++step) {
    MakeOrthogonal(x, out, status);
    if (ElementsWithin(out, x, kOrthogonalitySettled)) return;
    x = out;
  }
  out = original;
  *status = 2;
}
