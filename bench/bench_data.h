// Fixed-seed inputs of the benchmarks: arrays of a few thousand values that each benchmark cycles through, so that
// caches and branch prediction see varied data, as in real picking.
#ifndef QUENRIL_BENCH_BENCH_DATA_H
#define QUENRIL_BENCH_BENCH_DATA_H

#include <Eigen/Geometry>
#include <cstddef>
#include <vector>

#include "Quenril.h"

namespace bench {

// A power of two, so that the index wraps with a mask.
constexpr std::size_t kSamples = 4096;
inline std::size_t Next(std::size_t i) { return (i + 1) & (kSamples - 1); }

// The same values in the kernel's records and in Eigen's types.
struct Samples {
  std::vector<GPosition> positions;
  std::vector<GTransf> transfs;    // a rotation about a random axis, a scale factor in [0.5, 2], a translation
  std::vector<GUnitVector> units;  // unit vectors, within the normalisation window
  std::vector<GVector> vectors;    // vectors of any length

  std::vector<Eigen::Vector3d> eigenPositions;
  std::vector<Eigen::Affine3d> eigenTransfs;
  std::vector<Eigen::Vector3d> eigenUnits;
  std::vector<Eigen::Vector3d> eigenVectors;
};

// Made once, on first use, from a fixed seed.
const Samples& TheSamples();

// The affine map equal to a transformation: p -> s (p x M) + t in row-vector form is s M^T p + t.
Eigen::Affine3d ToEigen(const GTransf& t);
inline Eigen::Vector3d ToEigen(const GPosition& p) { return {p.m_x, p.m_y, p.m_z}; }
inline Eigen::Vector3d ToEigen(const GVector& v) { return {v.m_x, v.m_y, v.m_z}; }

}  // namespace bench

#endif
