// GPtFrustum: the builder and the mappings.
#include <cstdint>

#include "quenril/settings.h"
#include "quenril/volume.h"
#include "volume/pt_fence_ops.h"
#include "volume/similarity.h"

using namespace quenril;

namespace {

constexpr const char* kLostPositionsMessage = "GPtFrustum: NULL pointer";

}  // namespace

// Nothing is tested but the arrays that positions are copied between.
void BuildPtFrustum(const GPtFence& fence, const GPosition& eye, GPtFrustum& frustum, long* status) {
  *status = 0;
  const uint32_t n = fence.m_numPoints;
  if (n > 0 && (fence.m_points == nullptr || frustum.m_fence.m_points == nullptr)) {
    *status = 2;
    Gassert_debug("BuildPtFrustum: NULL pointer");
    return;
  }
  CopyPositions(frustum.m_fence.m_points, fence.m_points, n);
  frustum.m_fence.m_numPoints = n;
  frustum.m_fence.m_direction = fence.m_direction;
  frustum.m_fence.m_front = fence.m_front;
  frustum.m_fence.m_back = fence.m_back;
  frustum.m_eyePoint = eye;
}

GPtFrustum& GPtFrustum::operator*=(const GTransf& t) {
  if (RefusesLostPositions(m_fence, kLostPositionsMessage)) return *this;
  m_fence *= t;
  m_eyePoint *= t;
  return *this;
}

// The fence by the similarity, the eye by the full homogeneous mapping of the matrix itself.
GPtFrustum& GPtFrustum::operator*=(const G4x4& m) {
  GTransf t;
  if (!SimilarityOf(m, t, "GPtFrustum: G4x4 is not a similarity transformation")) return *this;
  if (RefusesLostPositions(m_fence, kLostPositionsMessage)) return *this;
  m_fence *= t;
  m_eyePoint *= m;
  return *this;
}
