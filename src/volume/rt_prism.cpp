// GRtPrism: the builders from local and from world positions, the mappings and the bounding box.
#include <cstddef>

#include "box/box_ops.h"
#include "quenril/box.h"
#include "quenril/settings.h"
#include "quenril/transf.h"
#include "quenril/vector.h"
#include "quenril/volume.h"
#include "settings/constants.h"
#include "settings/tolerances.h"
#include "vector/vector_ops.h"
#include "volume/scratch.h"
#include "volume/similarity.h"

using namespace quenril;

namespace {

// Reports the refusal and sets the status; the prism is left as it is.
void Refuse(const char* message, long* status) {
  Gassert_debug(message);
  *status = 2;
}

// The builders write into the array that m_points points to and read the positions up to the count: the closing
// test reads the last one, the world form's x axis the second. Without an array, or with fewer positions than the
// form reads (none for the local form, one for the world form), they refuse before touching either.
bool RefusesArrays(const GRtPrism& prism, unsigned long count, unsigned long fewest, long* status) {
  if (prism.m_points == nullptr) {
    Refuse("BuildRtPrism: m_points isn't set", status);
    return true;
  }
  if (count < fewest) {
    Refuse("BuildRtPrism: too few pts", status);
    return true;
  }
  return false;
}

// Distance tolerance, strict: the polygon is open when its last position lies further than tol from its first.
bool RefusesOpen(const GPosition* positions, unsigned long count, double tol, long* status) {
  if (Length(Difference(positions[count - 1], positions[0])) > tol) {
    Refuse("BuildRtPrism: pts aren't closed", status);
    return true;
  }
  return false;
}

}  // namespace

void BuildRtPrism(const GTransf& transf, const GPosition* positions, unsigned long count, double height,
                  GRtPrism& prism, long* status) {
  *status = 0;
  if (RefusesArrays(prism, count, 1, status)) return;
  if (RefusesOpen(positions, count, DistanceTolerance(), status)) return;
  if (height < 0) return Refuse("BuildRtPrism: height is negative", status);  // a height of 0 is accepted
  for (unsigned long i = 0; i < count; ++i) prism.m_points[i] = positions[i];
  prism.m_transf = transf;
  prism.m_numPoints = static_cast<uint32_t>(count);
  prism.m_height = height;
}

// The polygon is moved onto the back plane, positions + back * normal; the frame has its origin at the first moved
// position, its x axis from the first to the second position and its y axis normal x x, and the prism reaches from
// there front - back along the normal, so that it covers exactly the depths from back to front.
void BuildRtPrism(const GPosition* positions, unsigned long count, GUnitVector normal, double front, double back,
                  GRtPrism& prism, long* status) {
  *status = 0;
  if (RefusesArrays(prism, count, 2, status)) return;
  const double tol = DistanceTolerance();
  if (IsNullWithin(normal, tol)) return Refuse("BuildRtPrism: normal is invalid", status);
  if (RefusesOpen(positions, count, tol, status)) return;
  if (back > front) return Refuse("BuildRtPrism: f_depth < b_depth", status);  // equal depths are accepted
  // Taken from the caller's positions before the moved ones are written, so that the caller may pass its position
  // array as m_points too.
  const GUnitVector xAxis = BuildUnitVector(positions[0], positions[1]);
  const GVector shift = Scaled(back, normal);
  for (unsigned long i = 0; i < count; ++i) prism.m_points[i] = Translated(positions[i], shift);
  // The moved positions stay in the caller's array; the other fields are unchanged.
  if (IsNullWithin(xAxis, tol)) return Refuse("BuildRtPrism: pts[0] and pts[1] are the same\n", status);
  const GUnitVector yAxis = Normalised(Cross(normal, xAxis));
  const GTransf frame = CoordinateTransf(prism.m_points[0], xAxis, yAxis);
  const GTransf toLocal = frame.Inverse();
  for (unsigned long i = 0; i < count; ++i) {
    GPosition& p = prism.m_points[i];
    p = TransformPosition(p, toLocal);
    p.m_z = 0;
  }
  prism.m_transf = frame;
  prism.m_numPoints = static_cast<uint32_t>(count);
  prism.m_height = front - back;
}

GRtPrism& GRtPrism::operator*=(const GTransf& t) {
  m_transf *= t;
  return *this;
}

GRtPrism& GRtPrism::operator*=(const G4x4& m) {
  GTransf t;
  if (SimilarityOf(m, t, "GRtPrism: G4x4 is not a similarity transformation")) m_transf *= t;
  return *this;
}

// The polygon at its own z and at z + m_height, mapped by m_transf: two positions per polygon position, kept in the
// call's frame for prisms of up to 100 positions and on the heap above. When the heap refuses, the all-zero box is
// returned without a message. A prism with positions but no array reports "GRtPrism: NULL pointer" and gives the null
// box.
GBox RtPrismRange(const GRtPrism& prism) {
  const std::size_t n = prism.m_numPoints;
  // A count without an array has lost its polygon, as for a fence: there is nothing to bound and nothing to read.
  if (n != 0 && prism.m_points == nullptr) {
    Gassert_debug("GRtPrism: NULL pointer");
    return kNullBox;
  }
  const Scratch<GPosition, kRangeLocalPositions> scratch(2 * n);
  GPosition* mapped = scratch.data();
  if (mapped == nullptr) return GBox{};
  const GTransf& t = prism.m_transf;
  for (std::size_t i = 0; i < n; ++i) {
    const GPosition& p = prism.m_points[i];
    mapped[i] = TransformPosition(p, t);
    mapped[n + i] = TransformPosition({p.m_x, p.m_y, p.m_z + prism.m_height}, t);
  }
  return BuildBox(2 * n, mapped);
}
