// What the entries of several families share.
// The makers of the entries of a value mapped by a 4x4 homogeneous matrix and of a value clipped by a plane, and the
// check of a transformation built from flags given as ints.
#ifndef QUENRIL_TESTS_OPERATIONS_ENTRY_MAKERS_H
#define QUENRIL_TESTS_OPERATIONS_ENTRY_MAKERS_H

#include <utility>
#include <vector>

#include "Quenril.h"
#include "operations/checks.h"
#include "operations/table.h"

namespace operations {

// A result kept for the sink: a unit vector as the unit vector it must be.
inline void Keep(Results& o, const GUnitVector& u) { o.Unit(u); }
template <class T>
void Keep(Results& o, const T& value) {
  o.Add(value);
}

// A transformation built from flags given as ints (those of a rotation, or any the fuzz target gives): its numbers,
// and the low 8 bits of each flag stored.
template <class Build>
void ExpectFlagsStored(Arguments& a, Results& o, Build build) {
  const int rotation = a.Int(1), reflection = a.Int(0), shear = a.Int(0);
  const auto built = build(rotation, reflection, shear);
  o.Add(built.m_matrix);
  o.Add(built.m_translation);
  o.Add(built.m_scaling);
  o.Expect(StoresLowBits(built, rotation, reflection, shear), "a flag is not the low 8 bits of its argument");
}

// x * m and m * x, finite arguments giving no NaN without an overflow, and x *= m, which is m * x (in place the
// matrix is on the left).
template <class T>
Operation MappingBy4x4(const char* name, std::vector<double> ordinary) {
  return {name, std::move(ordinary), [](Arguments& a, Results& o) {
            T x = a.Read<T>();
            const G4x4 m = a.Matrix4();
            const bool finite = Finite(x, m);
            Keep(o, o.Honest(finite, [&] { return x * m; }));
            const T left = o.Honest(finite, [&] { return m * x; });
            Keep(o, left);
            Keep(o, x *= m);
            o.Expect(SameNumbers(x, left), "x *= G4x4 is not G4x4 * x");
          }};
}

// x.ClipWPlane(a, b, c, d) answers 1 where something of x is kept, and 0 where it leaves what Fallback::Holds
// accepts; Fallback::kWhat tells what it did leave where it does not.
template <class T, class Fallback>
Operation ClipWPlane(const char* name, std::vector<double> ordinary, std::vector<std::vector<double>> degenerate) {
  return {name, std::move(ordinary),
          [](Arguments& a, Results& o) {
            const T x = a.Read<T>();
            const double pa = a.D(), pb = a.D(), pc = a.D(), pd = a.D();
            T clipped = x;
            const int kept = clipped.ClipWPlane(pa, pb, pc, pd);
            o.Flag(kept);
            o.Add(clipped);
            if (kept == 0) o.Expect(Fallback::Holds(x, clipped), Fallback::kWhat);
          },
          std::move(degenerate)};
}

}  // namespace operations

#endif
