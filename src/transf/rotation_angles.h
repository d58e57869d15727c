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
// HasAngleBeyond where its first test has not answered, out of line, so that the common case keeps no value for it.
bool OtherAnglesBeyond(const GMatrix& m, double tol);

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
//
// The angle about Z is tested first, and before the NaN test: for most orientations it settles the answer at once,
// and a NaN can only unsettle it through m[2]. The test fails for a NaN in m[0] or m[1]; with m[2] a number and
// m[5] or m[8] NaN, both sums are NaN, GetRotAngles takes the second triple, and its angle about Y, atan2(sy, -c)
// with c > 0 (m[0] and m[1] are not both 0 where the test holds), exceeds pi/2; the gimbal-lock case, where the
// angle about Y is pi/2, answers yes as well.
inline bool HasAngleBeyond(const GMatrix& matrix, double tol) {
  const double* m = matrix.m_matrix;
  if (tol >= kFastAngleTestLowestTolerance && tol < kFastAngleTestHighestTolerance && !std::isnan(m[2]) &&
      std::fabs(m[1]) > 2.0 * tol * m[0])
    return true;
  return OtherAnglesBeyond(matrix, tol);
}

}  // namespace quenril

#endif
