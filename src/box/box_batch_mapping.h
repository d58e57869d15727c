// The batch mappings of boxes on lanes of each width the CPU may offer: what the exported MapBoxes call, and their
// tests take one at a time.
#ifndef QUENRIL_SRC_BOX_BOX_BATCH_MAPPING_H
#define QUENRIL_SRC_BOX_BOX_BATCH_MAPPING_H

#include "quenril/box.h"
#include "quenril/matrix.h"
#include "quenril/transf.h"
#include "vector/batch_mapping.h"
#include "vector/lanes.h"

namespace quenril {

// Each path maps count boxes from in into out (out may be in itself), every one exactly as the single mapping named
// beside it, the messages of each box included, reading the distance tolerance (and, for a matrix, whether it is the
// identity) once.
struct BoxMappingPaths {
  BatchPath<GBox, GMatrix> boxesByMatrix;                   // box * m
  LeftBatchPath<GBox, GMatrix> boxesByColumnProduct;        // m * box
  BatchPath<GBox, GTransf> boxesByTransf;                   // box * t
  LeftBatchPath<GBox, GTransf> boxesByWholeTransf;          // t * box
  BatchPath<GBox, G4x4> boxesByRowReading;                  // box * m
  LeftBatchPath<GBox, G4x4> boxesByColumnReading;           // m * box
  BatchPath<GBox2d, GMatrix2d> boxes2dByMatrix;             // box * m
  LeftBatchPath<GBox2d, GMatrix2d> boxes2dByColumnProduct;  // m * box
  BatchPath<GBox2d, GTransf2d> boxes2dByTransf;             // box * t
};

// Two boxes at a time, on any CPU; four at a time, for x86-64 CPUs with AVX2 only; the widest the CPU offers.
const BoxMappingPaths& TwoLaneBoxMappings();
#if QUENRIL_HAS_AVX2_PATH
const BoxMappingPaths& FourLaneBoxMappings();
#endif
const BoxMappingPaths& WidestBoxMappings();

}  // namespace quenril

#endif
