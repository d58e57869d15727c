// The bad-input sweep. Each case calls one operation (with its in-place forms) on ordinary arguments, then once
// with each special value in each argument position in turn, then with every argument the same special value. Every
// call must keep to these rules, whatever it is given:
//  - no undefined behaviour and no access outside what it was given (the sanitizer build runs the sweep too);
//  - a boolean is 0 or 1, a status 0 or 2;
//  - finite arguments give no NaN unless the computation overflowed. A NaN made of finite values without an overflow
//    (0 / 0, or 0 * inf and inf - inf after a division by zero) is a fault of the kernel; an overflow to infinity
//    in a formula fed values near 1e308, and the NaN that follows from it, is the formula's honest answer;
//  - the case's own checks of the documented fallbacks.
#ifndef QUENRIL_TESTS_SWEEP_SWEEP_H
#define QUENRIL_TESTS_SWEEP_SWEEP_H

#include <gtest/gtest.h>

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <limits>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "Quenril.h"
#include "support/recording_sink.h"
#include "support/special_values.h"

namespace sweep {

// NaN, both infinities, subnormals, both zeros, the null coordinate and values near overflow, of both signs.
inline const std::vector<double>& SpecialValues() {
  static const std::vector<double> values(special::kValues, special::kValues + special::kCount);
  return values;
}

// The arguments of one call, read in order. Read each operand into a named value before the call: the operands of an
// operator are evaluated in no fixed order.
class Args {
 public:
  explicit Args(const std::vector<double>& values) : values_(values) {}

  double D() { return values_.at(next_++); }
  GPosition Position() { return {D(), D(), D()}; }
  GVector Vector() { return {D(), D(), D()}; }
  // The fields as they are, not normalised: a caller may write any three numbers into a unit vector.
  GUnitVector Unit() { return {D(), D(), D()}; }
  GMatrix Matrix() {
    GMatrix m;
    for (double& e : m.m_matrix) e = D();
    return m;
  }
  G4x4 Matrix4() {
    G4x4 m;
    for (double& e : m.m_matrix) e = D();
    return m;
  }
  // The thirteen doubles; the flags are those of a rotation, which every kernel builder could have set.
  GTransf Transf(unsigned char hasShear = 0) {
    const GMatrix m = Matrix();
    const GVector t = Vector();
    return {m, t, D(), 1, 0, hasShear};
  }
  GBox Box() { return {Position(), Position()}; }
  GBoreLine BoreLine() {
    const GPosition p = Position();
    const GUnitVector d = Unit();
    const double front = D(), back = D(), radius = D();
    return {p, d, front, back, radius};
  }
  GPosition2d Position2d() { return {D(), D()}; }
  GVector2d Vector2d() { return {D(), D()}; }
  GUnitVector2d Unit2d() { return {D(), D()}; }
  GMatrix2d Matrix2d() { return {{D(), D(), D(), D()}}; }
  // The seven doubles; the flags those of a rotation.
  GTransf2d Transf2d(unsigned char hasShear = 0) {
    const GMatrix2d m = Matrix2d();
    const GVector2d t = Vector2d();
    return {m, t, D(), 1, 0, hasShear};
  }
  GBox2d Box2d() { return {Position2d(), Position2d()}; }
  // n positions.
  std::vector<GPosition> Positions(std::size_t n) {
    std::vector<GPosition> positions;
    for (std::size_t i = 0; i < n; ++i) positions.push_back(Position());
    return positions;
  }

  std::size_t Read() const { return next_; }

 private:
  const std::vector<double>& values_;
  std::size_t next_ = 0;
};

// The results of one call, as raw doubles, and the failures of its checks.
class Out {
 public:
  explicit Out(bool finiteArguments) : finiteArguments_(finiteArguments) {}

  // Whether every argument of the call is finite.
  bool FiniteArguments() const { return finiteArguments_; }

  template <class T>
  void Add(const T& value) {
    static_assert(std::is_trivially_copyable<T>::value && sizeof(T) % sizeof(double) == 0, "records of doubles");
    const std::size_t at = doubles_.size();
    doubles_.resize(at + sizeof(T) / (sizeof(double)));
    std::memcpy(doubles_.data() + at, &value, sizeof(T));
  }
  void Add(const GTransf& t) {
    Add(t.m_matrix);
    Add(t.m_translation);
    Add(t.m_scaling);
    Expect(t.m_hasRotation <= 1 && t.m_hasReflection <= 1 && t.m_hasShear <= 1, "a flag is neither 0 nor 1");
  }
  void Add(const GTransf2d& t) {
    Add(t.m_matrix);
    Add(t.m_translation);
    Add(t.m_scaling);
    Expect(t.m_hasRotation <= 1 && t.m_hasReflection <= 1 && t.m_hasShear <= 1, "a flag is neither 0 nor 1");
  }
  void Flag(int value) { Expect(value == 0 || value == 1, "a boolean is neither 0 nor 1"); }
  void Status(long value) { Expect(value == 0 || value == 2, "a status is neither 0 nor 2"); }
  // A unit vector the kernel made: of unit length, or the null unit vector with its message. Finite arguments that
  // give a finite result must give one of the two; NaNs and infinities are judged by the NaN rule. Judged after the
  // call (Finish), so that the test's own arithmetic raises no flag that the call is judged by.
  void Unit(const GUnitVector& u) {
    Add(u);
    units_.push_back(u);
  }
  void Unit(const GUnitVector2d& u) {
    Add(u);
    units2d_.push_back(u);
  }

  // Marks the end of the calls under test: whatever the case computes afterwards for its checks raises no flag that
  // the call is judged by. Without it the whole case counts.
  void CallsDone() {
    if (!callsDone_) overflowed_ = std::fetestexcept(FE_OVERFLOW) != 0;
    callsDone_ = true;
  }
  // Whether the calls under test overflowed.
  bool Overflowed() {
    CallsDone();
    return overflowed_;
  }

  // A documented fallback or invariant.
  void Expect(bool holds, const std::string& what) {
    if (!holds) failures_.push_back(what);
  }

  // The checks that need arithmetic of their own.
  void Finish() {
    if (!finiteArguments_) return;
    for (const GUnitVector& u : units_) {
      if (!std::isfinite(u.m_x) || !std::isfinite(u.m_y) || !std::isfinite(u.m_z)) continue;
      const double q = u.m_x * u.m_x + u.m_y * u.m_y + u.m_z * u.m_z;
      if (std::fabs(q - 1) <= kUnitSlack) continue;
      const bool reportedNull =
          u.m_x == 0 && u.m_y == 0 && u.m_z == 0 && Reported("GUnitVector: tried to create a NULL unit vector");
      Expect(reportedNull, "a unit vector is neither of unit length nor the reported null unit vector");
    }
    for (const GUnitVector2d& u : units2d_) {
      if (!std::isfinite(u.m_x) || !std::isfinite(u.m_y)) continue;
      const double q = u.m_x * u.m_x + u.m_y * u.m_y;
      if (std::fabs(q - 1) <= kUnitSlack) continue;
      const bool reportedNull =
          u.m_x == 0 && u.m_y == 0 && Reported("GUnitVector2d: tried to create a NULL unit vector");
      Expect(reportedNull, "a 2D unit vector is neither of unit length nor the reported null unit vector");
    }
  }

  bool HasNaN() const {
    for (double d : doubles_)
      if (std::isnan(d)) return true;
    return false;
  }
  const std::vector<std::string>& Failures() const { return failures_; }

 private:
  // The normalisation's window is 50 DBL_EPSILON wide; its products by the reciprocal length add a few more.
  static constexpr double kUnitSlack = 64 * DBL_EPSILON;

  static bool Reported(const char* message) {
    for (const std::string& m : sink::Messages())
      if (m == message) return true;
    return false;
  }

  bool finiteArguments_;
  bool callsDone_ = false;
  bool overflowed_ = false;
  std::vector<double> doubles_;
  std::vector<GUnitVector> units_;
  std::vector<GUnitVector2d> units2d_;
  std::vector<std::string> failures_;
};

struct Case {
  std::string name;
  std::vector<double> base;  // ordinary arguments, which the sweep replaces one at a time
  std::function<void(Args&, Out&)> run;
  // Degenerate arguments swept in the same way (a null box, a null direction, ...), each as long as base.
  std::vector<std::vector<double>> degenerate = {};
};

// The arguments of a case, flattened: numbers, records of doubles and transformations (their thirteen doubles).
inline void Append(std::vector<double>& out, double d) { out.push_back(d); }
inline void Append(std::vector<double>& out, const std::vector<double>& values) {
  out.insert(out.end(), values.begin(), values.end());
}
inline void Append(std::vector<double>& out, const GTransf& t) {
  out.insert(out.end(), t.m_matrix.m_matrix, t.m_matrix.m_matrix + 9);
  out.insert(out.end(), {t.m_translation.m_x, t.m_translation.m_y, t.m_translation.m_z, t.m_scaling});
}
inline void Append(std::vector<double>& out, const GTransf2d& t) {
  out.insert(out.end(), t.m_matrix.m_matrix, t.m_matrix.m_matrix + 4);
  out.insert(out.end(), {t.m_translation.m_x, t.m_translation.m_y, t.m_scaling});
}
inline void Append(std::vector<double>& out, const std::vector<GPosition>& positions) {
  for (const GPosition& p : positions) out.insert(out.end(), {p.m_x, p.m_y, p.m_z});
}
template <class T, class = std::enable_if_t<std::is_class<T>::value>>
void Append(std::vector<double>& out, const T& record) {
  static_assert(std::is_trivially_copyable<T>::value && sizeof(T) % sizeof(double) == 0, "records of doubles");
  const std::size_t at = out.size();
  out.resize(at + sizeof(T) / sizeof(double));
  std::memcpy(out.data() + at, &record, sizeof(T));
}

template <class... T>
std::vector<double> Flat(const T&... values) {
  std::vector<double> out;
  (Append(out, values), ...);
  return out;
}

namespace detail {

inline bool AllFinite(const std::vector<double>& args) {
  for (double d : args)
    if (!std::isfinite(d)) return false;
  return true;
}

inline std::string Describe(const std::vector<double>& args) {
  std::ostringstream text;
  text.precision(17);
  text << "(";
  for (std::size_t i = 0; i < args.size(); ++i) text << (i ? ", " : "") << args[i];
  text << ")";
  return text.str();
}

}  // namespace detail

// Whether the floating-point status flags can be read here. Valgrind, for one, does not keep them; there the NaN
// rule cannot tell an overflow from a fault and is not judged (the sanitizer and release builds judge it).
inline bool FlagsObservable() {
  static const bool observable = [] {
    std::feclearexcept(FE_ALL_EXCEPT);
    volatile double big = 1e308;
    volatile double product = big * 10;
    (void)product;
    const bool raised = std::fetestexcept(FE_OVERFLOW) != 0;
    if (!raised) std::fprintf(stderr, "sweep: no floating-point flags here; the NaN rule is not judged\n");
    return raised;
  }();
  return observable;
}

// Runs one call and returns its failures, each with the arguments that caused it.
inline std::vector<std::string> Call(const Case& c, const std::vector<double>& args, const std::string& where) {
  sink::Clear();
  Args in(args);
  Out out(detail::AllFinite(args));
  std::feclearexcept(FE_ALL_EXCEPT);
  c.run(in, out);
  const bool overflowed = out.Overflowed();
  out.Finish();
  std::vector<std::string> failures;
  const std::string context = c.name + ", " + where + " " + detail::Describe(args) + ": ";
  if (in.Read() != args.size())
    failures.push_back(context + "the case read " + std::to_string(in.Read()) + " of its arguments");
  if (out.FiniteArguments() && out.HasNaN() && !overflowed && FlagsObservable())
    failures.push_back(context + "finite arguments gave a NaN without an overflow");
  for (const std::string& f : out.Failures()) failures.push_back(context + f);
  return failures;
}

// The whole sweep of one case; reports the first failures and their number.
inline void Sweep(const Case& c) {
  std::vector<std::string> failures;
  const auto collect = [&failures](std::vector<std::string> more) {
    failures.insert(failures.end(), more.begin(), more.end());
  };
  std::vector<std::vector<double>> bases = {c.base};
  bases.insert(bases.end(), c.degenerate.begin(), c.degenerate.end());
  for (std::size_t b = 0; b < bases.size(); ++b) {
    const std::vector<double>& base = bases[b];
    const std::string from = b == 0 ? "" : " of degenerate arguments " + std::to_string(b);
    if (base.size() != c.base.size()) failures.push_back(c.name + ": degenerate arguments of another length");
    collect(Call(c, base, "the arguments" + from));
    for (std::size_t i = 0; i < base.size(); ++i)
      for (double v : SpecialValues()) {
        std::vector<double> args = base;
        args[i] = v;
        collect(Call(c, args, "argument " + std::to_string(i) + from));
      }
  }
  for (double v : SpecialValues()) collect(Call(c, std::vector<double>(c.base.size(), v), "every argument"));
  if (failures.empty()) return;
  std::ostringstream report;
  const std::size_t shown = failures.size() < 12 ? failures.size() : 12;
  for (std::size_t i = 0; i < shown; ++i) report << "  " << failures[i] << "\n";
  ADD_FAILURE() << failures.size() << " failures:\n" << report.str();
}

// The cases of several groups, one after the other.
inline std::vector<Case> Joined(std::initializer_list<std::vector<Case> (*)()> groups) {
  std::vector<Case> cases;
  for (auto group : groups) {
    std::vector<Case> more = group();
    cases.insert(cases.end(), more.begin(), more.end());
  }
  return cases;
}

inline void Sweep(const std::vector<Case>& cases) {
  for (const Case& c : cases) Sweep(c);
}

// Ordinary arguments: values without symmetry, so that a substituted special value shows in every result it reaches.
namespace ordinary {

constexpr GPosition kPoint = {1.5, -2, 3};
constexpr GPosition kOtherPoint = {-0.5, 4, 2.25};
constexpr GVector kVector = {0.25, -1, 2};
inline GUnitVector Direction() { return BuildUnitVector(2, -3, 6); }       // (2, -3, 6) / 7
inline GUnitVector OtherDirection() { return BuildUnitVector(-1, 4, 8); }  // (-1, 4, 8) / 9
inline GMatrix Matrix() { return Rotation(0.7, BuildUnitVector(1, 2, 2)); }
// A rotation about an axis through a point, then a scaling.
inline GTransf Transf() { return RotateTransf(0.7, BuildUnitVector(1, 2, 2), kPoint) * ScaleTransf(1.5); }
// The same as a homogeneous matrix: it decomposes into Transf().
inline G4x4 Similarity4x4() {
  G4x4 m;
  m = Transf();
  return m;
}
// With projective terms, so that every element counts in a mapping.
inline G4x4 Perspective4x4() {
  G4x4 m = Similarity4x4();
  m.m_matrix[3] = 0.125;
  m.m_matrix[7] = -0.0625;
  m.m_matrix[11] = 0.03125;
  return m;
}
constexpr GBox kBox = {{-1, -2, -3}, {4, 5, 6}};
constexpr GBox kOtherBox = {{0.5, 1, -4}, {7, 2.5, 1}};
inline GBoreLine BoreLine() { return BuildBoreLine(kPoint, Direction(), 5, -3, 0.25); }

}  // namespace ordinary

// The batch box test over boxes gives the single test's answer for each, and their number; no array of boxes or of
// hits with a count is refused and writes nothing.
template <class Volume>
void ExpectBatchAgrees(Out& o, const Volume& volume, const std::vector<GBox>& boxes) {
  std::vector<unsigned char> hits(boxes.size(), 7);
  const unsigned long found = HitBoxes(volume, boxes.data(), boxes.size(), hits.data());
  unsigned long expected = 0;
  bool agrees = true;
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const int single = volume && boxes[i];
    expected += single;
    agrees = agrees && hits[i] == single;
  }
  o.Expect(agrees && found == expected, "the batch box test differs from the single test");
  o.Expect(HitBoxes(volume, nullptr, boxes.size(), hits.data()) == 0 &&
               HitBoxes(volume, boxes.data(), boxes.size(), nullptr) == 0,
           "a batch without an array found a box");
}

// Two boxes have the same six coordinates, bit for bit.
inline bool SameBits(const GBox& a, const GBox& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace sweep

#endif
