// The batch mappings of boxes, MapBoxes, and their paths two boxes at a time.
#include "box/box_batch_mapping.h"

#include <cmath>

#include "box/box_mapping.h"
#include "box/box_mapping_forms.h"
#include "box/box_ops.h"
#include "quenril/box.h"
#include "quenril/matrix.h"
#include "quenril/transf.h"
#include "settings/constants.h"
#include "settings/tolerances.h"
#include "vector/batch_arrays.h"
#include "vector/lane_mapping.h"
#include "vector/lanes.h"
#include "vector/mapping_forms.h"

using namespace quenril;

namespace {

// Constant-initialised, so the table is ready even for a call made while other static objects are
// being constructed.
constexpr BoxMappingPaths kTwoLanes = MakeBoxMappingPaths<LanesOfTwo>();

constexpr const char* kNoBoxes = "MapBoxes: no array of boxes or of results";

}  // namespace

const BoxMappingPaths& quenril::TwoLaneBoxMappings() { return kTwoLanes; }

const BoxMappingPaths& quenril::WidestBoxMappings() {
#if QUENRIL_HAS_AVX2_PATH
  // The CPU must be asked before this table is handed out: its functions hold AVX2 instructions,
  // which fault on a CPU without them.
  if (CpuHasAvx2()) return FourLaneBoxMappings();
#endif
  return kTwoLanes;
}

void MapBoxes(const GBox* boxes, unsigned long count, const GMatrix& m, GBox* out) {
  MapOrRefuse(WidestBoxMappings(), &BoxMappingPaths::boxesByMatrix, kNoBoxes, boxes, count, m, out);
}

// Reads m with rows and columns exchanged relative to the overload above, so the two agree only
// for a symmetric matrix.
void MapBoxes(const GMatrix& m, const GBox* boxes, unsigned long count, GBox* out) {
  MapOrRefuse(WidestBoxMappings(), &BoxMappingPaths::boxesByColumnProduct, kNoBoxes, m, boxes, count, out);
}

// A negative scale factor swaps each axis's bounds before scaling: bounds 1 and 3 with factor -2
// and translation 5 give -2 * 3 + 5 = -1 and -2 * 1 + 5 = 3.
void MapBoxes(const GBox* boxes, unsigned long count, const GTransf& t, GBox* out) {
  MapOrRefuse(WidestBoxMappings(), &BoxMappingPaths::boxesByTransf, kNoBoxes, boxes, count, t, out);
}

void MapBoxes(const GTransf& t, const GBox* boxes, unsigned long count, GBox* out) {
  MapOrRefuse(WidestBoxMappings(), &BoxMappingPaths::boxesByWholeTransf, kNoBoxes, t, boxes, count, out);
}

// Maps all eight corners of each box and bounds the results, without the extreme chains used for
// GMatrix.
void MapBoxes(const GBox* boxes, unsigned long count, const G4x4& m, GBox* out) {
  MapOrRefuse(WidestBoxMappings(), &BoxMappingPaths::boxesByRowReading, kNoBoxes, boxes, count, m, out);
}

void MapBoxes(const G4x4& m, const GBox* boxes, unsigned long count, GBox* out) {
  MapOrRefuse(WidestBoxMappings(), &BoxMappingPaths::boxesByColumnReading, kNoBoxes, m, boxes, count, out);
}

// An identity matrix skips the lanes: each box is copied, except that a null one becomes the
// canonical null box.
void MapBoxes(const GBox2d* boxes, unsigned long count, const GMatrix2d& m, GBox2d* out) {
  MapOrRefuse(WidestBoxMappings(), &BoxMappingPaths::boxes2dByMatrix, kNoBoxes, boxes, count, m, out);
}

void MapBoxes(const GMatrix2d& m, const GBox2d* boxes, unsigned long count, GBox2d* out) {
  MapOrRefuse(WidestBoxMappings(), &BoxMappingPaths::boxes2dByColumnProduct, kNoBoxes, m, boxes, count, out);
}

void MapBoxes(const GBox2d* boxes, unsigned long count, const GTransf2d& t, GBox2d* out) {
  MapOrRefuse(WidestBoxMappings(), &BoxMappingPaths::boxes2dByTransf, kNoBoxes, boxes, count, t, out);
}
