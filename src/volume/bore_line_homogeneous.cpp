// GBoreLine: the mappings by a homogeneous matrix.
#include <algorithm>
#include <cmath>

#include "quenril/settings.h"
#include "quenril/transf.h"
#include "quenril/vector.h"
#include "quenril/volume.h"
#include "settings/constants.h"
#include "settings/tolerances.h"
#include "transf/g4x4_ops.h"
#include "vector/vector_ops.h"

using namespace quenril;

namespace {

// Reported, and mapped all the same.
void ReportNegativeRadius(const GBoreLine& line) {
  if (line.m_radius < 0) Gassert_debug("GBoreLine: radius is < 0.0");
}

// Whether m * line may map the bore line as an affine matrix does, with the relative tolerance tol (every comparison
// strict): a weight within tol of 1, projective terms below tol, a linear block whose determinant exceeds tol^3 in
// magnitude, and s = |(m0, m1, m2)| above tol, the factor of the lengths.
bool IsAffineForBoreLine(const G4x4& matrix, double& s) {
  const double* m = matrix.m_matrix;
  const double tol = RelativeTolerance();
  if (!(std::fabs(m[15] - 1) < tol && std::fabs(m[3]) < tol && std::fabs(m[7]) < tol && std::fabs(m[11]) < tol))
    return false;
  if (!(std::fabs(LinearDeterminant(m)) > tol * tol * tol)) return false;
  s = std::sqrt(m[0] * m[0] + m[1] * m[1] + m[2] * m[2]);
  return s > tol;
}

// Clamped to the open ends [-1e30, 1e30].
double WithinOpenEnds(double t) { return std::min(std::max(t, -kNullCoordinate), kNullCoordinate); }

// The general path: the point, the two ends and the ends moved by (m_radius, 0, 0), each mapped by map; the new
// direction runs from the mapped back end to the mapped front end. A point between its ends (inclusive) gets the
// distances of the mapped ends as limits. One outside them would get a back end on the wrong side of it that way; it
// gets the signed parameters of the mapped ends along the new direction instead, which the mapping keeps in order,
// so that a front end stays in front.
template <class Map>
GBoreLine MappedPointByPoint(const GBoreLine& line, Map map) {
  const GPosition front = line.Evaluate(line.m_front);
  const GPosition back = line.Evaluate(line.m_back);
  const GVector radial = {line.m_radius, 0, 0};
  const GPosition p = map(line.m_point);
  const GPosition f = map(front);
  const GPosition b = map(back);
  const GPosition fr = map(Translated(front, radial));
  const GPosition br = map(Translated(back, radial));
  const GUnitVector direction = BuildUnitVector(b, f);
  double newFront, newBack;
  if (line.m_back <= 0 && 0 <= line.m_front) {
    newFront = std::min(Length(Difference(f, p)), kNullCoordinate);
    newBack = std::max(-Length(Difference(b, p)), -kNullCoordinate);
  } else {
    newFront = WithinOpenEnds(Dot(Difference(f, p), direction));
    newBack = WithinOpenEnds(Dot(Difference(b, p), direction));
  }
  const double radius = std::max(Length(Difference(fr, f)), Length(Difference(br, b)));
  return BuildBoreLine(p, direction, newFront, newBack, radius);
}

}  // namespace

// A similarity maps as its transformation does; any other matrix point by point, in the row reading p * m.
GBoreLine operator*(const GBoreLine& line, const G4x4& m) {
  ReportNegativeRadius(line);
  GTransf t;
  if (ConvertG4x4ToGTransf(m, t) == 0) return line * t;
  return MappedPointByPoint(line, [&m](const GPosition& p) { return p * m; });
}

// An affine matrix maps the direction and the point and scales the lengths by the length of its first row; any other
// point by point, in the column reading m * p.
GBoreLine operator*(const G4x4& m, const GBoreLine& line) {
  ReportNegativeRadius(line);
  double s;
  if (IsAffineForBoreLine(m, s)) {
    const GUnitVector direction = m * line.m_direction;
    return {m * line.m_point, direction, line.m_front * s, line.m_back * s, line.m_radius * s};
  }
  return MappedPointByPoint(line, [&m](const GPosition& p) { return m * p; });
}

GBoreLine& GBoreLine::operator*=(const G4x4& m) { return *this = m * *this; }
