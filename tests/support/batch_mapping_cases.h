// What the tests of the batch mappings share: fixed-seed random and special transformations, matrices, 4x4 matrices
// and elements, and the check that a batch gives every element the single mapping's bits and messages, in place and
// not, writing nothing beyond the array.
#ifndef QUENRIL_TESTS_SUPPORT_BATCH_MAPPING_CASES_H
#define QUENRIL_TESTS_SUPPORT_BATCH_MAPPING_CASES_H

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <functional>
#include <iomanip>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "support/kernel_test.h"
#include "support/random_geometry.h"
#include "support/special_values.h"

namespace batch_cases {

// The counts every batch is tried with: none, fewer than a group of four lanes, a few groups and their tails.
constexpr unsigned long kCounts[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 13, 37};

// A NaN with a payload of its own, negative, so that a result that keeps an input's NaN shows which it kept.
inline double PayloadNaN() {
  const unsigned long long bits = 0xfff4000000000123ull;
  double x;
  std::memcpy(&x, &bits, sizeof x);
  return x;
}

// Mostly a moderate number; now and then one of the special values, a payload NaN, a number near the null length or
// near overflow of a square, or a zero of either sign.
inline double Coordinate(std::mt19937_64& engine, double extent, unsigned specialPercent) {
  if (engine() % 100 >= specialPercent) return random_geometry::Uniform(engine, -extent, extent);
  switch (engine() % 6) {
    case 0:
      return PayloadNaN();
    case 1:
      return (engine() % 2 ? 1 : -1) * std::ldexp(random_geometry::Uniform(engine, 1, 2), -48);
    case 2:
      return (engine() % 2 ? 1 : -1) * std::ldexp(random_geometry::Uniform(engine, 1, 2), 520);
    case 3:
      return engine() % 2 ? 0.0 : -0.0;
    default:
      return special::kValues[engine() % special::kCount];
  }
}

// The doubles of a record of any of the kernel's value types, filled by f.
template <class T, class F>
T Filled(F f) {
  T value;
  double* d = reinterpret_cast<double*>(&value);
  for (std::size_t k = 0; k < sizeof(T) / sizeof(double); ++k) d[k] = f();
  return value;
}

// A matrix of D x D elements: a rotation, a product of a rotation and a general matrix, the identity, a matrix
// within the relative tolerance of it, or one with special elements.
template <class Matrix>
Matrix RandomMatrix(std::mt19937_64& engine) {
  constexpr int kElements = sizeof(Matrix) / sizeof(double);
  switch (engine() % 6) {
    case 0:
      return Filled<Matrix>([&] { return random_geometry::Uniform(engine, -2, 2); });
    case 1: {
      Matrix m = Filled<Matrix>([] { return 0.0; });
      const int d = kElements == 9 ? 3 : 2;
      for (int i = 0; i < d; ++i) m.m_matrix[i * d + i] = 1;
      if (engine() % 2) m.m_matrix[engine() % kElements] += 5e-11;  // still the identity by IsEqual
      return m;
    }
    case 2:
      return Filled<Matrix>([&] { return Coordinate(engine, 3, 30); });
    default:
      if constexpr (kElements == 9) {
        return RotateTransf(random_geometry::Uniform(engine, -4, 4), random_geometry::Direction(engine)).m_matrix;
      } else {
        return RotateTransf2d(random_geometry::Uniform(engine, -4, 4)).m_matrix;
      }
  }
}

// A transformation of space or of the plane: a rigid motion with a positive, negative or vanishing scale factor, the
// identity, a sheared one, or one with special numbers in its matrix, translation or scale factor.
template <class Transf>
Transf RandomTransf(std::mt19937_64& engine) {
  constexpr bool kSpace = sizeof(Transf) == sizeof(GTransf);
  Transf t;
  if constexpr (kSpace) {
    t = random_geometry::RigidMotionWithScale(engine);
  } else {
    t = random_geometry::RigidMotionWithScale2d(engine, engine() % 4 == 0);
  }
  switch (engine() % 8) {
    case 0:
      t.m_scaling = -t.m_scaling;
      break;
    case 1:
      t.m_scaling = engine() % 2 ? 0.0 : 1e-17;
      break;
    case 2:
      t.m_matrix = RandomMatrix<decltype(t.m_matrix)>(engine);
      t.m_hasShear = 1;
      break;
    case 3:
      t.m_matrix.m_matrix[engine() % (sizeof t.m_matrix / sizeof(double))] = Coordinate(engine, 1, 100);
      break;
    case 4:
      if constexpr (kSpace) {
        t.m_translation.m_z = Coordinate(engine, 1, 100);
      } else {
        t.m_translation.m_y = Coordinate(engine, 1, 100);
      }
      t.m_scaling = engine() % 2 ? t.m_scaling : Coordinate(engine, 1, 100);
      break;
    case 5:
      if constexpr (kSpace) {
        t = {{{1, 0, 0, 0, 1, 0, 0, 0, 1}}, {0, 0, 0}, 1.0, 0, 0, 0};
      } else {
        t = {{{1, 0, 0, 1}}, {0, 0}, 1.0, 0, 0, 0};
      }
      if (engine() % 2) t.m_translation.m_x = random_geometry::Uniform(engine, -5, 5);
      break;
    default:
      break;
  }
  return t;
}

// A 4x4 matrix: general, affine, with a weight that vanishes for every position, one that vanishes where x does, or
// with a special element.
inline G4x4 RandomG4x4(std::mt19937_64& engine) {
  G4x4 m = Filled<G4x4>([&] { return random_geometry::Uniform(engine, -2, 2); });
  switch (engine() % 6) {
    case 0:
      m = RandomTransf<GTransf>(engine);
      break;
    case 1:
      m.m_matrix[3] = m.m_matrix[7] = m.m_matrix[11] = m.m_matrix[15] = 0;
      m.m_matrix[12] = m.m_matrix[13] = m.m_matrix[14] = 0;
      break;
    case 2:  // the weight x * m3 in the column reading and x * m12 in the row reading
      m.m_matrix[3] = m.m_matrix[12] = 1;
      m.m_matrix[7] = m.m_matrix[11] = m.m_matrix[13] = m.m_matrix[14] = m.m_matrix[15] = 0;
      break;
    case 3:
      m.m_matrix[engine() % 16] = Coordinate(engine, 1, 100);
      break;
    default:
      break;
  }
  return m;
}

// A position, vector or unit vector of space or of the plane. With a weight of x alone (RandomG4x4, case 2) some x
// are tiny (2^-50 to 2^-63, DBL_EPSILON among them), so that some weights of a batch vanish and others do not. Unit vectors also come as directions, as axes
// with zeros of either sign, and as axes on the edges of the normalisation: the unit window's bounds 1 -+ 50 eps (the
// squares of 1 -+ 25 eps) and a step beyond each, and the null length 50 eps and a step above it.
template <class T>
T RandomElement(std::mt19937_64& engine) {
  const unsigned kind = static_cast<unsigned>(engine() % 10);
  if (kind < 5) {
    T value = Filled<T>([&] { return Coordinate(engine, 100, kind == 0 ? 50 : 0); });
    if (kind == 1) value.m_x = (engine() % 2 ? 1 : -1) * std::ldexp(1.0, -50 - static_cast<int>(engine() % 14));
    return value;
  }
  if (kind == 5)  // finite, but too long for its squared length
    return Filled<T>([&] { return (engine() % 2 ? 1 : -1) * std::ldexp(random_geometry::Uniform(engine, 1, 2), 520); });
  if constexpr (std::is_same_v<T, GUnitVector>) {
    constexpr double kEps = DBL_EPSILON;
    const double edges[] = {1 + 25 * kEps, 1 + 26 * kEps, 1 - 25 * kEps, 1 - 26 * kEps,
                            50 * kEps,     std::nextafter(50 * kEps, 1.0)};
    T u = Filled<T>([&] { return engine() % 2 ? 0.0 : -0.0; });
    switch (kind) {
      case 6:
        return random_geometry::Direction(engine);
      case 7:  // an axis, or the zero vector
        if (engine() % 3) (&u.m_x)[engine() % 3] = engine() % 2 ? 1.0 : -1.0;
        return u;
      case 8:
        (&u.m_x)[engine() % 3] = (engine() % 2 ? 1 : -1) * edges[engine() % (sizeof edges / sizeof edges[0])];
        return u;
      default:
        break;
    }
  }
  return Filled<T>([&] { return Coordinate(engine, 1e-14, 20); });  // short, near the null length
}

template <class T>
std::vector<T> RandomElements(std::mt19937_64& engine, unsigned long count) {
  std::vector<T> elements;
  for (unsigned long i = 0; i < count; ++i) elements.push_back(RandomElement<T>(engine));
  return elements;
}

// The doubles of a value, as text.
template <class T>
std::string Text(const T& value) {
  std::ostringstream text;
  text << std::setprecision(17) << "(";
  const double* d = reinterpret_cast<const double*>(&value);
  for (std::size_t k = 0; k < sizeof(T) / sizeof(double); ++k) text << (k ? ", " : "") << d[k];
  return text.str() + ")";
}

// A value no mapping produces, written beyond the array and into the destination before a call.
template <class T>
T Sentinel() {
  return Filled<T>([] { return -7.25; });
}

// The messages of a loop of single mappings as a batch reports them: each of the transformation's own messages
// (perTransf) once, before all others, where the loop reports it for every element.
inline std::vector<std::string> OncePerBatch(const std::vector<std::string>& loop,
                                            const std::vector<std::string>& perTransf) {
  std::vector<std::string> leading, rest;
  for (const std::string& m : loop) {
    bool own = false;
    for (const std::string& t : perTransf) own = own || m == t;
    if (!own) {
      rest.push_back(m);
    } else if (std::find(leading.begin(), leading.end(), m) == leading.end()) {
      leading.push_back(m);
    }
  }
  leading.insert(leading.end(), rest.begin(), rest.end());
  return leading;
}

// Every double of a and b has the same bits (zeros' signs included), or both are NaN. Which NaN an operation keeps of
// two NaN operands, or whether it makes the default one, follows the order of its operands in the instruction, and
// C++ leaves the compiler free to exchange the operands of + and *: the single mappings' own NaNs may have another
// sign or payload in another build.
template <class T>
bool SameBitsOrNaN(const T& a, const T& b) {
  const double* x = reinterpret_cast<const double*>(&a);
  const double* y = reinterpret_cast<const double*>(&b);
  for (std::size_t k = 0; k < sizeof(T) / sizeof(double); ++k)
    if (std::memcmp(&x[k], &y[k], sizeof(double)) != 0 && !(std::isnan(x[k]) && std::isnan(y[k]))) return false;
  return true;
}

// Runs batch(in, count, out) over in, once into a fresh array and once in place, and checks each element's bits
// (SameBitsOrNaN) against single(element), the messages against those of the loop of
// single mappings (passed through OncePerBatch with perTransf), and that nothing beyond the array is written.
template <class T>
::testing::AssertionResult SameAsSingles(const std::vector<T>& in, const std::function<T(const T&)>& single,
                                         const std::function<void(const T*, unsigned long, T*)>& batch,
                                         const std::vector<std::string>& perTransf = {}) {
  sink::Clear();
  std::vector<T> expected;
  for (const T& x : in) expected.push_back(single(x));
  const std::vector<std::string> messages = OncePerBatch(sink::Messages(), perTransf);
  for (int inPlace = 0; inPlace < 2; ++inPlace) {
    std::vector<T> source = in, out(in.size() + 1, Sentinel<T>());
    if (inPlace) {
      source.push_back(Sentinel<T>());
      out = source;
    }
    sink::Clear();
    batch(inPlace ? out.data() : source.data(), in.size(), out.data());
    const char* how = inPlace ? "in place" : "into another array";
    for (std::size_t i = 0; i < in.size(); ++i)
      if (!SameBitsOrNaN(out[i], expected[i]))
        return ::testing::AssertionFailure() << how << ", element " << i << " of " << in.size() << ", "
                                             << Text(in[i]) << ": " << Text(out[i]) << " where the single mapping "
                                             << "gives " << Text(expected[i]);
    const T sentinel = Sentinel<T>();
    if (std::memcmp(&out[in.size()], &sentinel, sizeof(T)) != 0)
      return ::testing::AssertionFailure() << how << ": the element after the array was written";
    if (sink::Messages() != messages)
      return ::testing::AssertionFailure() << how << ": " << sink::Count() << " messages where the loop of single "
                                           << "mappings reports " << messages.size();
  }
  return ::testing::AssertionSuccess();
}

}  // namespace batch_cases

#endif
