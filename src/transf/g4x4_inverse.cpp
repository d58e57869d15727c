// The inverse of a G4x4: Gauss-Jordan elimination with full pivoting and row exchanges.
#include <cmath>
#include <utility>

#include "quenril/settings.h"
#include "quenril/transf.h"
#include "settings/constants.h"

using namespace quenril;

namespace {

constexpr G4x4 kIdentity4x4 = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};

// Writes the inverse of source into inverse and returns true; for a singular source reports the message, writes the
// identity and returns false. source and inverse may be the same matrix.
bool GaussJordan(const G4x4& source, G4x4& inverse) {
  // Row r: row r of the matrix, then row r of the identity.
  double w[4][8];
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      w[r][c] = source.m_matrix[4 * r + c];
      w[r][4 + c] = r == c ? 1.0 : 0.0;
    }
  int pivotColumn[4];
  for (int k = 0; k < 4; ++k) {
    // The first element of largest magnitude among rows k..3, row by row and column by column; a NaN never wins.
    double largest = 0.0;
    int pivotRow = k;
    pivotColumn[k] = 0;
    for (int r = k; r < 4; ++r)
      for (int c = 0; c < 4; ++c) {
        const double magnitude = std::fabs(w[r][c]);
        if (magnitude > largest) {
          largest = magnitude;
          pivotRow = r;
          pivotColumn[k] = c;
        }
      }
    if (largest < kSingularPivot) {  // strict
      Gassert_debug("Can't find inverse since the g4x4 is singular");
      inverse = kIdentity4x4;
      return false;
    }
    if (pivotRow != k)
      for (int c = 0; c < 8; ++c) std::swap(w[k][c], w[pivotRow][c]);
    const int p = pivotColumn[k];
    const double pivot = w[k][p];
    for (int c = 0; c < 8; ++c) w[k][c] /= pivot;
    for (int r = 0; r < 4; ++r) {
      if (r == k) continue;
      const double f = w[r][p];
      for (int c = 0; c < 8; ++c) w[r][c] = w[k][c] * -f + w[r][c];
    }
  }
  // The left half is now a permutation: row k holds its 1 in column pivotColumn[k], and the pivot columns are four
  // different ones (a column once pivoted holds 0 or NaN below its pivot row, which no later search takes). Sorting
  // the rows by their pivot columns therefore puts the right half of row k at row pivotColumn[k].
  for (int k = 0; k < 4; ++k)
    for (int c = 0; c < 4; ++c) inverse.m_matrix[4 * pivotColumn[k] + c] = w[k][4 + c];
  return true;
}

}  // namespace

G4x4 G4x4::Inverse() const {
  G4x4 inverse;
  GaussJordan(*this, inverse);
  return inverse;
}

// A singular source is a failure: status 2 beside the identity and the message.
void Inverse(G4x4& source, G4x4& destination, long* status) {
  *status = 0;
  if (!GaussJordan(source, destination)) *status = 2;
}
