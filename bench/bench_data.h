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

// A bore line in Eigen's terms, for the textbook slab test.
struct EigenBoreLine {
  Eigen::Vector3d point;
  Eigen::Vector3d direction;
  double front;
  double back;
  double radius;
};

// The same values in the kernel's records and in Eigen's types.
struct Samples {
  std::vector<GPosition> positions;
  std::vector<GTransf> transfs;    // a rotation about a random axis, a scale factor in [0.5, 2], a translation
  std::vector<GTransf> unflagged;  // the same transformations with m_hasRotation cleared
  std::vector<GUnitVector> units;  // unit vectors, within the normalisation window
  std::vector<GVector> vectors;    // vectors of lengths far from 1
  std::vector<G4x4> matrices;      // general, well-conditioned 4x4 matrices
  std::vector<GBox> boxes;         // boxes a few units wide, anywhere in [-100, 100]^3
  std::vector<GBoreLine> lines;    // lines[i] hits boxes[i] for a random half of the samples and misses it otherwise

  std::vector<Eigen::Vector3d> eigenPositions;
  std::vector<Eigen::Affine3d> eigenTransfs;
  std::vector<Eigen::Vector3d> eigenUnits;
  std::vector<Eigen::Vector3d> eigenVectors;
  std::vector<Eigen::Matrix4d> eigenMatrices;  // the column-vector matrix: the kernel's sixteen numbers, column-major
  std::vector<Eigen::AlignedBox3d> eigenBoxes;
  std::vector<EigenBoreLine> eigenLines;
};

// Made once, on first use, from a fixed seed.
const Samples& TheSamples();

// The most threads the scaling benchmark runs: the machine's cores.
int MaxThreads();

// Boxes and lines as in Samples, kSamples of each for each of MaxThreads() threads, every thread its own block.
struct HitTestBlocks {
  std::vector<GBox> boxes;
  std::vector<GBoreLine> lines;
};
const HitTestBlocks& TheHitTestBlocks();

// A scene for the batch calls: kSceneBoxes boxes from 0.2 to 5 units wide in a cube 200 units wide, and a pick line
// through it that hits a random half of them (each of those boxes is placed around a point of the line, the others
// beside it), as a selection volume meets the scene's boxes at each mouse move.
constexpr std::size_t kSceneBoxes = 100000;
// The clip volume and the point fence are the same square tube around the line, 2 units wide, so that they meet the
// same half of the boxes.
struct Scene {
  GBoreLine line;
  GClipVolume volume;
  std::vector<GPosition> fencePoints;
  GPtFence fence;  // over fencePoints
  std::vector<GBox> boxes;
  // line && boxes[i], volume && boxes[i], fence && boxes[i], for checking the batches' answers.
  std::vector<unsigned char> lineHits, volumeHits, fenceHits;
};
const Scene& TheScene();

// The affine map equal to a transformation: p -> s (p x M) + t in row-vector form is s M^T p + t.
Eigen::Affine3d ToEigen(const GTransf& t);
inline Eigen::Vector3d ToEigen(const GPosition& p) { return {p.m_x, p.m_y, p.m_z}; }
inline Eigen::Vector3d ToEigen(const GVector& v) { return {v.m_x, v.m_y, v.m_z}; }

}  // namespace bench

#endif
