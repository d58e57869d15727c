// The batch mappings of positions, vectors and unit vectors on lanes of each width the CPU may offer: what the
// exported MapPositions, MapVectors and MapUnitVectors call, and their tests take one at a time.
#ifndef QUENRIL_SRC_VECTOR_BATCH_MAPPING_H
#define QUENRIL_SRC_VECTOR_BATCH_MAPPING_H

#include "quenril/matrix.h"
#include "quenril/settings.h"
#include "quenril/transf.h"
#include "quenril/vector.h"
#include "vector/batch_arrays.h"
#include "vector/lanes.h"

namespace quenril {

// Each path maps count records from in into out (out may be in itself), every one exactly as the single mapping
// named beside it, the messages of each record included; the messages of a transformation itself (a shear, an
// inverse's vanishing scale factor) are the exported functions' to report, once a batch.
template <class P, class X>
using BatchPath = void (*)(const P* in, unsigned long count, const X& x, P* out);
template <class P, class X>
using LeftBatchPath = void (*)(const X& x, const P* in, unsigned long count, P* out);

struct VectorMappingPaths {
  BatchPath<GPosition, GTransf> positionsByTransf;                   // p *= t
  BatchPath<GPosition, GMatrix> positionsByMatrix;                   // p *= m
  BatchPath<GPosition, G4x4> positionsByRowReading;                  // p * m
  LeftBatchPath<GPosition, G4x4> positionsByColumnReading;           // m * p
  BatchPath<GVector, GTransf> vectorsByTransf;                       // v * t
  BatchPath<GVector, GMatrix> vectorsByMatrix;                       // v *= m
  BatchPath<GVector, G4x4> vectorsByRowReading;                      // v * m
  LeftBatchPath<GVector, G4x4> vectorsByColumnReading;               // m * v
  BatchPath<GUnitVector, GMatrix> unitVectorsByMatrix;               // u * m
  LeftBatchPath<GUnitVector, GMatrix> unitVectorsByColumnProduct;    // m * u
  BatchPath<GUnitVector, G4x4> unitVectorsByRowReading;              // u * m
  LeftBatchPath<GUnitVector, G4x4> unitVectorsByColumnReading;       // m * u
  BatchPath<GPosition2d, GTransf2d> positions2dByTransf;             // p * t
  BatchPath<GPosition2d, GMatrix2d> positions2dByMatrix;             // p * m
  LeftBatchPath<GPosition2d, GMatrix2d> positions2dByColumnProduct;  // m * p
};

// An exported batch mapping: a missing array refused with its message, else the batch handed to path, a path of
// paths (for the matrix-first forms, leftPath with the matrix first).
template <class Paths, class T, class X>
void MapOrRefuse(const Paths& paths, BatchPath<T, X> Paths::*path, const char* refusal, const T* in,
                 unsigned long count, const X& x, T* out) {
  if (!RefusesMissingArrays(in, out, count, refusal)) (paths.*path)(in, count, x, out);
}
template <class Paths, class T, class X>
void MapOrRefuse(const Paths& paths, LeftBatchPath<T, X> Paths::*leftPath, const char* refusal, const X& x, const T* in,
                 unsigned long count, T* out) {
  if (!RefusesMissingArrays(in, out, count, refusal)) (paths.*leftPath)(x, in, count, out);
}

// The single mapping of a unit vector by a transformation reports a sheared one each time; a batch, once.
inline void ReportUnitVectorShear(const GTransf& t) {
  if (t.m_hasShear) Gassert_debug("GUnitVector: multiplying by trans, trans has Shear");
}

// Two records at a time, on any CPU; four at a time, for x86-64 CPUs with AVX2 only; the widest the CPU offers.
const VectorMappingPaths& TwoLaneVectorMappings();
#if QUENRIL_HAS_AVX2_PATH
const VectorMappingPaths& FourLaneVectorMappings();
#endif
const VectorMappingPaths& WidestVectorMappings();

}  // namespace quenril

#endif
