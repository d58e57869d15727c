// Random values for property checks. Every suite seeds its own std::mt19937_64 with a fixed number, so a failure
// repeats.
#ifndef QUENRIL_TESTS_SUPPORT_RANDOM_GEOMETRY_H
#define QUENRIL_TESTS_SUPPORT_RANDOM_GEOMETRY_H

#include <cmath>
#include <random>
#include <utility>

#include "Quenril.h"

namespace random_geometry {

inline double Uniform(std::mt19937_64& engine, double low, double high) {
  return std::uniform_real_distribution<double>(low, high)(engine);
}

// A direction drawn from the cube [-1, 1]^3 and normalised (a draw too short to normalise is drawn again).
inline GUnitVector Direction(std::mt19937_64& engine) {
  for (;;) {
    const double x = Uniform(engine, -1, 1), y = Uniform(engine, -1, 1), z = Uniform(engine, -1, 1);
    if (x * x + y * y + z * z > 1e-4) return BuildUnitVector(x, y, z);
  }
}

inline GPosition Position(std::mt19937_64& engine, double extent) {
  return {Uniform(engine, -extent, extent), Uniform(engine, -extent, extent), Uniform(engine, -extent, extent)};
}

inline GVector Vector(std::mt19937_64& engine, double extent) {
  const GPosition p = Position(engine, extent);
  return {p.m_x, p.m_y, p.m_z};
}

// A rotation about a random axis through a random point, followed by a random positive scaling about the origin.
inline GTransf RigidMotionWithScale(std::mt19937_64& engine) {
  const double pi = 3.141592653589793;
  return RotateTransf(Uniform(engine, -pi, pi), Direction(engine), Position(engine, 10)) *
         ScaleTransf(Uniform(engine, 0.25, 4));
}

inline GPosition2d Position2d(std::mt19937_64& engine, double extent) {
  return {Uniform(engine, -extent, extent), Uniform(engine, -extent, extent)};
}

// A rotation about a random point, followed by a random positive scaling about the origin and, if asked, by a
// mirror in a random line through a random point.
inline GTransf2d RigidMotionWithScale2d(std::mt19937_64& engine, bool mirrored = false) {
  const double pi = 3.141592653589793;
  const GTransf2d t =
      RotateTransf2d(Uniform(engine, -pi, pi), Position2d(engine, 10)) * ScaleTransf2d(Uniform(engine, 0.25, 4));
  if (!mirrored) return t;
  const double angle = Uniform(engine, -pi, pi);
  return t * ReflectTransf2d(GUnitVector2d{std::cos(angle), std::sin(angle)}, Position2d(engine, 5));
}

// x moved by steps units in the last place (negative: downwards).
inline double Ulps(double x, int steps) {
  for (; steps > 0; --steps) x = std::nextafter(x, HUGE_VAL);
  for (; steps < 0; ++steps) x = std::nextafter(x, -HUGE_VAL);
  return x;
}

// The line changed in the way `kind` (below kOddLineKinds) names, drawing from engine as it needs: along an axis, in
// a coordinate plane (components of 0 and -0), nearly in one (a component of 2^-40 to 2^-54, which wide boxes take as
// parallel), open at both ends, its limits swapped, a radius of NaN, 0 or -1, or a direction that is not a unit
// vector (a component above 2 leaves a whole batch to the exact test). Any other kind leaves the line as it is.
constexpr unsigned kOddLineKinds = 7;
inline void MakeOdd(std::mt19937_64& engine, unsigned kind, GBoreLine& line) {
  double* d = &line.m_direction.m_x;
  switch (kind) {
    case 0: {
      const int axis = static_cast<int>(engine() % 3);
      for (int k = 0; k < 3; ++k) d[k] = k == axis ? (engine() % 2 ? 1.0 : -1.0) : (engine() % 2 ? 0.0 : -0.0);
      break;
    }
    case 1:
      d[engine() % 3] = engine() % 2 ? 0.0 : -0.0;
      break;
    case 2:
      d[engine() % 3] = (engine() % 2 ? 1 : -1) * std::ldexp(1.0, -40 - static_cast<int>(engine() % 15));
      break;
    case 3:
      line.MakeInfinite();
      break;
    case 4:
      std::swap(line.m_front, line.m_back);
      break;
    case 5:
      line.m_radius = engine() % 3 == 0 ? std::nan("") : (engine() % 2 ? 0.0 : -1.0);
      break;
    case 6:
      for (int k = 0; k < 3; ++k) d[k] *= engine() % 2 ? 1.7 : 3.5;
      break;
    default:
      break;
  }
}

// A box of special values about q, for the batch tests: the null box, a null box by one axis, one inverted by less
// than the default distance tolerance (not null), NaN and infinite coordinates, the infinite box, a point box, and
// coordinates 1e200 apart.
inline GBox SpecialBox(std::mt19937_64& engine, const GPosition& q) {
  const double nan = std::nan(""), inf = HUGE_VAL;
  switch (engine() % 8) {
    case 0:
      return {{1e30, 1e30, 1e30}, {-1e30, -1e30, -1e30}};
    case 1:
      return {{0, 0, 2}, {1, 1, 1}};
    case 2:
      return {{q.m_x + 5e-07, q.m_y - 1, q.m_z - 1}, {q.m_x, q.m_y + 1, q.m_z + 1}};
    case 3:
      return {{q.m_x - 1, nan, q.m_z - 1}, {q.m_x + 1, q.m_y + 1, q.m_z + 1}};
    case 4:
      return {{-inf, q.m_y - 1, q.m_z - 1}, {q.m_x + 1, q.m_y + 1, inf}};
    case 5:
      return {{-1e30, -1e30, -1e30}, {1e30, 1e30, 1e30}};
    case 6:
      return {q, q};
    default:
      return {{q.m_x - 1e200, q.m_y - 1, q.m_z - 1}, {q.m_x + 1e-200, q.m_y + 1, q.m_z + 1}};
  }
}

}  // namespace random_geometry

#endif
