// The kernel's value types decoded from a fuzzer's bytes, and the checks that stop the run when an invariant breaks.
#ifndef QUENRIL_FUZZ_FUZZ_VALUES_H
#define QUENRIL_FUZZ_FUZZ_VALUES_H

#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Quenril.h"
#include "fuzz_input.h"

namespace fuzz {

// Stops the run, so that libFuzzer keeps the input, when an invariant does not hold.
inline void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "invariant broken: %s (tolerances: relative %.17g, distance %.17g, fit %.17g)\n", what,
               GetRelativeTolerance(), GetDistanceTolerance(), GetFitTolerance());
  std::abort();
}

template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// Two records of doubles hold the same numbers, bit for bit, where a NaN matches any NaN: which NaN an operation on
// two of them gives depends on the order of its operands, which the compiler may exchange.
template <class T>
bool SameNumbers(const T& a, const T& b) {
  static_assert(sizeof(T) % sizeof(double) == 0, "a record of doubles");
  double x[sizeof(T) / sizeof(double)], y[sizeof(T) / sizeof(double)];
  std::memcpy(x, &a, sizeof x);
  std::memcpy(y, &b, sizeof y);
  for (size_t i = 0; i < sizeof x / sizeof x[0]; ++i)
    if (std::memcmp(&x[i], &y[i], sizeof x[i]) != 0 && !(std::isnan(x[i]) && std::isnan(y[i]))) return false;
  return true;
}

// The thirteen doubles and three flags of a transformation, not its padding.
inline bool SameTransf(const GTransf& a, const GTransf& b) {
  return SameNumbers(a.m_matrix, b.m_matrix) && SameNumbers(a.m_translation, b.m_translation) &&
         SameNumbers(a.m_scaling, b.m_scaling) && a.m_hasRotation == b.m_hasRotation &&
         a.m_hasReflection == b.m_hasReflection && a.m_hasShear == b.m_hasShear;
}

inline bool IsBoolean(long value) { return value == 0 || value == 1; }
inline bool IsStatus(long value) { return value == 0 || value == 2; }

// Whether any double of a record of doubles has the property.
template <class T, class Property>
bool AnyDouble(const T& record, Property property) {
  static_assert(sizeof(T) % sizeof(double) == 0, "a record of doubles");
  double d[sizeof(T) / sizeof(double)];
  std::memcpy(d, &record, sizeof d);
  for (double x : d)
    if (property(x)) return true;
  return false;
}

template <class T>
bool HasNaN(const T& record) {
  return AnyDouble(record, [](double x) { return std::isnan(x); });
}

template <class T>
bool AllFinite(const T& record) {
  return !AnyDouble(record, [](double x) { return !std::isfinite(x); });
}

inline bool AllFinite(const GTransf& t) {
  return AllFinite(t.m_matrix) && AllFinite(t.m_translation) && std::isfinite(t.m_scaling);
}
inline bool AllFinite(const GPtFence& fence) {
  for (uint32_t i = 0; fence.m_points != nullptr && i < fence.m_numPoints; ++i)
    if (!AllFinite(fence.m_points[i])) return false;
  return AllFinite(fence.m_direction) && std::isfinite(fence.m_front) && std::isfinite(fence.m_back);
}

// Every one of the values is finite.
template <class... T>
bool Finite(const T&... values) {
  return (AllFinite(values) && ...);
}

// Whether the tolerances are what they stand for, a length and a bound: finite and not negative. The setters keep
// only their order, so that an input may make them infinite or negative, and then a test such as "the triple product
// exceeds half the tolerance" passes even for parallel planes, whose corner is 0 / 0.
inline bool TolerancesAreLengths() {
  const double distance = GetDistanceTolerance(), relative = GetRelativeTolerance();
  return std::isfinite(distance) && distance >= 0 && std::isfinite(relative) && relative >= 0;
}

// Runs call and returns its result. Finite arguments must not give a NaN unless the computation overflowed (an
// overflow to infinity in a formula fed values near 1e308 is its honest answer; 0 / 0 is a fault), under tolerances
// that are lengths.
template <class Call>
auto Honest(bool finiteArguments, Call call) {
  std::feclearexcept(FE_ALL_EXCEPT);
  const auto result = call();
  const bool overflowed = std::fetestexcept(FE_OVERFLOW) != 0;
  if (finiteArguments && TolerancesAreLengths())
    Require(!HasNaN(result) || overflowed, "finite arguments gave a NaN without an overflow");
  return result;
}

// The element that operator[] returned lies inside the value it belongs to.
template <class E, class V>
bool Inside(const E& element, const V& value) {
  const char* e = reinterpret_cast<const char*>(&element);
  const char* v = reinterpret_cast<const char*>(&value);
  return v <= e && e + sizeof element <= v + sizeof value;
}

constexpr GBox kNullBox = {{1e30, 1e30, 1e30}, {-1e30, -1e30, -1e30}};
constexpr GBox kInfiniteBox = {{-1e30, -1e30, -1e30}, {1e30, 1e30, 1e30}};
constexpr G4x4 kIdentity4x4 = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
constexpr GTransf kNullTransf = {};

inline bool Contains(const GBox& b, const GPosition& p) {
  return b.m_low.m_x <= p.m_x && p.m_x <= b.m_high.m_x && b.m_low.m_y <= p.m_y && p.m_y <= b.m_high.m_y &&
         b.m_low.m_z <= p.m_z && p.m_z <= b.m_high.m_z;
}

// A unit vector the kernel made from finite numbers: of unit length, or the null unit vector.
inline bool IsUnitOrNull(const GUnitVector& u) {
  if (!AllFinite(u)) return true;  // an overflow, judged elsewhere
  const double q = u.m_x * u.m_x + u.m_y * u.m_y + u.m_z * u.m_z;
  return std::fabs(q - 1) <= 64 * DBL_EPSILON || (u.m_x == 0 && u.m_y == 0 && u.m_z == 0);
}

// The batch box test over count boxes decoded from the input, in heap arrays of exactly count boxes and hits: each
// hit is the single test's answer and the result their number. Without an array nothing is found or written.
template <class Volume, class DecodeBox>
void RequireBatchAgrees(FuzzInput& in, const Volume& volume, DecodeBox decodeBox) {
  const unsigned long count = in.Byte() % 24;
  GBox* boxes = static_cast<GBox*>(std::malloc((count == 0 ? 1 : count) * sizeof(GBox)));
  unsigned char* hits = static_cast<unsigned char*>(std::malloc(count == 0 ? 1 : count));
  for (unsigned long i = 0; i < count; ++i) boxes[i] = decodeBox(in);
  const unsigned long found = HitBoxes(volume, boxes, count, hits);
  unsigned long expected = 0;
  for (unsigned long i = 0; i < count; ++i) {
    const int single = volume && boxes[i];
    Require(hits[i] == single, "a batch box test differs from the single test");
    expected += static_cast<unsigned long>(single);
  }
  Require(found == expected, "a batch box test miscounted");
  Require(HitBoxes(volume, count == 0 ? boxes : nullptr, count, hits) == 0, "a batch without boxes found one");
  std::free(boxes);
  std::free(hits);
}

// A batch mapping of count elements (of an array of exactly count), into a heap array of exactly count elements and
// in place: each element the single mapping's numbers, bit for bit but for which NaN; a count of 0 needs no array.
template <class T, class Single, class Batch>
void RequireBatchMapping(const T* elements, unsigned long count, Single single, Batch batch, const char* differs) {
  T* out = static_cast<T*>(std::malloc((count == 0 ? 1 : count) * sizeof(T)));
  T* inPlace = static_cast<T*>(std::malloc((count == 0 ? 1 : count) * sizeof(T)));
  if (count > 0) std::memcpy(inPlace, elements, count * sizeof(T));
  batch(elements, count, out);
  batch(inPlace, count, inPlace);
  for (unsigned long i = 0; i < count; ++i)
    Require(SameNumbers(out[i], single(elements[i])) && SameNumbers(inPlace[i], out[i]), differs);
  batch(nullptr, 0, nullptr);
  std::free(out);
  std::free(inPlace);
}

// Up to 23 elements decoded from the input, in a heap array of exactly their number, which the caller frees.
template <class T, class Decode>
T* DecodedArray(FuzzInput& in, unsigned long& count, Decode decode) {
  count = in.Byte() % 24;
  T* elements = static_cast<T*>(std::malloc((count == 0 ? 1 : count) * sizeof(T)));
  for (unsigned long i = 0; i < count; ++i) elements[i] = decode(in);
  return elements;
}

// Decoders. Every value is sometimes one of the kernel's own canonical values, so that the paths behind them are
// reached, and otherwise raw numbers.
inline GPosition Position(FuzzInput& in) { return {in.Double(), in.Double(), in.Double()}; }
inline GVector Vector(FuzzInput& in) { return {in.Double(), in.Double(), in.Double()}; }

// Raw fields (a caller may write any three numbers), or normalised.
inline GUnitVector Unit(FuzzInput& in) {
  const bool normalised = in.Byte() & 1;
  const GUnitVector u = {in.Double(), in.Double(), in.Double()};
  return normalised ? BuildUnitVector(u.m_x, u.m_y, u.m_z) : u;
}

inline GMatrix Matrix(FuzzInput& in) {
  if (in.Byte() & 1) {
    const double angle = in.Double();
    return Rotation(angle, Unit(in));
  }
  GMatrix m;
  for (double& e : m.m_matrix) e = in.Double();
  return m;
}

inline GTransf Transf(FuzzInput& in) {
  const uint8_t choice = in.Byte();
  if (choice % 4 == 0) {
    const double angle = in.Double(), scale = in.Double();
    const GUnitVector axis = Unit(in);
    return RotateTransf(angle, axis, Position(in)) * ScaleTransf(scale);
  }
  const GMatrix m = Matrix(in);
  const GVector t = Vector(in);
  const double s = in.Double();
  return {m,
          t,
          s,
          static_cast<unsigned char>(choice >> 2 & 1),
          static_cast<unsigned char>(choice >> 3 & 1),
          static_cast<unsigned char>(choice >> 4 & 1)};
}

// Raw, a similarity, or a similarity with one element replaced (a perspective term, a weight, ...).
inline G4x4 Matrix4(FuzzInput& in) {
  const uint8_t choice = in.Byte();
  G4x4 m;
  if (choice % 3 == 0) {
    for (double& e : m.m_matrix) e = in.Double();
    return m;
  }
  m = Transf(in);
  if (choice % 3 == 2) m.m_matrix[in.Byte() % 16] = in.Double();
  return m;
}

inline GBox Box(FuzzInput& in) {
  switch (in.Byte() % 4) {
    case 0:
      return kNullBox;
    case 1:
      return {Position(in), Position(in)};
    default: {
      const GPosition a = Position(in);
      return BuildBox(a, Position(in));
    }
  }
}

inline GBoreLine BoreLine(FuzzInput& in) {
  const GPosition p = Position(in);
  const GUnitVector d = Unit(in);
  if (in.Byte() & 1) return BuildBoreLine(p, d);
  const double front = in.Double(), back = in.Double(), radius = in.Double();
  return BuildBoreLine(p, d, front, back, radius);
}

}  // namespace fuzz

#endif
