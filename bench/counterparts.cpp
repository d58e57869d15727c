#include "counterparts.h"

namespace counterpart {

Eigen::Vector3d Identity(const Eigen::Vector3d& v) { return v; }

Eigen::Vector3d MapPoint(const Eigen::Affine3d& t, const Eigen::Vector3d& p) { return t * p; }

// Eigen's t1 * t2 applies t2 first.
Eigen::Affine3d Compose(const Eigen::Affine3d& a, const Eigen::Affine3d& b) { return a * b; }

Eigen::Vector3d Normalized(const Eigen::Vector3d& v) { return v.normalized(); }

}  // namespace counterpart
