// What the batch box tests (HitBoxes) share: the test of planes against boxes that the clip volume and the point
// fence make, and the refusal of a missing array.
#ifndef QUENRIL_SRC_VOLUME_BATCH_H
#define QUENRIL_SRC_VOLUME_BATCH_H

#include "quenril/box.h"
#include "quenril/volume.h"
#include "vector/batch_arrays.h"
#include "vector/lanes.h"

namespace quenril {

// A plane of a volume's box test, made once per batch: the unit normal u and u times the offset d (the signed
// distance of x being u . (x + d u)), and per axis whether the test takes the box's high coordinate (where u's
// component is positive) or its low one.
struct PreparedPlane {
  double u[3];
  double du[3];
  unsigned char high[3];
};

// The plane with unit normal u = (plane[0], plane[1], plane[2]) and offset d = plane[3].
PreparedPlane PreparePlane(const double* plane);

// The m_numPoints + 1 planes of a fence with positions, found by FindPlanes into points and normals and prepared into
// planes (each array of m_numPoints + 1 elements), with the offset e = -(N . P) of the fence's single test.
void PrepareFencePlanes(const GPtFence& fence, GPosition* points, GUnitVector* normals, PreparedPlane* planes);

// Each writes into hits[i], for i < count, 1 if no plane has the box's corner furthest along its normal more than tol
// behind it (strict: s < -tol misses), else 0, and returns how many are 1; s = (u0 q0 + u1 q1) + u2 q2 with
// q = corner + d u, as the clip volume's and the point fence's box tests compute it. Box by box; two boxes at a time,
// on any CPU; four at a time, for x86-64 CPUs with AVX2 only; and the widest the CPU offers.
unsigned long PlaneHitsExactly(const PreparedPlane* planes, unsigned long n, double tol, const GBox* boxes,
                               unsigned long count, unsigned char* hits);
unsigned long PlaneHitsByTwo(const PreparedPlane* planes, unsigned long n, double tol, const GBox* boxes,
                             unsigned long count, unsigned char* hits);
#if QUENRIL_HAS_AVX2_PATH
unsigned long PlaneHitsByFour(const PreparedPlane* planes, unsigned long n, double tol, const GBox* boxes,
                              unsigned long count, unsigned char* hits);
#endif
unsigned long PlaneHits(const PreparedPlane* planes, unsigned long n, double tol, const GBox* boxes,
                        unsigned long count, unsigned char* hits);

// HitBoxes' refusal of a missing array (with count > 0): reports its message and gives true.
inline bool RefusesMissingArrays(const GBox* boxes, unsigned char* hits, unsigned long count) {
  return RefusesMissingArrays(boxes, hits, count, "HitBoxes: no array of boxes or of hits");
}

}  // namespace quenril

#endif
