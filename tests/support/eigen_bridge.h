// The kernel's records as Eigen values, for cross-checks against an independent implementation.
//
// The kernel multiplies row vectors from the left (p' = s (p x M) + t); Eigen multiplies column vectors from the
// right. So the kernel's matrix is the transpose of Eigen's, and a GTransf is the Eigen map x -> s M^T x + t.
#ifndef QUENRIL_TESTS_SUPPORT_EIGEN_BRIDGE_H
#define QUENRIL_TESTS_SUPPORT_EIGEN_BRIDGE_H

#include <Eigen/Dense>
#include <Eigen/Geometry>

#include "Quenril.h"

namespace eigen_bridge {

// The same nine numbers in the same places: element (i, j) is m_matrix[3 i + j].
inline Eigen::Matrix3d Elements(const GMatrix& m) {
  Eigen::Matrix3d e;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) e(i, j) = m.m_matrix[3 * i + j];
  return e;
}

inline GMatrix FromElements(const Eigen::Matrix3d& e) {
  GMatrix m;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) m.m_matrix[3 * i + j] = e(i, j);
  return m;
}

template <class V>
Eigen::Vector3d Column(const V& v) {
  return {v.m_x, v.m_y, v.m_z};
}

// The column-vector affine map that a GTransf stands for.
inline Eigen::Affine3d Affine(const GTransf& t) {
  Eigen::Affine3d a = Eigen::Affine3d::Identity();
  a.linear() = t.m_scaling * Elements(t.m_matrix).transpose();
  a.translation() = Column(t.m_translation);
  return a;
}

}  // namespace eigen_bridge

#endif
