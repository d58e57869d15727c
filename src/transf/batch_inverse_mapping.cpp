// The batch mappings by the inverse of a transformation: MapPositionsByInverse, MapVectorsByInverse and
// MapUnitVectorsByInverse, each the inverse formed once and its array handed to the vector family's batch paths.
#include "quenril/settings.h"
#include "quenril/transf.h"
#include "quenril/vector.h"
#include "vector/batch_arrays.h"
#include "vector/batch_mapping.h"

using namespace quenril;

namespace {

constexpr const char* kNoPositionsByInverse = "MapPositionsByInverse: no array of positions or of results";
constexpr const char* kNoVectorsByInverse = "MapVectorsByInverse: no array of vectors or of results";
constexpr const char* kNoUnitVectorsByInverse = "MapUnitVectorsByInverse: no array of unit vectors or of results";

}  // namespace

// The inverse is formed once, and reports a vanishing scale factor once.
void MapPositionsByInverse(const GPosition* points, unsigned long count, const GTransf& t, GPosition* out) {
  if (count == 0 || RefusesMissingArrays(points, out, count, kNoPositionsByInverse)) return;
  WidestVectorMappings().positionsByTransf(points, count, t.Inverse(), out);
}

void MapVectorsByInverse(const GVector* vectors, unsigned long count, const GTransf& t, GVector* out) {
  if (count == 0 || RefusesMissingArrays(vectors, out, count, kNoVectorsByInverse)) return;
  WidestVectorMappings().vectorsByTransf(vectors, count, t.Inverse(), out);
}

// As u ^ t: the inverse's matrix, after the inverse's own message and the shear of t, whose flags it keeps.
void MapUnitVectorsByInverse(const GUnitVector* units, unsigned long count, const GTransf& t, GUnitVector* out) {
  if (count == 0 || RefusesMissingArrays(units, out, count, kNoUnitVectorsByInverse)) return;
  const GTransf inverse = t.Inverse();
  ReportUnitVectorShear(inverse);
  WidestVectorMappings().unitVectorsByMatrix(units, count, inverse.m_matrix, out);
}
