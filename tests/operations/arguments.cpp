// The values of the argument source, in their ordinary form or another.
// Each is read as the ordinary arguments hold it (form 0) or in one of the other forms that the fuzz target may pick,
// so that the kernel's canonical values and the paths behind them are reached.
#include "operations/arguments.h"

#include <cmath>

namespace operations {

namespace {

// A transformation of the numbers read: form 0 with the flags of a rotation and the shear flag given, the forms from
// 2 on with the three flags that the form's bits spell.
template <class T, class Matrix, class Vector>
T WithFlags(const Matrix& m, const Vector& t, double s, unsigned form, unsigned char hasShear) {
  // Form 1 must be handled by the caller, since form - 2 would wrap around for it. Forms 2 to 9
  // give flags 0 to 7: form 7 gives 5, binary 101, so the first and third flags are set and the
  // second is clear.
  if (form == 0) return {m, t, s, 1, 0, hasShear};
  const unsigned flags = form - 2;
  return {m,
          t,
          s,
          static_cast<unsigned char>(flags & 1),
          static_cast<unsigned char>(flags >> 1 & 1),
          static_cast<unsigned char>(flags >> 2 & 1)};
}

}  // namespace

double Arguments::D() {
  const double x = Number();
  // Once a NaN or an infinity has been read the flag stays false, whatever follows.
  allFinite_ = allFinite_ && std::isfinite(x);
  return x;
}

GPosition Arguments::Position() {
  const double x = D(), y = D();
  return {x, y, D()};
}

GVector Arguments::Vector() {
  const double x = D(), y = D();
  return {x, y, D()};
}

GUnitVector Arguments::Unit() {
  // The form is picked before the numbers are read. Form 0 keeps them as they come, so the vector
  // need not have length 1.
  const bool normalised = Pick(2) == 1;
  const double x = D(), y = D(), z = D();
  return normalised ? BuildUnitVector(x, y, z) : GUnitVector{x, y, z};
}

GMatrix Arguments::Matrix() {
  if (Pick(2) == 1) {
    // The angle goes into a local first because C++ leaves the evaluation order of function
    // arguments open, and Unit() reads from the same source. This form takes four numbers, the
    // other nine.
    const double angle = D();
    return Rotation(angle, Unit());
  }
  GMatrix m;
  for (double& e : m.m_matrix) e = D();
  return m;
}

G4x4 Arguments::Matrix4() {
  const unsigned form = Pick(3);
  G4x4 m;
  if (form == 0) {
    for (double& e : m.m_matrix) e = D();
    return m;
  }
  m = Transf();
  if (form == 2) {
    // Form 2 overwrites one element of the transformation's matrix. The index is used unchecked,
    // so the source has to keep it within the matrix.
    const unsigned long element = Count(3, 15);
    m.m_matrix[element] = D();
  }
  return m;
}

GTransf Arguments::Transf(unsigned char hasShear) {
  const unsigned form = Pick(10);
  if (form == 1) {
    // Eight numbers are read in a fixed order: angle, scale, axis, position. The flags come from
    // the kernel's own builders here, and hasShear plays no part.
    const double angle = D(), scale = D();
    const GUnitVector axis = Unit();
    return RotateTransf(angle, axis, Position()) * ScaleTransf(scale);
  }
  const GMatrix m = Matrix();
  const GVector t = Vector();
  return WithFlags<GTransf>(m, t, D(), form, hasShear);
}

GBox Arguments::Box() {
  switch (Pick(3)) {
    case 1:
      // An inverted box, its first corner above its second on each axis; no number is read for it.
      return {{1e30, 1e30, 1e30}, {-1e30, -1e30, -1e30}};
    case 2: {
      const GPosition a = Position();
      return BuildBox(a, Position());
    }
    default: {
      const GPosition low = Position();
      // The corners are stored in the order read, so low may lie above the other corner.
      return {low, Position()};
    }
  }
}

GBoreLine Arguments::BoreLine() {
  const unsigned form = Pick(3);
  const GPosition p = Position();
  const GUnitVector d = Unit();
  // Form 1 stops after six numbers and leaves front, back and radius to the builder; the other
  // forms read nine.
  if (form == 1) return BuildBoreLine(p, d);
  const double front = D(), back = D(), radius = D();
  if (form == 2) return BuildBoreLine(p, d, front, back, radius);
  return {p, d, front, back, radius};
}

GPosition* Arguments::Positions(std::size_t n) {
  GPosition* points = Array<GPosition>(n);
  for (std::size_t i = 0; i < n; ++i) points[i] = Position();
  return points;
}

GPosition* Arguments::Polygon(std::size_t n) {
  // Testing n first means that an empty polygon picks no form, and that points[n - 1] below has an
  // element to refer to.
  if (n == 0 || Pick(2) == 0) return Positions(n);
  GPosition* points = Array<GPosition>(n);
  const GPosition centre = Position();
  const double radius = D();
  for (std::size_t i = 0; i + 1 < n; ++i) {
    // The n - 1 corners are evenly spaced on a circle at the centre's z: n = 5 gives 0, 90, 180
    // and 270 degrees.
    const double angle = 6.283185307179586 * static_cast<double>(i) / static_cast<double>(n > 1 ? n - 1 : 1);
    points[i] = {centre.m_x + radius * std::cos(angle), centre.m_y + radius * std::sin(angle), centre.m_z};
  }
  // Copying the first point closes the polygon to the bit, which a cosine and sine of the full
  // turn might not. For n = 1 the loop sets nothing, so the centre is the only point.
  points[n - 1] = n > 1 ? points[0] : centre;
  return points;
}

GClipVolume Arguments::Volume(unsigned char count) {
  GClipVolume volume;
  if (Pick(2) == 1) {
    GBox box = Box();
    ConvertGBoxToGClipVolume(&box, &volume);
  } else {
    for (auto& plane : volume.m_planes)
      for (double& c : plane) c = D();
  }
  // Set after both branches, so the caller's count stands whatever the planes hold.
  volume.m_numPlanes = count;
  return volume;
}

GPosition2d Arguments::Position2d() {
  const double x = D();
  return {x, D()};
}

GVector2d Arguments::Vector2d() {
  const double x = D();
  return {x, D()};
}

GUnitVector2d Arguments::Unit2d() {
  const bool normalised = Pick(2) == 1;
  const double x = D(), y = D();
  return normalised ? BuildUnitVector2d(x, y) : GUnitVector2d{x, y};
}

GMatrix2d Arguments::Matrix2d() {
  // One number is read here, four in the ordinary form.
  if (Pick(2) == 1) return Rotation2d(D());
  const double a = D(), b = D(), c = D();
  return {{a, b, c, D()}};
}

GTransf2d Arguments::Transf2d(unsigned char hasShear) {
  const unsigned form = Pick(10);
  // As in 3D, form 1 has to return before WithFlags; it reads four numbers.
  if (form == 1) {
    const double angle = D(), scale = D();
    return RotateTransf2d(angle, Position2d()) * ScaleTransf2d(scale);
  }
  const GMatrix2d m = Matrix2d();
  const GVector2d t = Vector2d();
  return WithFlags<GTransf2d>(m, t, D(), form, hasShear);
}

GBox2d Arguments::Box2d() {
  switch (Pick(3)) {
    case 1:
      return {{1e30, 1e30}, {-1e30, -1e30}};
    case 2: {
      const GPosition2d a = Position2d();
      return BuildBox2d(a, Position2d());
    }
    default: {
      const GPosition2d low = Position2d();
      return {low, Position2d()};
    }
  }
}

}  // namespace operations
