// The batch mappings of positions, vectors and unit vectors: MapPositions, MapVectors and MapUnitVectors, and their
// paths two records at a time (the forms by an inverse are the transformation family's, transf/batch_inverse_mapping).
#include "vector/batch_mapping.h"

#include "quenril/matrix.h"
#include "quenril/settings.h"
#include "quenril/transf.h"
#include "quenril/vector.h"
#include "vector/batch_arrays.h"
#include "vector/homogeneous_mapping.h"
#include "vector/lane_mapping.h"
#include "vector/lanes.h"
#include "vector/mapping_forms.h"
#include "vector/vector2d_ops.h"
#include "vector/vector_ops.h"

using namespace quenril;

namespace {

// Built at compile time, so the table is ready before any dynamic initialisation runs, and
// references to it stay valid for the whole program.
constexpr VectorMappingPaths kTwoLanes = MakeVectorMappingPaths<LanesOfTwo>();

// Each message serves all overloads of its name, those of the plane included.
constexpr const char* kNoPositions = "MapPositions: no array of positions or of results";
constexpr const char* kNoVectors = "MapVectors: no array of vectors or of results";
constexpr const char* kNoUnitVectors = "MapUnitVectors: no array of unit vectors or of results";

}  // namespace

const VectorMappingPaths& quenril::TwoLaneVectorMappings() { return kTwoLanes; }

// The CPU is asked here, once per batch and not per record. The four-lane table may be handed out
// only after CpuHasAvx2 has said yes, because its paths hold instructions that other CPUs cannot
// execute; where that path is not built, two lanes are the widest.
const VectorMappingPaths& quenril::WidestVectorMappings() {
#if QUENRIL_HAS_AVX2_PATH
  if (CpuHasAvx2()) return FourLaneVectorMappings();
#endif
  return kTwoLanes;
}

// The member pointer names the table entry, and its type fixes the record and the transformation,
// so an entry that does not fit the arguments fails to compile. A count of 0 is not refused and
// goes on to the path, even with null arrays.
void MapPositions(const GPosition* points, unsigned long count, const GTransf& t, GPosition* out) {
  MapOrRefuse(WidestVectorMappings(), &VectorMappingPaths::positionsByTransf, kNoPositions, points, count, t, out);
}

void MapPositions(const GPosition* points, unsigned long count, const GMatrix& m, GPosition* out) {
  MapOrRefuse(WidestVectorMappings(), &VectorMappingPaths::positionsByMatrix, kNoPositions, points, count, m, out);
}

// The point is a row of coordinates here, so the translation sits in m[3], m[7] and m[11] and the
// weight comes from m[12] to m[15]. An identity with m[3] = 5 takes (1, 2, 3) to (6, 2, 3). A
// record whose weight vanishes is reported singly, not once for the batch.
void MapPositions(const GPosition* points, unsigned long count, const G4x4& m, GPosition* out) {
  MapOrRefuse(WidestVectorMappings(), &VectorMappingPaths::positionsByRowReading, kNoPositions, points, count, m, out);
}

// With the matrix first the translation is read from m[12], m[13] and m[14] instead, so passing
// the arguments in the other order reads the same sixteen numbers as the transposed matrix. The
// entry is a LeftBatchPath, which selects the MapOrRefuse overload that hands the matrix over
// first.
void MapPositions(const G4x4& m, const GPosition* points, unsigned long count, GPosition* out) {
  MapOrRefuse(WidestVectorMappings(), &VectorMappingPaths::positionsByColumnReading, kNoPositions, m, points, count,
              out);
}

void MapVectors(const GVector* vectors, unsigned long count, const GTransf& t, GVector* out) {
  MapOrRefuse(WidestVectorMappings(), &VectorMappingPaths::vectorsByTransf, kNoVectors, vectors, count, t, out);
}

void MapVectors(const GVector* vectors, unsigned long count, const GMatrix& m, GVector* out) {
  MapOrRefuse(WidestVectorMappings(), &VectorMappingPaths::vectorsByMatrix, kNoVectors, vectors, count, m, out);
}

void MapVectors(const GVector* vectors, unsigned long count, const G4x4& m, GVector* out) {
  MapOrRefuse(WidestVectorMappings(), &VectorMappingPaths::vectorsByRowReading, kNoVectors, vectors, count, m, out);
}

void MapVectors(const G4x4& m, const GVector* vectors, unsigned long count, GVector* out) {
  MapOrRefuse(WidestVectorMappings(), &VectorMappingPaths::vectorsByColumnReading, kNoVectors, m, vectors, count, out);
}

void MapUnitVectors(const GUnitVector* units, unsigned long count, const GMatrix& m, GUnitVector* out) {
  MapOrRefuse(WidestVectorMappings(), &VectorMappingPaths::unitVectorsByMatrix, kNoUnitVectors, units, count, m, out);
}

// The product M x u, where the overload with the matrix last computes u x M. For an orthonormal
// matrix each undoes the other, so the argument order decides the direction of a rotation.
void MapUnitVectors(const GMatrix& m, const GUnitVector* units, unsigned long count, GUnitVector* out) {
  MapOrRefuse(WidestVectorMappings(), &VectorMappingPaths::unitVectorsByColumnProduct, kNoUnitVectors, m, units, count,
              out);
}

// A direction takes the matrix alone.
void MapUnitVectors(const GUnitVector* units, unsigned long count, const GTransf& t, GUnitVector* out) {
  // MapOrRefuse is not used because the shear report has to fall between the refusal and the
  // mapping. RefusesMissingArrays gives false for a count of 0, so without the separate test an
  // empty batch would still report a shear.
  if (count == 0 || RefusesMissingArrays(units, out, count, kNoUnitVectors)) return;
  // The path taken below receives only the matrix and cannot see the shear flag, so the report is
  // made here. It does not stop the batch.
  ReportUnitVectorShear(t);
  WidestVectorMappings().unitVectorsByMatrix(units, count, t.m_matrix, out);
}

void MapUnitVectors(const GUnitVector* units, unsigned long count, const G4x4& m, GUnitVector* out) {
  MapOrRefuse(WidestVectorMappings(), &VectorMappingPaths::unitVectorsByRowReading, kNoUnitVectors, units, count, m,
              out);
}

void MapUnitVectors(const G4x4& m, const GUnitVector* units, unsigned long count, GUnitVector* out) {
  MapOrRefuse(WidestVectorMappings(), &VectorMappingPaths::unitVectorsByColumnReading, kNoUnitVectors, m, units, count,
              out);
}

void MapPositions(const GPosition2d* points, unsigned long count, const GTransf2d& t, GPosition2d* out) {
  MapOrRefuse(WidestVectorMappings(), &VectorMappingPaths::positions2dByTransf, kNoPositions, points, count, t, out);
}

void MapPositions(const GPosition2d* points, unsigned long count, const GMatrix2d& m, GPosition2d* out) {
  MapOrRefuse(WidestVectorMappings(), &VectorMappingPaths::positions2dByMatrix, kNoPositions, points, count, m, out);
}

// The coefficients are read along the rows of the matrix, x' = m[0] x + m[1] y, where the row
// product takes x' = x m[0] + y m[2]. With the elements 0, 1, -1, 0 the point (1, 0) goes to (0,
// -1) here and to (0, 1) when the points come first.
void MapPositions(const GMatrix2d& m, const GPosition2d* points, unsigned long count, GPosition2d* out) {
  MapOrRefuse(WidestVectorMappings(), &VectorMappingPaths::positions2dByColumnProduct, kNoPositions, m, points, count,
              out);
}
