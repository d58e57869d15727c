// GBoreCone: the builder, the mappings and the bounding box.
#include "quenril/settings.h"
#include "quenril/vector.h"
#include "quenril/volume.h"
#include "vector/vector_ops.h"
#include "volume/bore_line_ops.h"
#include "volume/similarity.h"

using namespace quenril;

void BuildBoreCone(const GBoreLine& line, const GPosition& eye, GBoreCone& cone, long* status) {
  *status = 0;
  cone.m_boreLine = line;
  cone.m_eyePoint = eye;
}

GBoreCone& GBoreCone::operator*=(const GTransf& t) {
  m_boreLine *= t;
  m_eyePoint *= t;
  return *this;
}

GBoreCone& GBoreCone::operator*=(const G4x4& m) {
  GTransf t;
  if (!SimilarityOf(m, t, "GBoreCone: G4x4 is not a similarity transformation")) return *this;
  return *this *= t;
}

// The frustum of the square of half-width r around the bore line's point, seen from the eye; the square's five
// positions (the first repeated) live in the call.
GBox BoreConeRange(const GBoreCone& cone) {
  const GBoreLine& line = cone.m_boreLine;
  const GUnitVector& d = line.m_direction;
  const GUnitVector u = Normalised(GetPerpVector(d));
  const GUnitVector w = Normalised(Cross(d, u));
  const GVector ru = Scaled(line.m_radius, u);
  const GVector rw = Scaled(line.m_radius, w);
  const GPosition& p = line.m_point;
  GPosition square[5] = {SquareCorner(p, ru, rw, 1, 1), SquareCorner(p, ru, rw, 1, -1), SquareCorner(p, ru, rw, -1, 1),
                         SquareCorner(p, ru, rw, -1, -1), SquareCorner(p, ru, rw, 1, 1)};
  const GPtFrustum frustum = {{5, square, d, line.m_front, line.m_back}, cone.m_eyePoint};
  return PtFrustumRange(frustum);
}
