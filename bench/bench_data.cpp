#include "bench_data.h"

#include <random>

namespace bench {

Eigen::Affine3d ToEigen(const GTransf& t) {
  Eigen::Affine3d affine = Eigen::Affine3d::Identity();
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) affine.linear()(j, i) = t.m_scaling * t.m_matrix.m_matrix[3 * i + j];
  affine.translation() = ToEigen(t.m_translation);
  return affine;
}

namespace {

Samples MakeSamples() {
  std::mt19937_64 random(20261222);
  std::uniform_real_distribution<double> coordinate(-100.0, 100.0);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  std::uniform_real_distribution<double> angle(-3.0, 3.0);
  std::uniform_real_distribution<double> scale(0.5, 2.0);
  Samples s;
  for (std::size_t i = 0; i < kSamples; ++i) {
    s.positions.push_back({coordinate(random), coordinate(random), coordinate(random)});
    const GUnitVector axis = BuildUnitVector(unit(random), unit(random), unit(random));
    const GVector move = {coordinate(random), coordinate(random), coordinate(random)};
    s.transfs.push_back(RotateTransf(angle(random), axis) * ScaleTransf(scale(random)) * TranslateTransf(move));
    s.units.push_back(BuildUnitVector(unit(random), unit(random), unit(random)));
    s.vectors.push_back({coordinate(random), coordinate(random), coordinate(random)});
  }
  for (std::size_t i = 0; i < kSamples; ++i) {
    s.eigenPositions.push_back(ToEigen(s.positions[i]));
    s.eigenTransfs.push_back(ToEigen(s.transfs[i]));
    s.eigenUnits.push_back(ToEigen(GVector(s.units[i])));
    s.eigenVectors.push_back(ToEigen(s.vectors[i]));
  }
  return s;
}

}  // namespace

const Samples& TheSamples() {
  static const Samples samples = MakeSamples();
  return samples;
}

}  // namespace bench
