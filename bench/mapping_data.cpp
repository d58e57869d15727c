// The arrays of the batch-mapping benchmarks, made from a fixed seed.
#include "mapping_data.h"

#include <random>

#include "bench_data.h"

namespace bench {

// Builds the benchmarks' inputs once, in a function-local static whose initialization is
// thread-safe, and hands every caller the same object. One fixed-seed generator feeds first the
// perturbed matrix and then the arrays, so adding or moving a draw changes the values after it.
// The Eigen members are derived from kernel members filled before them, and the boxes and planar
// records at index i come from position i.
const MappingData& TheMappingData() {
  static const MappingData data = [] {
    std::mt19937_64 random(20261226);
    std::uniform_real_distribution<double> coordinate(-100.0, 100.0);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::uniform_real_distribution<double> half(0.1, 2.5);
    MappingData d;
    d.transf = RotateTransf(0.7, BuildUnitVector(1, 2, 3)) * ScaleTransf(1.5) * TranslateTransf(GVector{3, -4, 5});
    d.matrix = d.transf.m_matrix;
    d.matrix4x4 = d.transf;
    for (double& e : d.matrix4x4.m_matrix) e += 0.1 * unit(random);
    d.transf2d = RotateTransf2d(0.7) * ScaleTransf2d(1.5) * TranslateTransf2d(GVector2d{3, -4});
    d.matrix2d = d.transf2d.m_matrix;
    d.eigenTransf = ToEigen(d.transf);
    // Element (i, j) sits at 3 * i + j and goes to (j, i): number 1, row 0 column 1, lands at (1,
    // 0).
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) d.eigenMatrix(j, i) = d.matrix.m_matrix[3 * i + j];
    // Eigen::Matrix4d stores by columns, so each run of four numbers becomes a column.
    d.eigen4x4 = Eigen::Map<const Eigen::Matrix4d>(d.matrix4x4.m_matrix);
    d.eigenTransf2d = Eigen::Affine2d::Identity();
    // The scale is kept apart from the 2D matrix, so it is multiplied in here.
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 2; ++j)
        d.eigenTransf2d.linear()(j, i) = d.transf2d.m_scaling * d.matrix2d.m_matrix[2 * i + j];
    d.eigenTransf2d.translation() = Eigen::Vector2d(d.transf2d.m_translation.m_x, d.transf2d.m_translation.m_y);
    for (std::size_t i = 0; i < kLargestMapping; ++i) {
      const GPosition p = {coordinate(random), coordinate(random), coordinate(random)};
      d.positions.push_back(p);
      d.vectors.push_back({coordinate(random), coordinate(random), coordinate(random)});
      d.units.push_back(BuildUnitVector(unit(random), unit(random), unit(random)));
      const GVector h = {half(random), half(random), half(random)};
      d.boxes.push_back({{p.m_x - h.m_x, p.m_y - h.m_y, p.m_z - h.m_z}, {p.m_x + h.m_x, p.m_y + h.m_y, p.m_z + h.m_z}});
      d.eigenBoxes.emplace_back(ToEigen(d.boxes.back().m_low), ToEigen(d.boxes.back().m_high));
      d.positions2d.push_back({p.m_x, p.m_y});
      d.boxes2d.push_back({{p.m_x - h.m_x, p.m_y - h.m_y}, {p.m_x + h.m_x, p.m_y + h.m_y}});
    }
    return d;
  }();
  return data;
}

void* TheDestination() {
  static std::vector<GBox> destination(kLargestMapping);
  return destination.data();
}

}  // namespace bench
