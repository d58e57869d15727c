// The result sink of the table's entries.
// An entry passes its results and the checks it makes of them to a sink that each harness judges in its own way: the
// sweep collects the failures with the arguments that caused them and holds every result to its NaN rule, the fuzz
// target stops at the first failure, and the allocation suite counts the failures without allocating while the calls
// are counted.
#ifndef QUENRIL_TESTS_OPERATIONS_RESULTS_H
#define QUENRIL_TESTS_OPERATIONS_RESULTS_H

#include <cfenv>
#include <cstddef>
#include <cstring>
#include <type_traits>

#include "Quenril.h"
#include "operations/checks.h"

namespace operations {

class Results {
 public:
  Results() = default;
  virtual ~Results() = default;
  Results(const Results&) = delete;
  Results& operator=(const Results&) = delete;

  // A documented fallback or an invariant: what is reported when it does not hold.
  virtual void Expect(bool holds, const char* what) = 0;

  // A result of the calls under test, as raw doubles.
  template <class T>
  void Add(const T& value) {
    static_assert(std::is_trivially_copyable<T>::value && sizeof(T) % sizeof(double) == 0, "records of doubles");
    double doubles[sizeof(T) / sizeof(double)];
    std::memcpy(doubles, &value, sizeof doubles);
    Doubles(doubles, sizeof(T) / sizeof(double));
  }
  // A transformation's thirteen doubles (not its padding), and its flags, which are 0 or 1.
  void Add(const GTransf& t) {
    Add(t.m_matrix);
    Add(t.m_translation);
    Add(t.m_scaling);
    Expect(IsBoolean(t.m_hasRotation) && IsBoolean(t.m_hasReflection) && IsBoolean(t.m_hasShear),
           "a flag is neither 0 nor 1");
  }
  void Add(const GTransf2d& t) {
    Add(t.m_matrix);
    Add(t.m_translation);
    Add(t.m_scaling);
    Expect(IsBoolean(t.m_hasRotation) && IsBoolean(t.m_hasReflection) && IsBoolean(t.m_hasShear),
           "a flag is neither 0 nor 1");
  }
  void Flag(long value) { Expect(IsBoolean(value), "a boolean is neither 0 nor 1"); }
  void Status(long value) { Expect(IsStatus(value), "a status is neither 0 nor 2"); }

  // A unit vector the kernel made: a finite one is of unit length or the null unit vector.
  virtual void Unit(const GUnitVector& u) {
    Add(u);
    Expect(IsUnitOrNull(u), "a unit vector is neither of unit length nor the null unit vector");
  }
  virtual void Unit(const GUnitVector2d& u) {
    Add(u);
    Expect(IsUnitOrNull(u), "a 2D unit vector is neither of unit length nor the null unit vector");
  }

  // Marks the end of the calls under test: what the operation computes afterwards for its checks raises no
  // floating-point flag that the calls are judged by.
  virtual void CallsDone() {}

  // Runs call and returns its result, which finite arguments must not turn into a NaN unless the computation
  // overflowed (an overflow to infinity in a formula fed values near 1e308 is its honest answer; 0 / 0 is a fault),
  // under tolerances that are lengths. An overflow flag raised before the call is kept. (The flag is only cleared and
  // tested, and raised by an overflow of its own: the MinGW-w64 runtime's fesetexceptflag also clears the SSE
  // exception masks, after which an overflow traps.)
  template <class Call>
  auto Honest(bool finiteArguments, Call call) {
    const bool before = std::fetestexcept(FE_OVERFLOW) != 0;
    std::feclearexcept(FE_OVERFLOW);
    const auto result = call();
    const bool overflowed = std::fetestexcept(FE_OVERFLOW) != 0;
    if (before && !overflowed) RaiseOverflow();
    if (finiteArguments && TolerancesAreLengths() && FlagsObservable())
      Expect(!HasNaN(result) || overflowed, "finite arguments gave a NaN without an overflow");
    return result;
  }

 protected:
  virtual void Doubles(const double* values, std::size_t n) = 0;
};

}  // namespace operations

#endif
