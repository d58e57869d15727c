// The counterparts of the kernel's operations: Eigen and textbook code, compiled into a shared library of their
// own so that each call pays what a call into the kernel's shared library pays.
#ifndef QUENRIL_BENCH_COUNTERPARTS_H
#define QUENRIL_BENCH_COUNTERPARTS_H

#include <Eigen/Geometry>

#if defined(_WIN32)
#  define COUNTERPART_API __declspec(dllexport)
#else
#  define COUNTERPART_API __attribute__((visibility("default")))
#endif

namespace counterpart {

// The floor: returns its argument.
COUNTERPART_API Eigen::Vector3d Identity(const Eigen::Vector3d& v);

COUNTERPART_API Eigen::Vector3d MapPoint(const Eigen::Affine3d& t, const Eigen::Vector3d& p);
COUNTERPART_API Eigen::Affine3d Compose(const Eigen::Affine3d& a, const Eigen::Affine3d& b);
COUNTERPART_API Eigen::Vector3d Normalized(const Eigen::Vector3d& v);

}  // namespace counterpart

#endif
