// The check of the kernel's own sin, cos and atan2 against MPFR: fixed-seed random arguments over every range, the
// hard cases and the constant tables, every result compared bit for bit with MPFR's correctly rounded one, and each
// fast path's error measured against its proven bound.
//   quenril_mpfr_check [--count N] [--long] [--threads T]
// --count N arguments per function and range (default 100000); --long takes 10^7.
#include <mpfr.h>

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

#include "math/elementary.h"
#include "math/evaluation_paths.h"
#include "math/hard_cases.h"
#include "math/rounding_decision.h"
#include "math/tables.h"

namespace {

enum Function { kSin, kCos, kAtan2 };
const char* const kNames[] = {"sin", "cos", "atan2"};

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b)); }

// MPFR with the exponent range of doubles, so that a subnormal result is rounded as a double rounds it.
struct DoubleRange {
  DoubleRange() {
    mpfr_set_emin(-1073);
    mpfr_set_emax(1024);
  }
};

double Reference(Function f, double y, double x) {
  static thread_local DoubleRange range;
  mpfr_t a, b, r;
  mpfr_inits2(53, a, b, r, static_cast<mpfr_ptr>(nullptr));
  mpfr_set_d(a, y, MPFR_RNDN);
  mpfr_set_d(b, x, MPFR_RNDN);
  int t = f == kSin   ? mpfr_sin(r, a, MPFR_RNDN)
          : f == kCos ? mpfr_cos(r, a, MPFR_RNDN)
                      : mpfr_atan2(r, a, b, MPFR_RNDN);
  t = mpfr_subnormalize(r, t, MPFR_RNDN);
  const double result = mpfr_get_d(r, MPFR_RNDN);
  mpfr_clears(a, b, r, static_cast<mpfr_ptr>(nullptr));
  return result;
}

// log2 of |v - exact| / |v.hi|, from 300 bits of the exact value; -1000 when exact.
double Log2RelativeError(Function f, double y, double x, const quenril::DoubleDouble& v) {
  mpfr_t a, b, r, w;
  mpfr_inits2(300, a, b, r, w, static_cast<mpfr_ptr>(nullptr));
  mpfr_set_d(a, y, MPFR_RNDN);
  mpfr_set_d(b, x, MPFR_RNDN);
  if (f == kSin)
    mpfr_sin(r, a, MPFR_RNDN);
  else if (f == kCos)
    mpfr_cos(r, a, MPFR_RNDN);
  else
    mpfr_atan2(r, a, b, MPFR_RNDN);
  mpfr_set_d(w, v.hi, MPFR_RNDN);
  mpfr_add_d(w, w, v.lo, MPFR_RNDN);
  mpfr_sub(w, w, r, MPFR_RNDN);
  mpfr_div_d(w, w, v.hi, MPFR_RNDN);
  const double e = mpfr_zero_p(w) ? -1000.0 : std::log2(std::fabs(mpfr_get_d(w, MPFR_RNDN)));
  mpfr_clears(a, b, r, w, static_cast<mpfr_ptr>(nullptr));
  return e;
}

// A small, fast generator; each range and thread has its own fixed seed.
struct Generator {
  uint64_t state;
  uint64_t Next() {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  }
  double Unit() { return static_cast<double>(Next() >> 11) * 0x1p-53; }  // [0, 1)
  double Sign() { return (Next() & 1) != 0 ? -1.0 : 1.0; }
  // A random significand under an exponent in [low, high], random sign.
  double LogUniform(int low, int high) {
    const int e = low + static_cast<int>(Next() % static_cast<uint64_t>(high - low + 1));
    return std::ldexp(1.0 + Unit(), e) * Sign();
  }
  double Bits() {
    const uint64_t b = Next();
    double d;
    std::memcpy(&d, &b, sizeof d);
    return d;
  }
};

struct Range {
  Function function;
  const char* name;
  // Draws one argument pair (x is unused for sin and cos).
  void (*draw)(Generator&, double* y, double* x);
};

const Range kRanges[] = {
    {kSin, "subnormal", [](Generator& g, double* y, double*) { *y = g.Sign() * 0x1p-1074 * (g.Next() >> 12); }},
    {kSin, "tiny, 2^-1022 to 2^-26", [](Generator& g, double* y, double*) { *y = g.LogUniform(-1022, -27); }},
    {kSin, "[-pi, pi]", [](Generator& g, double* y, double*) { *y = (2 * g.Unit() - 1) * M_PI; }},
    {kSin, "[-1e6, 1e6]", [](Generator& g, double* y, double*) { *y = (2 * g.Unit() - 1) * 1e6; }},
    {kSin, "1e6 to 1e22", [](Generator& g, double* y, double*) { *y = g.LogUniform(19, 73); }},
    {kSin, "1e22 to the largest double", [](Generator& g, double* y, double*) { *y = g.LogUniform(73, 1023); }},
    {kSin, "any bits", [](Generator& g, double* y, double*) { *y = g.Bits(); }},
    {kAtan2, "y, x in [-1, 1]",
     [](Generator& g, double* y, double* x) {
       *y = 2 * g.Unit() - 1;
       *x = 2 * g.Unit() - 1;
     }},
    {kAtan2, "every ratio and quadrant",
     [](Generator& g, double* y, double* x) {
       *y = g.LogUniform(-1074, 1023);
       *x = g.LogUniform(-1074, 1023);
     }},
    {kAtan2, "ratios near 1 and the axes",
     [](Generator& g, double* y, double* x) {
       *x = g.LogUniform(-30, 30);
       const double r = g.LogUniform(-60, 0);
       *y = (g.Next() & 1) != 0 ? *x * (1 + r) : *x * r;
     }},
    {kAtan2, "tiny ratios, x > 0",
     [](Generator& g, double* y, double* x) {
       *x = std::fabs(g.LogUniform(-1000, 1023));
       *y = *x * g.LogUniform(-1100, -50);  // subnormal and zero quotients included
     }},
    {kAtan2, "subnormal y and x",
     [](Generator& g, double* y, double* x) {
       *y = g.Sign() * 0x1p-1074 * (g.Next() >> 12);
       *x = g.Sign() * 0x1p-1074 * (g.Next() >> 12);
     }},
    {kAtan2, "any bits",
     [](Generator& g, double* y, double* x) {
       *y = g.Bits();
       *x = g.Bits();
     }},
};

struct Tally {
  long arguments = 0, off = 0, undecided = 0;
  double largestFastError = -1000.0;
  void Add(const Tally& t) {
    arguments += t.arguments;
    off += t.off;
    undecided += t.undecided;
    largestFastError = std::max(largestFastError, t.largestFastError);
  }
};

void Report(const char* function, const char* range, const Tally& t, double bound) {
  std::printf(
      "%-6s %-28s %10ld arguments %4ld off  fast path undecided %8ld  largest fast-path error 2^%.1f "
      "(bound 2^%.0f)\n",
      function, range, t.arguments, t.off, t.undecided, t.largestFastError, std::log2(bound));
}

// One argument: the result (and SinCos's for sin and cos) against MPFR's; every 16th, the fast path's error against its
// bound.
void CheckOne(Function f, double y, double x, bool measure, Tally* t) {
  ++t->arguments;
  const double result = f == kSin ? quenril::Sin(y) : f == kCos ? quenril::Cos(y) : quenril::Atan2(y, x);
  // SinCos has a common path of its own, inline in its callers: its result is held to the same reference.
  double together = result;
  if (f != kAtan2) {
    double sine, cosine;
    quenril::SinCos(y, &sine, &cosine);
    together = f == kSin ? sine : cosine;
  }
  const double expected = Reference(f, y, x);
  if (!SameBits(result, expected) || !SameBits(together, expected)) {
    if (++t->off <= 10)
      std::printf("OFF %s(%a, %a): %a, from SinCos %a, MPFR %a\n", kNames[f], y, x, result, together, expected);
  }
  quenril::DoubleDouble v;
  double rounded;
  const double bound = f == kAtan2 ? quenril::kAtan2FastRelativeError : quenril::kSinCosFastRelativeError;
  bool fast = false;
  if (f != kAtan2) {
    const double ax = std::fabs(y);
    fast = ax >= 0x1p-27 && ax <= std::numeric_limits<double>::max() && quenril::SinCosFast(ax, f == kCos, &v);
    if (fast && y < 0 && f == kSin) v = {-v.hi, -v.lo};
  } else {
    const double ay = std::fabs(y), ax = std::fabs(x);
    fast = std::isfinite(ay) && std::isfinite(ax) && ay > 0 && ax > 0 && !(x > 0 && ay / ax < 0x1p-56);
    if (fast) {
      v = quenril::Atan2Fast(ay, x);
      if (y < 0) v = {-v.hi, -v.lo};
    }
  }
  if (!fast) return;
  if (!quenril::RoundsUnambiguously(v, bound, &rounded)) ++t->undecided;
  if (measure) t->largestFastError = std::max(t->largestFastError, Log2RelativeError(f, y, x, v));
}

// Every table entry is the double-double nearest its exact value (hi the double nearest, lo the double nearest the
// rest), and the bit tables are the exact leading bits.
long CheckTables() {
  long wrong = 0;
  mpfr_t a, v, rest;
  mpfr_inits2(3000, a, v, rest, static_cast<mpfr_ptr>(nullptr));
  auto nearestPair = [&](const quenril::DoubleDouble& d) {
    const double hi = mpfr_get_d(v, MPFR_RNDN);
    mpfr_sub_d(rest, v, hi, MPFR_RNDN);
    return SameBits(d.hi, hi) && SameBits(d.lo, mpfr_get_d(rest, MPFR_RNDN));
  };
  // The sine table: the head nearest at 26 bits, the tail the double nearest the rest.
  for (int j = 0; j < quenril::kStepsPerTurn; ++j) {
    mpfr_const_pi(a, MPFR_RNDN);
    mpfr_mul_ui(a, a, static_cast<unsigned long>(j), MPFR_RNDN);
    mpfr_div_ui(a, a, quenril::kStepsPerTurn / 2, MPFR_RNDN);
    mpfr_sin(v, a, MPFR_RNDN);
    if (j % (quenril::kStepsPerTurn / 2) == 0) mpfr_set_zero(v, 1);  // sin(0) and sin(pi), 0 exactly
    mpfr_t head;
    mpfr_init2(head, 26);
    mpfr_set(head, v, MPFR_RNDN);
    const double h = mpfr_get_d(head, MPFR_RNDN);
    mpfr_clear(head);
    mpfr_sub_d(rest, v, h, MPFR_RNDN);
    wrong += !(SameBits(quenril::kSineTable[j].head, h) &&
               SameBits(quenril::kSineTable[j].tail, mpfr_get_d(rest, MPFR_RNDN)));
  }
  for (int i = 0; i < quenril::kAtanEntries; ++i) {
    mpfr_set_ui(a, static_cast<unsigned long>(i), MPFR_RNDN);
    mpfr_div_ui(a, a, 128, MPFR_RNDN);
    mpfr_atan(v, a, MPFR_RNDN);
    wrong += !nearestPair(quenril::kAtanTable[i]);
  }
  mpfr_const_pi(v, MPFR_RNDN);
  mpfr_div_2ui(v, v, 1, MPFR_RNDN);
  wrong += !nearestPair(quenril::kHalfPiDD);
  // The limbs: multiply by 2^64 and take the integer part, limb after limb.
  auto checkLimbs = [&](const uint64_t* limbs, int count) {
    for (int i = 0; i < count; ++i) {
      mpfr_mul_2ui(v, v, 64, MPFR_RNDN);
      mpfr_floor(rest, v);
      const uint64_t high = mpfr_get_ui(rest, MPFR_RNDN);  // unsigned long has 64 bits on Linux
      wrong += high != limbs[i];
      mpfr_sub(v, v, rest, MPFR_RNDN);
    }
  };
  mpfr_const_pi(v, MPFR_RNDN);
  mpfr_ui_div(v, 2, v, MPFR_RNDN);
  checkLimbs(quenril::kTwoOverPiBits, quenril::kTwoOverPiLimbs);
  mpfr_const_pi(v, MPFR_RNDN);
  mpfr_div_2ui(v, v, 1, MPFR_RNDN);
  mpfr_sub_ui(v, v, 1, MPFR_RNDN);
  checkLimbs(quenril::kHalfPiFraction, quenril::kHalfPiFractionLimbs);
  mpfr_clears(a, v, rest, static_cast<mpfr_ptr>(nullptr));
  return wrong;
}

}  // namespace

int main(int argc, char** argv) {
  long count = 100000;
  unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--long") == 0) {
      count = 10000000;
    } else if (std::strcmp(argv[i], "--count") == 0 && i + 1 < argc) {
      count = std::atol(argv[++i]);
    } else if (std::strcmp(argv[i], "--threads") == 0 && i + 1 < argc) {
      threads = static_cast<unsigned>(std::max(1L, std::atol(argv[++i])));
    } else {
      std::fprintf(stderr, "usage: %s [--count N] [--long] [--threads T]\n", argv[0]);
      return 2;
    }
  }
  long failures = 0;
  const long wrongTables = CheckTables();
  std::printf("tables: %ld entries off\n", wrongTables);
  failures += wrongTables;

  Tally hardTally;
  for (const hard::Case& c : hard::kCases) {
    const Function f = static_cast<Function>(c.function);
    if (!SameBits(Reference(f, c.y, c.x), c.expected)) {
      std::printf("hard case %s(%a, %a): the table's %a is not MPFR's\n", kNames[f], c.y, c.x, c.expected);
      ++failures;
    }
    CheckOne(f, c.y, c.x, true, &hardTally);
  }
  Report("all", "hard cases", hardTally, quenril::kSinCosFastRelativeError);
  failures += hardTally.off;

  long total = hardTally.arguments;
  for (const Range& range : kRanges) {
    // sin's ranges serve cos as well.
    const Function functions[2] = {range.function, kCos};
    for (int which = 0; which < (range.function == kSin ? 2 : 1); ++which) {
      const Function f = functions[which];
      std::vector<Tally> tallies(threads);
      std::vector<std::thread> workers;
      for (unsigned t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
          Generator g{0x9E3779B97F4A7C15u * (t + 1) + static_cast<uint64_t>(&range - kRanges) * 0x2545F4914F6CDD1Du};
          const long mine = count / threads + (t < count % threads ? 1 : 0);
          for (long i = 0; i < mine; ++i) {
            double y = 0, x = 0;
            range.draw(g, &y, &x);
            CheckOne(f, y, x, i % 16 == 0, &tallies[t]);
          }
          mpfr_free_cache2(MPFR_FREE_LOCAL_CACHE);  // MPFR's constants of this thread, which it would leave behind
        });
      }
      for (std::thread& w : workers) w.join();
      Tally sum;
      for (const Tally& t : tallies) sum.Add(t);
      Report(kNames[f], range.name, sum,
             f == kAtan2 ? quenril::kAtan2FastRelativeError : quenril::kSinCosFastRelativeError);
      failures += sum.off;
      total += sum.arguments;
      if (sum.largestFastError >
          std::log2(f == kAtan2 ? quenril::kAtan2FastRelativeError : quenril::kSinCosFastRelativeError)) {
        std::printf("the fast path of %s exceeded its bound\n", kNames[f]);
        ++failures;
      }
    }
  }
  std::printf("%ld arguments, %ld results off\n", total, failures);
  mpfr_free_cache();
  return failures == 0 ? 0 : 1;
}
