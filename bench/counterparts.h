// The counterparts of the kernel's operations: Eigen and textbook code, compiled into a shared library of their
// own so that each call pays what a call into the kernel's shared library pays.
#ifndef QUENRIL_BENCH_COUNTERPARTS_H
#define QUENRIL_BENCH_COUNTERPARTS_H

#include <Eigen/Geometry>
#include <cstddef>
#include <cstdio>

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

COUNTERPART_API Eigen::Matrix4d Multiply(const Eigen::Matrix4d& a, const Eigen::Matrix4d& b);
COUNTERPART_API Eigen::Matrix4d InverseFullPivLu(const Eigen::Matrix4d& m);
COUNTERPART_API Eigen::Matrix4d Inverse(const Eigen::Matrix4d& m);

// The box mapped by t as Eigen maps it: its centre and half sizes, through t's linear part and its magnitudes.
COUNTERPART_API Eigen::AlignedBox3d Transformed(const Eigen::AlignedBox3d& box, const Eigen::Affine3d& t);
// The bounding box of the box's eight corners, each mapped by t.
COUNTERPART_API Eigen::AlignedBox3d TransformCorners(const Eigen::AlignedBox3d& box, const Eigen::Affine3d& t);

// A textbook slab test of a line against a box widened by max(radius, 1e-10), with the same divisions as the
// kernel's: per axis the slab is mapped onto [0, 1] and the line's parameter range cut to it.
COUNTERPART_API bool SlabTest(const Eigen::Vector3d& point, const Eigen::Vector3d& direction, double front, double back,
                              double radius, const Eigen::AlignedBox3d& box);

// Textbook plane-versus-box tests of a box against up to six planes n . x + offset >= 0 with unit normals: per plane
// the corner deepest outside (containment) or deepest inside (meeting) is tested against -tol.
COUNTERPART_API bool PlanesContainBox(const Eigen::Hyperplane<double, 3>* planes, int count,
                                      const Eigen::AlignedBox3d& box, double tol);
COUNTERPART_API bool PlanesMeetBox(const Eigen::Hyperplane<double, 3>* planes, int count,
                                   const Eigen::AlignedBox3d& box, double tol);

// The text form of a box as the C library's stdio writes and reads it, with the kernel's format strings: the six
// numbers low x, y, z, high x, y, z, and the count of lines written or numbers read.
COUNTERPART_API int PrintBox(std::FILE* stream, const double* corners);
COUNTERPART_API int ReadBox(std::FILE* stream, double* corners);

// IMRoundValue as the C library would do it: pow for the factor, snprintf for the text.
COUNTERPART_API double RoundValue(double value, int decimals, char* text, std::size_t size);

// Whole arrays as an Eigen user maps them, n elements in place of one: points and vectors by t (Map<Matrix3Xd> times
// the affine map, or its linear part), unit vectors by m and normalised, points by a 4x4 matrix with the perspective
// division (homogeneous, then hnormalized), points of the plane by t, and boxes by AlignedBox3d::transformed in a
// loop. The doubles of points are x, y, z after each other, as a Matrix3Xd holds them.
COUNTERPART_API void MapPoints(const Eigen::Affine3d& t, const double* points, long n, double* out);
COUNTERPART_API void MapVectors(const Eigen::Affine3d& t, const double* vectors, long n, double* out);
COUNTERPART_API void MapDirections(const Eigen::Matrix3d& m, const double* units, long n, double* out);
COUNTERPART_API void ProjectPoints(const Eigen::Matrix4d& m, const double* points, long n, double* out);
COUNTERPART_API void MapPoints2d(const Eigen::Affine2d& t, const double* points, long n, double* out);
COUNTERPART_API void TransformBoxes(const Eigen::Affine3d& t, const Eigen::AlignedBox3d* boxes, long n,
                                    Eigen::AlignedBox3d* out);

}  // namespace counterpart

#endif
