// GetRotAngles: the matrix of a transformation as rotations about the fixed X, Y and Z axes, applied in that order.
#include "transf/rotation_angles.h"

#include <cmath>

#include "math/elementary.h"
#include "quenril/transf.h"
#include "settings/constants.h"

using namespace quenril;

long GetRotAngles(const GTransf& t, double* angleX, double* angleY, double* angleZ, GPosition& position) {
  const double* m = t.m_matrix.m_matrix;  // M(i, j) = m[3 i + j]
  const double sy = -m[2];
  if (std::fabs(std::fabs(sy) - 1.0) < kGimbalLockBand) {
    // Gimbal lock: the X and Z rotations turn about the same axis; all of it is put into X.
    *angleZ = 0.0;
    if (sy > 0.0) {
      *angleY = kHalfPi;
      *angleX = quenril::Atan2(m[3], m[4]);
    } else {
      *angleY = -kHalfPi;
      *angleX = -quenril::Atan2(m[3], m[4]);
    }
  } else {
    // Two triples describe the same rotation; the one with the smaller sum of magnitudes is taken, the second on
    // ties.
    const double c = std::sqrt(m[0] * m[0] + m[1] * m[1]);
    const double first[3] = {quenril::Atan2(m[5], m[8]), quenril::Atan2(sy, c), quenril::Atan2(m[1], m[0])};
    const double second[3] = {quenril::Atan2(-m[5], -m[8]), quenril::Atan2(sy, -c), quenril::Atan2(-m[1], -m[0])};
    const double sum1 = std::fabs(first[0]) + std::fabs(first[1]) + std::fabs(first[2]);
    const double sum2 = std::fabs(second[0]) + std::fabs(second[1]) + std::fabs(second[2]);
    const double* chosen = sum2 > sum1 ? first : second;
    *angleX = chosen[0];
    *angleY = chosen[1];
    *angleZ = chosen[2];
  }
  position = {t.m_translation.m_x, t.m_translation.m_y, t.m_translation.m_z};
  return 0;
}

bool quenril::ArcTangentExceeds(double y, double x, double tol) { return std::fabs(quenril::Atan2(y, x)) > tol; }

bool quenril::TripleHasAngleBeyond(const GMatrix& m, double tol) {
  double angles[3];
  GPosition translation;
  GetRotAngles({m, {0, 0, 0}, 1.0, 0, 0, 0}, &angles[0], &angles[1], &angles[2], translation);
  return std::fabs(angles[0]) > tol || std::fabs(angles[1]) > tol || std::fabs(angles[2]) > tol;
}

bool quenril::OtherAnglesBeyond(const GMatrix& matrix, double tol) {
  const double* m = matrix.m_matrix;
  // Tested side by side rather than one after the other: none depends on another.
  const bool anyNaN = std::isnan(m[0]) + std::isnan(m[1]) + std::isnan(m[2]) + std::isnan(m[5]) + std::isnan(m[8]) != 0;
  if (anyNaN || !(tol >= kFastAngleTestLowestTolerance && tol < kFastAngleTestHighestTolerance))
    return TripleHasAngleBeyond(matrix, tol);
  if (AngleExceeds(m[1], m[0], tol)) return true;  // its arc tangent, where the first test left it open
  const double sy = -m[2];
  if (std::fabs(std::fabs(sy) - 1.0) < kGimbalLockBand) return true;
  return AngleExceeds(m[5], m[8], tol) || AngleExceeds(sy, std::sqrt(m[0] * m[0] + m[1] * m[1]), tol);
}
