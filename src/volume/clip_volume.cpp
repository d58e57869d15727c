// GClipVolume: the normalisation, the box and point tests, the builders and the volume of a box.
#include <cstring>

#include "quenril/box.h"
#include "quenril/settings.h"
#include "quenril/vector.h"
#include "quenril/volume.h"
#include "settings/constants.h"
#include "settings/tolerances.h"
#include "vector/vector_ops.h"
#include "volume/clip_volume_ops.h"

using namespace quenril;

namespace quenril {

void NormalizeClipPlanes(GClipVolume& volume) {
  const unsigned n = PlanesInUse(volume);
  for (unsigned k = 0; k < n; ++k) NormalizePlane(volume.m_planes[k]);
}

UnitPlane NormalizedCopy(const double* stored) {
  UnitPlane plane = {{stored[0], stored[1], stored[2], stored[3]}};
  NormalizePlane(plane.c);
  const GUnitVector u = UnitNormal(plane.c);
  return {{u.m_x, u.m_y, u.m_z, plane.c[3]}};
}

bool EveryPlanePassesFrom(const GClipVolume& volume, unsigned first, const CornerLanes& positive,
                          const CornerLanes& negative, double tol) {
  const unsigned n = PlanesInUse(volume);
  UnitPlane scratch;
  for (unsigned k = first; k < n; ++k)
    if (ChosenCornerDistance(NormalizedPlane(volume.m_planes[k], scratch), positive, negative) < -tol) return false;
  return true;
}

}  // namespace quenril

namespace {

// The number of planes a builder takes: count, or the first six of more with the message.
unsigned char BuiltPlanes(unsigned int count) {
  if (count > kMaxClipPlanes) {
    Gassert_debug("GClipVolume: can't build more than 6 planes");
    return kMaxClipPlanes;
  }
  return static_cast<unsigned char>(count);
}

// Reports a caller's null pointer; the callers then give their fallback.
bool RefusesNull(bool missing, const char* message) {
  if (missing) Gassert_debug(message);
  return missing;
}

}  // namespace

int GClipVolume::operator>>(const GBox& box) const { return ContainsBox(*this, box, DistanceTolerance()) ? 1 : 0; }

int GClipVolume::operator&&(const GBox& box) const { return MeetsBox(*this, box, DistanceTolerance()) ? 1 : 0; }

// Each plane normalised when the classification reaches it. A null inside or status is refused: the status (where
// there is one) becomes 2, and inside is not written.
void IsPtInClipVolume(const GClipVolume& volume, const GPosition& p, int* inside, long* status) {
  if (RefusesNull(inside == nullptr || status == nullptr, "GClipVolume: NULL pointer")) {
    if (status != nullptr) *status = 2;
    return;
  }
  *status = 0;
  UnitPlane scratch;
  const auto planeAt = [&volume, &scratch](unsigned k) { return NormalizedPlane(volume.m_planes[k], scratch); };
  *inside = Classify(PlanesInUse(volume), planeAt, p, DistanceTolerance());
}

// The slots past the count are zero, as the builder from points and normals leaves them, so that copying, printing
// or comparing the volume reads no indeterminate values.
GClipVolume BuildClipVolume(unsigned int count, const double* coefficients) {
  GClipVolume volume = {};
  if (RefusesNull(count > 0 && coefficients == nullptr, "BuildClipVolume: NULL pointer")) return volume;
  volume.m_numPlanes = BuiltPlanes(count);
  for (unsigned k = 0; k < volume.m_numPlanes; ++k)
    for (unsigned i = 0; i < 4; ++i) volume.m_planes[k][i] = coefficients[4 * k + i];
  NormalizeClipPlanes(volume);
  return volume;
}

// The normals are taken as they are: (u, -(u . p)) is the plane through p with normal u.
GClipVolume BuildClipVolume(unsigned int count, const GPosition* points, const GUnitVector* normals) {
  GClipVolume volume = {};
  if (RefusesNull(count > 0 && (points == nullptr || normals == nullptr), "BuildClipVolume: NULL pointer"))
    return volume;
  volume.m_numPlanes = BuiltPlanes(count);
  for (unsigned k = 0; k < volume.m_numPlanes; ++k) {
    const GUnitVector& u = normals[k];
    double* plane = volume.m_planes[k];
    plane[0] = u.m_x;
    plane[1] = u.m_y;
    plane[2] = u.m_z;
    plane[3] = -Dot(u, points[k]);
  }
  return volume;
}

// The six faces, each with its normal pointing into the box, in the order y low, x low, y high, x high, z low,
// z high. The box is not tested for being null. A null box or volume is refused with 2, nothing written.
long ConvertGBoxToGClipVolume(GBox* box, GClipVolume* volume) {
  if (RefusesNull(box == nullptr || volume == nullptr, "ConvertGBoxToGClipVolume: NULL pointer")) return 2;
  const GPosition& l = box->m_low;
  const GPosition& h = box->m_high;
  const double planes[kMaxClipPlanes][4] = {{0, 1, 0, -l.m_y}, {1, 0, 0, -l.m_x}, {0, -1, 0, h.m_y},
                                            {-1, 0, 0, h.m_x}, {0, 0, 1, -l.m_z}, {0, 0, -1, h.m_z}};
  std::memcpy(volume->m_planes, planes, sizeof planes);
  volume->m_numPlanes = kMaxClipPlanes;
  return 0;
}
