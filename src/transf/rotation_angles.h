// The rotation test on GetRotAngles' triple that composition needs, answered mostly without computing the triple.
// Inline, because composition runs it on every product of two rotating transformations.
#ifndef QUENRIL_SRC_TRANSF_ROTATION_ANGLES_H
#define QUENRIL_SRC_TRANSF_ROTATION_ANGLES_H

#include <cmath>

#include "quenril/matrix.h"
#include "settings/constants.h"

namespace quenril {

// The slow ways, out of line: |atan2(y, x)| > tol, and the triple of GetRotAngles itself with an angle above tol.
bool ArcTangentExceeds(double y, double x, double tol);
bool TripleHasAngleBeyond(const GMatrix& m, double tol);

// |atan2(y, x)| > tol, for a tol in [DBL_MIN, 0.5) and no NaN, decided without the arc tangent where the answer is
// clear by a factor of two. |y| > 2 tol x holds for every negative x and for x = 0 with y != 0, where the angle is at
// least pi/2, and for a positive x it puts atan(|y| / x) above atan(2 tol) > tol; |y| < tol x / 2 puts it below
// tol / 2. In between, and for y = x = 0, the arc tangent decides as GetRotAngles would. The first test needs no
// branch on the sign of x, which is a coin toss for orientations at random.
inline bool AngleExceeds(double y, double x, double tol) {
  if (std::fabs(y) > 2.0 * tol * x) return true;
  if (x > 0.0 && std::fabs(y) < 0.5 * tol * x) return false;
  return ArcTangentExceeds(y, x, tol);
}

// Whether one angle of the triple that GetRotAngles gives for this matrix has a magnitude strictly above tol:
// always the same answer as computing the triple, bit for bit.
//
// Of GetRotAngles' two triples the second always holds an angle about Y of at least pi/2, atan2(sy, -c) with c >= 0,
// and so does the gimbal-lock case. The second triple is taken unless the first has the smaller sum, which it has
// whenever all its angles are within tol < 0.5. So an angle exceeds tol exactly when one of the first triple does,
// and each of those can mostly be told without its arc tangent. NaNs, which make the choice of the triple
// unpredictable, and tolerances outside [DBL_MIN, 0.5) take the triple itself.
inline bool HasAngleBeyond(const GMatrix& matrix, double tol) {
  const double* m = matrix.m_matrix;
  // Tested side by side rather than one after the other: none depends on another.
  const bool anyNaN = std::isnan(m[0]) + std::isnan(m[1]) + std::isnan(m[2]) + std::isnan(m[5]) + std::isnan(m[8]) != 0;
  if (anyNaN || !(tol >= kFastAngleTestLowestTolerance && tol < kFastAngleTestHighestTolerance))
    return TripleHasAngleBeyond(matrix, tol);
  // The angle about Z first: for most orientations it settles the answer at once (the gimbal-lock case, whose answer
  // is yes as well, needs no earlier look).
  if (AngleExceeds(m[1], m[0], tol)) return true;
  const double sy = -m[2];
  if (std::fabs(std::fabs(sy) - 1.0) < kGimbalLockBand) return true;
  return AngleExceeds(m[5], m[8], tol) || AngleExceeds(sy, std::sqrt(m[0] * m[0] + m[1] * m[1]), tol);
}

}  // namespace quenril

#endif
