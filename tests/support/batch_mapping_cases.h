// What the tests of the batch mappings share: fixed-seed random and special transformations, matrices, 4x4 matrices,
// elements and boxes; the check that a batch gives every element the single mapping's bits and messages, in place and
// not, writing nothing beyond the array; and the checks of a table of exported forms, of every path of every lane
// width, and of the refusals.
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
#include <type_traits>
#include <utility>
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
// are tiny (2^-50 to 2^-63, DBL_EPSILON among them), so that some weights of a batch vanish and others do not. Unit
// vectors also come as directions, as axes with zeros of either sign, and as axes on the edges of the normalisation:
// the unit window's bounds 1 -+ 50 eps (the squares of 1 -+ 25 eps) and a step beyond each, and the null length 50 eps
// and a step above it.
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
    const double edges[] = {1 + 25 * kEps, 1 + 26 * kEps, 1 - 25 * kEps,
                            1 - 26 * kEps, 50 * kEps,     std::nextafter(50 * kEps, 1.0)};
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

// A box of space or of the plane: a proper box, a point or flat box, one with a coordinate 0 (a zero bound, which the
// chains of linear_bounds.h refuse), a null box (canonical, by one axis) or one inverted by less than the distance
// tolerance, one with special coordinates, or one of coordinates near 1e300 whose images overflow.
template <class Box>
Box RandomBox(std::mt19937_64& engine) {
  constexpr int kD = sizeof(Box) / sizeof(double) / 2;
  Box box;
  double* low = reinterpret_cast<double*>(&box.m_low);
  double* high = reinterpret_cast<double*>(&box.m_high);
  const unsigned kind = static_cast<unsigned>(engine() % 10);
  for (int k = 0; k < kD; ++k) {
    const double centre = random_geometry::Uniform(engine, -100, 100);
    const double half = engine() % 8 == 0 ? 0.0 : random_geometry::Uniform(engine, 0, 20);
    low[k] = centre - half;
    high[k] = centre + half;
    switch (kind) {
      case 0:
        (engine() % 2 ? low : high)[k] = engine() % 2 ? 0.0 : -0.0;
        break;
      case 1:
        low[k] = Coordinate(engine, 100, 40);
        high[k] = Coordinate(engine, 100, 40);
        break;
      case 2:
        low[k] *= 1e298;
        high[k] *= 1e298;
        break;
      default:
        break;
    }
  }
  if (kind == 3) {
    const int axis = static_cast<int>(engine() % kD);
    switch (engine() % 3) {
      case 0:
        for (int k = 0; k < kD; ++k) {
          low[k] = 1e30;
          high[k] = -1e30;
        }
        break;
      case 1:
        low[axis] = high[axis] + 2;
        break;
      default:
        low[axis] = high[axis] + 5e-07;  // not null
        break;
    }
  }
  return box;
}

template <class T>
std::vector<T> RandomElements(std::mt19937_64& engine, unsigned long count) {
  std::vector<T> elements;
  for (unsigned long i = 0; i < count; ++i) {
    if constexpr (std::is_same_v<T, GBox> || std::is_same_v<T, GBox2d>) {
      elements.push_back(RandomBox<T>(engine));
    } else {
      elements.push_back(RandomElement<T>(engine));
    }
  }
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
        return ::testing::AssertionFailure() << how << ", element " << i << " of " << in.size() << ", " << Text(in[i])
                                             << ": " << Text(out[i]) << " where the single mapping "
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

// One exported batch mapping: its call, the single mapping it repeats, how its matrix or transformation is drawn,
// its message for a missing array, and the path of each lane width (a field of Paths) that it takes when it hands its
// argument on unchanged (path, or leftPath for the forms whose matrix comes first), or neither.
template <class Paths, class T, class X>
struct Form {
  typedef T Element;
  typedef X Argument;
  const char* name;
  const char* refusal;
  std::function<void(const T*, unsigned long, const X&, T*)> batch;
  std::function<T(const T&, const X&)> single;
  X (*draw)(std::mt19937_64&);
  void (*Paths::*path)(const T*, unsigned long, const X&, T*);
  void (*Paths::*leftPath)(const X&, const T*, unsigned long, T*);
};

constexpr int kTrials = 60;

// Over kTrials matrices or transformations and every count of kCounts, batch(x, in, count, out) against the form's
// single mapping, with the messages of perTransf once a batch; stops at the first difference.
template <class Paths, class T, class X>
void ExpectSingles(const Form<Paths, T, X>& form, const std::string& what,
                   const std::function<void(const X&, const T*, unsigned long, T*)>& batch,
                   const std::vector<std::string>& perTransf) {
  std::mt19937_64 engine(26);
  for (int trial = 0; trial < kTrials; ++trial) {
    const X x = form.draw(engine);
    for (unsigned long count : kCounts) {
      const std::vector<T> in = RandomElements<T>(engine, count);
      const auto result = SameAsSingles<T>(
          in, [&](const T& e) { return form.single(e, x); },
          [&](const T* a, unsigned long n, T* out) { batch(x, a, n, out); }, perTransf);
      if (!result) {
        ADD_FAILURE() << what << ", trial " << trial << ", by " << Text(x) << ": " << result.message();
        return;
      }
    }
  }
}

// The paths of one lane width.
template <class Paths>
struct LaneWidth {
  const char* name;
  const Paths& paths;
};

// Every path of every lane width that a form of forEachForm takes, against the form's single mapping; returns how
// many were checked, which the caller compares with its count of paths.
template <class Paths, class ForEachForm>
int ExpectEveryPath(ForEachForm forEachForm, const std::vector<LaneWidth<Paths>>& widths) {
  int checked = 0;
  forEachForm([&](const auto& form) {
    typedef typename std::decay_t<decltype(form)>::Element T;
    typedef typename std::decay_t<decltype(form)>::Argument X;
    for (const LaneWidth<Paths>& width : widths) {
      const Paths& p = width.paths;
      const std::string what = std::string(form.name) + ", its path on " + width.name;
      if (form.path != nullptr) {
        ++checked;
        ExpectSingles<Paths, T, X>(
            form, what, [&](const X& x, const T* in, unsigned long n, T* out) { (p.*form.path)(in, n, x, out); }, {});
      } else if (form.leftPath != nullptr) {
        ++checked;
        ExpectSingles<Paths, T, X>(
            form, what, [&](const X& x, const T* in, unsigned long n, T* out) { (p.*form.leftPath)(x, in, n, out); },
            {});
      }
    }
  });
  return checked;
}

// Every exported form against its single mapping, on the widest lanes, with the messages of perTransf once a batch.
template <class ForEachForm>
void ExpectEveryExportedForm(ForEachForm forEachForm, const std::vector<std::string>& perTransf) {
  forEachForm([&](const auto& form) {
    typedef typename std::decay_t<decltype(form)>::Element T;
    typedef typename std::decay_t<decltype(form)>::Argument X;
    ExpectSingles(form, form.name,
                  std::function<void(const X&, const T*, unsigned long, T*)>(
                      [&](const X& x, const T* in, unsigned long n, T* out) { form.batch(in, n, x, out); }),
                  perTransf);
  });
}

// A missing array with a count above 0: the form's message and nothing written. A count of 0: nothing at all, not
// even the messages of a sheared transformation without a scale factor, with or without arrays.
template <class ForEachForm>
void ExpectRefusals(ForEachForm forEachForm) {
  forEachForm([&](const auto& form) {
    typedef typename std::decay_t<decltype(form)>::Element T;
    typedef typename std::decay_t<decltype(form)>::Argument X;
    SCOPED_TRACE(form.name);
    std::mt19937_64 engine(7);
    X x = form.draw(engine);
    if constexpr (std::is_same_v<X, GTransf>) {
      x.m_scaling = 0;
      x.m_hasShear = 1;
    }
    const std::vector<T> in = RandomElements<T>(engine, 3);
    std::vector<T> out(3, Sentinel<T>());
    const std::vector<T> untouched = out;
    for (int missing = 0; missing < 2; ++missing) {
      sink::Clear();
      form.batch(missing == 0 ? nullptr : in.data(), 3, x, missing == 0 ? out.data() : nullptr);
      EXPECT_THAT(sink::Messages(), ::testing::ElementsAre(form.refusal));
      EXPECT_EQ(std::memcmp(out.data(), untouched.data(), sizeof(T) * out.size()), 0);
    }
    sink::Clear();
    form.batch(nullptr, 0, x, nullptr);
    form.batch(in.data(), 0, x, out.data());
    EXPECT_EQ(sink::Count(), 0u);
    EXPECT_EQ(std::memcmp(out.data(), untouched.data(), sizeof(T) * out.size()), 0);
  });
}

// A batch whose results exceed kStreamingBytes (vector/lane_mapping.h), which the four-lane paths stream past the
// caches: into arrays that start 0 to 3 records after an aligned address (so that streaming starts after a lead of
// single mappings, or not at all where the destination's alignment never allows it), and in place, against the
// single mapping; the messages are not compared (the random elements report some).
template <class T>
::testing::AssertionResult LargeBatchAsSingles(unsigned long streamingBytes, const std::function<T(const T&)>& single,
                                               const std::function<void(const T*, unsigned long, T*)>& batch) {
  std::mt19937_64 engine(2026);
  const unsigned long count = streamingBytes / sizeof(T) + 7;
  const std::vector<T> in = RandomElements<T>(engine, count);
  std::vector<T> expected;
  for (const T& x : in) expected.push_back(single(x));
  std::vector<T> storage(count + 4);
  for (int inPlace = 0; inPlace < 2; ++inPlace) {
    for (unsigned long offset = 0; offset < 4; ++offset) {
      std::fill(storage.begin(), storage.end(), Sentinel<T>());
      T* out = storage.data() + offset;
      if (inPlace) std::copy(in.begin(), in.end(), out);
      batch(inPlace ? out : in.data(), count, out);
      for (unsigned long i = 0; i < count; ++i)
        if (!SameBitsOrNaN(out[i], expected[i]))
          return ::testing::AssertionFailure()
                 << (inPlace ? "in place" : "into another array") << " at offset " << offset << ", element " << i
                 << ": " << Text(out[i]) << " where the single mapping gives " << Text(expected[i]);
      const T sentinel = Sentinel<T>();
      if (std::memcmp(&out[count], &sentinel, sizeof(T)) != 0)
        return ::testing::AssertionFailure() << "the element after the array was written";
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace batch_cases

#endif
