// The kernel's own sin, cos and atan2 beside glibc's, on random arguments in [-pi, pi] and in [-1e6, 1e6], and the
// rotation builders from angles for the record (bench/compare-builds sets them beside an older build's).
#include <cmath>
#include <random>
#include <vector>

#include "declarations.h"
#include "math/elementary.h"

namespace bench {
namespace {

// Times quenril's Sin, Cos, SinCos and Atan2 against libm on shared random arguments, and the
// rotation builders on their own. The constants below exist for their initializers, which register
// the benchmarks before main runs them. The Declare helpers take pointers to members of Arguments
// rather than arrays, so that the numbers are drawn only when a benchmark first asks TheArguments
// for them, and both sides of a pair read the same elements.
struct Arguments {
  std::vector<double> small, large, y, x, yLarge, xLarge;
};

const Arguments& TheArguments() {
  static const Arguments arguments = [] {
    // The fixed seed repeats the sequence on each run, so that two builds are timed on the same
    // arguments. The arrays share this one engine: adding or reordering a draw changes the values
    // that follow.
    std::mt19937_64 random(25);
    std::uniform_real_distribution<double> small(-M_PI, M_PI), large(-1e6, 1e6);
    Arguments a;
    for (std::size_t i = 0; i < kSamples; ++i) {
      a.small.push_back(small(random));
      a.large.push_back(large(random));
      // Drawn independently and with both signs, so that atan2 meets all four quadrants.
      a.y.push_back(small(random));
      a.x.push_back(small(random));
      a.yLarge.push_back(large(random));
      a.xLarge.push_back(large(random));
    }
    return a;
  }();
  return arguments;
}

// One pair of a kernel function and glibc's over one argument array; glibc's is a call into libm, the kernel's a
// direct call into its own objects.
template <class Kernel, class Glibc>
bool DeclareUnary(const char* name, double target, const std::vector<double> Arguments::*arguments, Kernel kernel,
                  Glibc glibc) {
  // The lambdas run from main, long after this call has returned, so they capture by value;
  // references to the parameters would dangle.
  return DeclarePair(
      name, target,
      [=](benchmark::State& state, const Samples&) {
        // Looked up before the loop, which keeps the first call's drawing of the numbers out of
        // the timing.
        const std::vector<double>& v = TheArguments().*arguments;
        Cycle(state, [&](std::size_t i) { return kernel(v[i]); });
      },
      [=](benchmark::State& state, const Samples&) {
        const std::vector<double>& v = TheArguments().*arguments;
        Cycle(state, [&](std::size_t i) { return glibc(v[i]); });
      });
}

double KernelSin(double x) { return quenril::Sin(x); }
double KernelCos(double x) { return quenril::Cos(x); }
// std::sin is overloaded, so its bare name could not be deduced as a template argument; a plain
// function of double can.
double GlibcSin(double x) { return std::sin(x); }
double GlibcCos(double x) { return std::cos(x); }

// With a target of 1.5, a glibc time of 10 ns allows the kernel 15 ns.
[[maybe_unused]] const bool kSinSmall = DeclareUnary("sin, [-pi, pi]", 1.5, &Arguments::small, KernelSin, GlibcSin);
[[maybe_unused]] const bool kCosSmall = DeclareUnary("cos, [-pi, pi]", 1.5, &Arguments::small, KernelCos, GlibcCos);
[[maybe_unused]] const bool kSinLarge = DeclareUnary("sin, [-1e6, 1e6]", 2.0, &Arguments::large, KernelSin, GlibcSin);
[[maybe_unused]] const bool kCosLarge = DeclareUnary("cos, [-1e6, 1e6]", 2.0, &Arguments::large, KernelCos, GlibcCos);

// Both from one call, for the record: the rotation builders take them so (glibc's sincos is a GNU extension).
struct Both {
  double sine, cosine;
};

// The struct returns both values, so that neither computation can be dropped as unused. The target
// 0.0 sets no limit.
[[maybe_unused]] const bool kSinCosSmall = DeclareUnary(
    "sin and cos together, [-pi, pi]", 0.0, &Arguments::small,
    [](double x) {
      Both b;
      quenril::SinCos(x, &b.sine, &b.cosine);
      return b;
    },
    [](double x) {
      Both b;
      sincos(x, &b.sine, &b.cosine);
      return b;
    });

template <class F>
bool DeclareAtan2(const char* name, double target, const std::vector<double> Arguments::*y,
                  const std::vector<double> Arguments::*x, F glibc) {
  return DeclarePair(
      name, target,
      [=](benchmark::State& state, const Samples&) {
        const Arguments& a = TheArguments();
        // The parentheses are needed, since [] binds tighter than the member pointer operator.
        Cycle(state, [&](std::size_t i) { return quenril::Atan2((a.*y)[i], (a.*x)[i]); });
      },
      [=](benchmark::State& state, const Samples&) {
        const Arguments& a = TheArguments();
        Cycle(state, [&](std::size_t i) { return glibc((a.*y)[i], (a.*x)[i]); });
      });
}

double GlibcAtan2(double y, double x) { return std::atan2(y, x); }

[[maybe_unused]] const bool kAtan2Small =
    DeclareAtan2("atan2, y and x in [-pi, pi]", 1.5, &Arguments::y, &Arguments::x, GlibcAtan2);
[[maybe_unused]] const bool kAtan2Large =
    DeclareAtan2("atan2, y and x in [-1e6, 1e6]", 2.0, &Arguments::yLarge, &Arguments::xLarge, GlibcAtan2);

// The rotation builders from angles in [-pi, pi], through the shared library.
template <class Op>
bool DeclareBuilder(const char* name, Op op) {
  // One signature serves all the builders, each ignoring what it does not take. The same index
  // reads angles, units and positions, so these need equal lengths.
  return DeclareCost(name, [op](benchmark::State& state, const Samples& s) {
    const std::vector<double>& angles = TheArguments().small;
    Cycle(state, [&](std::size_t i) { return op(angles[i], s.units[i], s.positions[i]); });
  });
}

[[maybe_unused]] const bool kRotation = DeclareBuilder(
    "Rotation(angle, axis)", [](double a, const GUnitVector& u, const GPosition&) { return Rotation(a, u); });
[[maybe_unused]] const bool kRotation2d =
    DeclareBuilder("Rotation2d(angle)", [](double a, const GUnitVector&, const GPosition&) { return Rotation2d(a); });
[[maybe_unused]] const bool kRotateTransf = DeclareBuilder(
    "RotateTransf(angle, axis)", [](double a, const GUnitVector& u, const GPosition&) { return RotateTransf(a, u); });
[[maybe_unused]] const bool kRotateTransfP =
    DeclareBuilder("RotateTransf(angle, axis, p)",
                   [](double a, const GUnitVector& u, const GPosition& p) { return RotateTransf(a, u, p); });
[[maybe_unused]] const bool kRotateTransf2d =
    DeclareBuilder("RotateTransf2d(angle, p)", [](double a, const GUnitVector&, const GPosition& p) {
      return RotateTransf2d(a, GPosition2d{p.m_x, p.m_y});
    });
[[maybe_unused]] const bool kRotate4x4 =
    DeclareBuilder("Rotate4x4(angle, axis, p)", [](double a, const GUnitVector& u, const GPosition& p) {
      // The result comes back through a parameter, so it is returned by value to give Cycle
      // something to keep alive.
      G4x4 g;
      long status;
      Rotate4x4(a, u, p, g, &status);
      return g;
    });

}  // namespace
}  // namespace bench
