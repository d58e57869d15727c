// The few vector sums the demo needs. Quenril's 3D types export no arithmetic of their own (sum, difference, dot and
// cross product), so a caller writes them; the kernel's own operations do everything else.
#ifndef QUENRIL_PICK_GEOMETRY_H
#define QUENRIL_PICK_GEOMETRY_H

#include <cmath>
#include <vector>

#include "Quenril.h"

// b - a.
inline GVector Between(const GPosition& a, const GPosition& b) { return {b.m_x - a.m_x, b.m_y - a.m_y, b.m_z - a.m_z}; }
// p + s * v.
inline GPosition Moved(const GPosition& p, const GVector& v, double s) {
  return {p.m_x + s * v.m_x, p.m_y + s * v.m_y, p.m_z + s * v.m_z};
}
inline double Dot(const GVector& a, const GVector& b) { return a.m_x * b.m_x + a.m_y * b.m_y + a.m_z * b.m_z; }
inline GVector Cross(const GVector& a, const GVector& b) {
  return {a.m_y * b.m_z - a.m_z * b.m_y, a.m_z * b.m_x - a.m_x * b.m_z, a.m_x * b.m_y - a.m_y * b.m_x};
}
inline double Length(const GVector& v) { return std::sqrt(Dot(v, v)); }

// A point of the top view: x and y of the floor.
struct Point2 {
  double x, y;
};
inline Point2 TopView(const GPosition& p) { return {p.m_x, p.m_y}; }

// The convex hull of the points, counter-clockwise, without repeating the first point.
std::vector<Point2> ConvexHull(std::vector<Point2> points);

#endif
