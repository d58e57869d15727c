// Fixed-seed arrays of the batch-mapping benchmarks: 10^7 elements of each type (smaller arrays are their leading
// parts), their matrices and transformations in the kernel's records and in Eigen's types, and one destination that
// every benchmark writes into.
#ifndef QUENRIL_BENCH_MAPPING_DATA_H
#define QUENRIL_BENCH_MAPPING_DATA_H

#include <Eigen/Geometry>
#include <cstddef>
#include <vector>

#include "Quenril.h"

namespace bench {

// The array sizes of every batch mapping: in the first level caches, in the last level cache, and in memory.
constexpr std::size_t kMappingSizes[] = {1000, 100000, 10000000};
constexpr std::size_t kLargestMapping = 10000000;

struct MappingData {
  // Positions and vectors anywhere in [-100, 100]^3, unit vectors, boxes from 0.2 to 5 units wide; the same in the
  // plane.
  std::vector<GPosition> positions;
  std::vector<GVector> vectors;
  std::vector<GUnitVector> units;
  std::vector<GBox> boxes;
  std::vector<GPosition2d> positions2d;
  std::vector<GBox2d> boxes2d;
  std::vector<Eigen::AlignedBox3d> eigenBoxes;  // the boxes in Eigen's type

  GTransf transf;  // a rotation about an oblique axis, scaled by 1.5 and moved
  GMatrix matrix;  // its matrix, a rotation
  G4x4 matrix4x4;  // the transformation made general: every element moved a little, so that w varies
  GTransf2d transf2d;
  GMatrix2d matrix2d;

  // The same maps for column vectors, as Eigen takes them.
  Eigen::Affine3d eigenTransf;
  Eigen::Matrix3d eigenMatrix;  // the transpose of matrix, for u x M = (M^T u)^T
  Eigen::Matrix4d eigen4x4;     // the column reading
  Eigen::Affine2d eigenTransf2d;
};

// Made once, on first use.
const MappingData& TheMappingData();

// Room for kLargestMapping elements of the largest record, a box.
void* TheDestination();

}  // namespace bench

#endif
