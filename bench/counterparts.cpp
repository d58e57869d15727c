// The counterparts of the kernel's operations, with Eigen or textbook code, in a shared library of their own.
#include "counterparts.h"

#include <Eigen/LU>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace counterpart {

Eigen::Vector3d Identity(const Eigen::Vector3d& v) { return v; }

// The product with an Affine3d adds the translation; MapVectors shows the form without it.
Eigen::Vector3d MapPoint(const Eigen::Affine3d& t, const Eigen::Vector3d& p) { return t * p; }

// Eigen's t1 * t2 applies t2 first.
Eigen::Affine3d Compose(const Eigen::Affine3d& a, const Eigen::Affine3d& b) { return a * b; }

// Eigen returns a vector of length zero unchanged.
Eigen::Vector3d Normalized(const Eigen::Vector3d& v) { return v.normalized(); }

// Matrices in column-vector form multiply in reverse: the row-vector product A B is Multiply of
// B's transpose and A's transpose.
Eigen::Matrix4d Multiply(const Eigen::Matrix4d& a, const Eigen::Matrix4d& b) { return a * b; }

// Full pivoting searches rows and columns for each pivot, which costs more than the direct inverse
// below. Invertibility is not tested here.
Eigen::Matrix4d InverseFullPivLu(const Eigen::Matrix4d& m) { return m.fullPivLu().inverse(); }

// For a fixed 4x4 size Eigen computes the inverse directly from cofactors, without pivoting.
Eigen::Matrix4d Inverse(const Eigen::Matrix4d& m) { return m.inverse(); }

Eigen::AlignedBox3d Transformed(const Eigen::AlignedBox3d& box, const Eigen::Affine3d& t) { return box.transformed(t); }

Eigen::AlignedBox3d TransformCorners(const Eigen::AlignedBox3d& box, const Eigen::Affine3d& t) {
  // An empty box has its minimum above its maximum, so the first extend sets both to that corner.
  Eigen::AlignedBox3d result;  // empty
  for (int i = 0; i < 8; ++i) result.extend(t * box.corner(static_cast<Eigen::AlignedBox3d::CornerType>(i)));
  return result;
}

bool SlabTest(const Eigen::Vector3d& point, const Eigen::Vector3d& direction, double front, double back, double radius,
              const Eigen::AlignedBox3d& box) {
  // The lower bound on the radius gives even a flat box a slab width above zero, which the
  // divisions by w need.
  const double r = std::max(radius, 1e-10);
  const Eigen::Vector3d lo = box.min().array() - r;
  const Eigen::Vector3d hi = box.max().array() + r;
  // front and back may come in either order.
  double tmin = std::min(front, back);
  double tmax = std::max(front, back);
  for (int axis = 0; axis < 3; ++axis) {
    const double w = hi[axis] - lo[axis];
    // u is the point's place in the slab, 0 at lo and 1 at hi, and v is the change of u per unit
    // along the line.
    const double u = (point[axis] - lo[axis]) / w;
    const double v = direction[axis] / w;
    if (std::abs(v) > 2.220446049250313e-16) {
      // With lo 0, hi 4, point -2 and direction 0.5, u is -0.5 and v is 0.125, so the line enters
      // at 4 and leaves at 12. A negative v swaps the two, hence the min and max below.
      const double t1 = -u / v;
      const double t2 = (1 - u) / v;
      tmin = std::max(tmin, std::min(t1, t2));
      tmax = std::min(tmax, std::max(t1, t2));
      // Equal limits still count as a hit, so touching at one parameter is enough.
      if (tmin > tmax) return false;
    } else if (u < 0 || u > 1) {
      // A line parallel to the slab cannot enter it from outside; from inside, this axis sets no
      // limit.
      return false;
    }
  }
  return true;
}

namespace {

// The signed distance of the box corner chosen per axis by the sign of the plane's normal: the high corner's
// coordinate where the normal is positive when deepest inside, the low one's when deepest outside.
double CornerDistance(const Eigen::Hyperplane<double, 3>& plane, const Eigen::AlignedBox3d& box, bool inside) {
  const Eigen::Vector3d& n = plane.normal();
  const Eigen::Vector3d& positive = inside ? box.max() : box.min();
  const Eigen::Vector3d& negative = inside ? box.min() : box.max();
  // For a box from 0 to 1 and the normal (0.6, -0.8, 0), the deepest inside corner has x 1 and y
  // 0, the deepest outside one x 0 and y 1. Where the normal is 0, either coordinate gives the
  // same distance.
  const Eigen::Vector3d corner(n.x() > 0 ? positive.x() : negative.x(), n.y() > 0 ? positive.y() : negative.y(),
                               n.z() > 0 ? positive.z() : negative.z());
  return plane.signedDistance(corner);
}

}  // namespace

// If the corner deepest outside passes a plane, the other seven do too, so one distance per plane
// is enough.
bool PlanesContainBox(const Eigen::Hyperplane<double, 3>* planes, int count, const Eigen::AlignedBox3d& box,
                      double tol) {
  for (int k = 0; k < count; ++k)
    if (CornerDistance(planes[k], box, false) < -tol) return false;
  return true;
}

// True means that no single plane has the whole box outside it by more than tol.
bool PlanesMeetBox(const Eigen::Hyperplane<double, 3>* planes, int count, const Eigen::AlignedBox3d& box, double tol) {
  for (int k = 0; k < count; ++k)
    if (CornerDistance(planes[k], box, true) < -tol) return false;
  return true;
}

int PrintBox(std::FILE* stream, const double* c) {
  return (std::fprintf(stream, "GBox:\n") > 0) +
         (std::fprintf(stream, " low:  %20.15le %20.15le %20.15le\n", c[0], c[1], c[2]) > 0) +
         (std::fprintf(stream, " high: %20.15le %20.15le %20.15le\n", c[3], c[4], c[5]) > 0);
}

// fscanf returns a negative value at the end of input, so only a sum of 6 means that all the
// numbers were read.
int ReadBox(std::FILE* stream, double* c) {
  return std::fscanf(stream, "%lf %lf %lf", &c[0], &c[1], &c[2]) +
         std::fscanf(stream, "%lf %lf %lf", &c[3], &c[4], &c[5]);
}

double RoundValue(double value, int decimals, char* text, std::size_t size) {
  const double factor = std::pow(10.0, decimals);
  // Halves go up, also below zero: with one decimal 1.25 gives 1.3 and -1.25 gives -1.2.
  const double rounded = std::floor(factor * value + 0.5) / factor;
  std::snprintf(text, size, "%.*f", decimals, rounded);
  return rounded;
}

// The maps are views of the caller's arrays, so points and out must each hold 3 * n doubles.
void MapPoints(const Eigen::Affine3d& t, const double* points, long n, double* out) {
  Eigen::Map<Eigen::Matrix3Xd>(out, 3, n) = t * Eigen::Map<const Eigen::Matrix3Xd>(points, 3, n);
}

// Only the linear part is applied, since a translation does not change a vector.
void MapVectors(const Eigen::Affine3d& t, const double* vectors, long n, double* out) {
  Eigen::Map<Eigen::Matrix3Xd>(out, 3, n) = t.linear() * Eigen::Map<const Eigen::Matrix3Xd>(vectors, 3, n);
}

// Normalising each column afterwards removes any scaling that m contains.
void MapDirections(const Eigen::Matrix3d& m, const double* units, long n, double* out) {
  Eigen::Map<Eigen::Matrix3Xd>(out, 3, n) =
      (m * Eigen::Map<const Eigen::Matrix3Xd>(units, 3, n)).colwise().normalized();
}

// Each point gets a fourth coordinate of 1, and the product is divided by its own fourth: (2, 4,
// 6, 2) becomes (1, 2, 3).
void ProjectPoints(const Eigen::Matrix4d& m, const double* points, long n, double* out) {
  Eigen::Map<Eigen::Matrix3Xd>(out, 3, n) =
      (m * Eigen::Map<const Eigen::Matrix3Xd>(points, 3, n).colwise().homogeneous()).colwise().hnormalized();
}

void MapPoints2d(const Eigen::Affine2d& t, const double* points, long n, double* out) {
  Eigen::Map<Eigen::Matrix2Xd>(out, 2, n) = t * Eigen::Map<const Eigen::Matrix2Xd>(points, 2, n);
}

// Each result depends only on the box of the same index and is complete before it is stored, so
// out may be the same array as boxes.
void TransformBoxes(const Eigen::Affine3d& t, const Eigen::AlignedBox3d* boxes, long n, Eigen::AlignedBox3d* out) {
  for (long i = 0; i < n; ++i) out[i] = boxes[i].transformed(t);
}

}  // namespace counterpart
