// Orthonormality of a GMatrix: the test, the measure of drift and the polar orthogonalisation.
#include <cmath>

#include "matrix/matrix_ops.h"
#include "quenril/matrix.h"
#include "quenril/settings.h"
#include "settings/constants.h"
#include "settings/tolerances.h"

using namespace quenril;

namespace {

struct RowMeasures {
  double lengthDeviation[3];  // |1 - |row_i|^2|
  double dot[3];              // row0.row1, row0.row2, row1.row2
};

RowMeasures MeasureRows(const GMatrix& m) {
  return {{std::fabs(1.0 - RowDot(m, 0, 0)), std::fabs(1.0 - RowDot(m, 1, 1)), std::fabs(1.0 - RowDot(m, 2, 2))},
          {RowDot(m, 0, 1), RowDot(m, 0, 2), RowDot(m, 1, 2)}};
}

// The largest of three values; a later one replaces the stored one only if strictly greater.
double Largest(const double (&v)[3]) {
  double largest = v[0];
  for (int i = 1; i < 3; ++i)
    if (v[i] > largest) largest = v[i];
  return largest;
}

}  // namespace

int GMatrix::IsEuclidean() const { return RowsOrthonormal(*this, RelativeTolerance()) ? 1 : 0; }

// The dot products are reported by magnitude, like the length deviations: a caller measuring drift wants a bound,
// and the largest signed product would hide a large negative one.
void CheckOrthogonal(const GMatrix& m, double* lengthDeviation, double* dotProduct) {
  const RowMeasures measures = MeasureRows(m);
  const double dotMagnitudes[3] = {std::fabs(measures.dot[0]), std::fabs(measures.dot[1]), std::fabs(measures.dot[2])};
  *lengthDeviation = Largest(measures.lengthDeviation);
  *dotProduct = Largest(dotMagnitudes);
}

void MakeOrthogonal(const GMatrix& in, GMatrix& out, long* status) {
  *status = 0;
  PolarStep(in, out, kIdentityMatrix);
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
