// GPtFence: the builder, the bounding planes, the point test and the mappings.
#include <cstdint>
#include <limits>

#include "box/box_ops.h"
#include "quenril/settings.h"
#include "quenril/volume.h"
#include "settings/tolerances.h"
#include "vector/vector_ops.h"
#include "volume/pt_fence_ops.h"
#include "volume/similarity.h"

using namespace quenril;

namespace {

constexpr const char* kLostPositionsMessage = "GPtFence: NULL pointer";

// Refuses with status 2 after the message.
void Refuse(const char* message, long* status) {
  *status = 2;
  Gassert_debug(message);
}

// Where unsigned long is wider than m_numPoints, a count above its range would be stored cut short.
template <class Count>
bool FitsTheFence(Count count) {
  if constexpr (std::numeric_limits<Count>::max() > UINT32_MAX)
    return count <= UINT32_MAX;
  else
    return true;
}

// Whether the polygon turns positively about the fence's direction d: d . ((P_(k-1) - P_(k-2)) x (P_k - P_(k-1))) > 0
// (strict) for the first three positions (k = 2). Where those run straight (a triple product of exactly 0), taking
// them as turning negatively would turn every side normal of a convex fence outwards, so that it contained nothing;
// the first later turn decides instead. A polygon without any turn (fewer than three positions, or all on one line)
// is taken as turning negatively, as a straight start alone would be.
bool TurnsPositively(const GPtFence& fence) {
  const GPosition* p = fence.m_points;
  for (uint32_t k = 2; k < fence.m_numPoints; ++k) {
    const double turn = Dot(fence.m_direction, Cross(Difference(p[k - 1], p[k - 2]), Difference(p[k], p[k - 1])));
    if (turn != 0) return turn > 0;
  }
  return false;
}

}  // namespace

void BuildPtFence(unsigned long count, const GPosition* positions, GUnitVector direction, double front, double back,
                  GPtFence& fence, long* status) {
  *status = 0;
  if (count < 4) return Refuse("BuildPtFence: num < 4", status);
  // Before any position is read.
  if (!FitsTheFence(count)) return Refuse("BuildPtFence: too many points", status);
  if (positions == nullptr || fence.m_points == nullptr) return Refuse("BuildPtFence: NULL pointer", status);
  // Distance tolerance; a gap of exactly the tolerance still closes the polygon.
  if (!PositionsWithin(positions[0], positions[count - 1], DistanceTolerance()))
    return Refuse("BuildPtFence: pts aren't closed", status);
  if (back > front) return Refuse("BuildPtFence: front < back", status);
  CopyPositions(fence.m_points, positions, count);
  fence.m_front = front;
  fence.m_back = back;
  fence.m_numPoints = static_cast<uint32_t>(count);
  fence.m_direction = direction;
}

// The side normals point inwards: d x e for a polygon that turns positively about d, e x d otherwise.
void GPtFence::FindPlanes(GPosition* planePoints, GUnitVector* planeNormals) const {
  if (m_numPoints == 0 || RefusesLostPositions(*this, kLostPositionsMessage)) return;
  const GPosition* p = m_points;
  const GUnitVector& d = m_direction;
  const uint32_t n = m_numPoints;
  const bool positive = TurnsPositively(*this);
  planePoints[0] = Translated(p[0], Scaled(m_front, d));
  planeNormals[0] = {-d.m_x, -d.m_y, -d.m_z};
  for (uint32_t k = 1; k < n; ++k) {
    const GVector e = Difference(p[k], p[k - 1]);
    planePoints[k] = p[k];
    planeNormals[k] = positive ? Normalised(Cross(d, e)) : Normalised(Cross(e, d));
  }
  planePoints[n] = Translated(p[0], Scaled(m_back, d));
  planeNormals[n] = d;
}

// No tolerance: a point on a plane is inside. An empty fence (or one that lost its positions, for which FindPlanes
// wrote nothing) contains no point, and the arrays are not read.
void IsPtInPtFence(const GPtFence& fence, GPosition* planePoints, GUnitVector* planeNormals, const GPosition& point,
                   int* inside, long* status) {
  *status = 0;
  *inside = 0;
  if (fence.m_numPoints == 0 || RefusesLostPositions(fence, kLostPositionsMessage)) return;
  for (uint32_t k = 0; k <= fence.m_numPoints; ++k)
    if (Dot(Difference(point, planePoints[k]), planeNormals[k]) < 0) return;
  *inside = 1;
}

GPtFence& GPtFence::operator*=(const GTransf& t) {
  if (RefusesLostPositions(*this, kLostPositionsMessage)) return *this;
  for (uint32_t i = 0; i < m_numPoints; ++i) m_points[i] = TransformPosition(m_points[i], t);
  m_direction *= t;
  m_front = m_front * t.m_scaling;
  m_back = m_back * t.m_scaling;
  return *this;
}

GPtFence& GPtFence::operator*=(const G4x4& m) {
  GTransf t;
  if (!SimilarityOf(m, t, "GPtFence: G4x4 is not a similarity transformation")) return *this;
  return *this *= t;
}
