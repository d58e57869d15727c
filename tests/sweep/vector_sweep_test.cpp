// The bad-input sweep of positions, vectors and unit vectors.
#include <cmath>

#include "support/canonical_values.h"
#include "support/kernel_test.h"
#include "sweep/cases.h"
#include "sweep/sweep.h"

using namespace sweep;
using namespace sweep::ordinary;

namespace {

// Each case holds a name, its ordinary arguments flattened to doubles, a body, and in some cases
// further argument sets. A body must read its arguments in the order and with the types that Flat
// lists them, or the doubles of one would be taken for another.
std::vector<Case> PositionCases() {
  return {
      {"GPosition * GMatrix", Flat(kPoint, Matrix()),
       [](Args& a, Out& o) {
         GPosition p = a.Position();
         const GMatrix m = a.Matrix();
         o.Add(p *= m);
       }},
      {"GPosition * GTransf", Flat(kPoint, Transf()),
       [](Args& a, Out& o) {
         GPosition p = a.Position();
         const GTransf t = a.Transf();
         o.Add(p *= t);
         // The line above has already mapped p in place, so this maps the result of p *= t and not
         // the argument.
         o.Add(p ^ t);
       }},
      {"GPosition and G4x4", Flat(kPoint, Perspective4x4()),
       [](Args& a, Out& o) {
         GPosition p = a.Position();
         const G4x4 m = a.Matrix4();
         o.Add(m * p);
         o.Add(p * m);
         // The in-place product comes last because it overwrites p, which the two products above
         // need as it was read.
         o.Add(p *= m);
       }},
      {"Interpolate", Flat(0.25, kPoint, kOtherPoint),
       [](Args& a, Out& o) {
         const double t = a.D();
         // Declarators are initialised left to right, so p gets kPoint and q gets kOtherPoint. Two
         // reads inside one call's argument list would have no fixed order.
         const GPosition p = a.Position(), q = a.Position();
         o.Add(Interpolate(t, p, q));
       }},
      {"GPosition::IsEqual, IsNull", Flat(kPoint, kOtherPoint),
       [](Args& a, Out& o) {
         const GPosition p = a.Position(), q = a.Position();
         o.Flag(p.IsEqual(q));
         o.Flag(p.IsNull());
       }},
  };
}

std::vector<Case> VectorCases() {
  return {
      {"GVector * GMatrix, GTransf", Flat(kVector, Matrix(), Transf()),
       [](Args& a, Out& o) {
         GVector v = a.Vector();
         const GMatrix m = a.Matrix();
         const GTransf t = a.Transf();
         o.Add(v * t);
         o.Add(v ^ t);
         // From here v changes: this maps the argument by m, and the next line maps that result by
         // t. The products with t above therefore have to come first.
         o.Add(v *= m);
         o.Add(v *= t);
       }},
      {"GVector and G4x4", Flat(kVector, Perspective4x4()),
       [](Args& a, Out& o) {
         GVector v = a.Vector();
         const G4x4 m = a.Matrix4();
         o.Add(m * v);
         o.Add(v * m);
         o.Add(v *= m);
       }},
      // A divisor below DBL_EPSILON in magnitude gives +-1e30 components, whatever the dividend.
      {"GVector / d",
       Flat(kVector, 4.0),
       [](Args& a, Out& o) {
         GVector v = a.Vector();
         const double d = a.D();
         // The quotient is kept in q because v /= d overwrites v, and the expectation below needs
         // the components.
         const GVector q = v / d;
         o.Add(q);
         o.Add(v /= d);
         // The comparison is false for a NaN divisor, which is then recorded without an
         // expectation. The ordinary 4.0 skips it too, while the extra set with 0.0 takes it; fabs
         // lets each component have either sign.
         if (std::fabs(d) < canon::kEps)
           o.Expect(std::fabs(q.m_x) == 1e30 && std::fabs(q.m_y) == 1e30 && std::fabs(q.m_z) == 1e30,
                    "a division by zero is not the +-1e30 vector");
       },
       {Flat(kVector, 0.0)}},
      {"GVector tests", Flat(kVector, GVector{0.5, -1.5, 3}, 1e-3),
       [](Args& a, Out& o) {
         const GVector v = a.Vector(), w = a.Vector();
         const double tol = a.D();
         // The tolerance is an argument like the vectors, so it is swept with them; the next call
         // passes none.
         o.Flag(v.IsNull(tol));
         o.Flag(v.IsNull());
         o.Flag(v.IsEqual(w));
         o.Flag(v.IsColinear(w));
         o.Flag(v.IsOrthogonal(w));
       }},
      {"GiveAngle", Flat(kVector, GVector{-1, 0.5, 0.75}),
       [](Args& a, Out& o) {
         const GVector v = a.Vector(), w = a.Vector();
         const double angle = GiveAngle(v, w);
         o.Add(angle);
         // A NaN angle fails both comparisons, so it is let through by name. Both ends of the
         // range are allowed: 0 for equal directions, pi for opposite ones.
         o.Expect(std::isnan(angle) || (0 <= angle && angle <= canon::kPi), "an angle outside [0, pi]");
       }},
  };
}

// Results that should have unit length are recorded with Unit, plain vectors and scalars with Add.
std::vector<Case> UnitVectorCases() {
  return {
      {"BuildUnitVector",
       Flat(kVector, 1e-3),
       [](Args& a, Out& o) {
         const GVector v = a.Vector();
         const double tol = a.D();
         // Starts at -1 so that a status the builder did not write cannot pass for 0.
         long status = -1;
         o.Unit(BuildUnitVector(v.m_x, v.m_y, v.m_z));
         const GUnitVector u = BuildUnitVector(v.m_x, v.m_y, v.m_z, tol, &status);
         o.Add(u);
         o.Status(status);
       },
       {Flat(GVector{0, 0, 0}, 1e-3)}},
      {"BuildUnitVector(a, b)", Flat(kPoint, kOtherPoint),
       [](Args& a, Out& o) {
         const GPosition p = a.Position(), q = a.Position();
         o.Unit(BuildUnitVector(p, q));
       }},
      {"GetPerpVector",
       Flat(Direction()),
       [](Args& a, Out& o) { o.Unit(GetPerpVector(a.Unit())); },
       {Flat(GUnitVector{0, 0, 0})}},
      {"GUnitVector and GMatrix", Flat(Direction(), Matrix()),
       [](Args& a, Out& o) {
         GUnitVector u = a.Unit();
         const GMatrix m = a.Matrix();
         o.Unit(u * m);
         o.Unit(m * u);
         // Last, because it replaces u, and both products above take the direction as it was read.
         o.Unit(u *= m);
       }},
      {"GUnitVector and GTransf", Flat(Direction(), Transf()),
       [](Args& a, Out& o) {
         GUnitVector u = a.Unit();
         const GTransf t = a.Transf(1);  // sheared: reported, and applied all the same
         o.Unit(u * t);
         o.Unit(u ^ t);
         o.Unit(u *= t);
       }},
      {"GUnitVector and G4x4", Flat(Direction(), Perspective4x4()),
       [](Args& a, Out& o) {
         GUnitVector u = a.Unit();
         const G4x4 m = a.Matrix4();
         o.Unit(u * m);
         o.Unit(m * u);
         o.Unit(u *= m);
       }},
      {"GUnitVector += and -=", Flat(Direction(), kVector),
       [](Args& a, Out& o) {
         // w copies u before either operator runs, so the sum and the difference start from the
         // same direction.
         GUnitVector u = a.Unit(), w = u;
         const GVector v = a.Vector();
         o.Unit(u += v);
         o.Unit(w -= v);
         // u holds the result of += here; the subtraction changed w alone. The conversion records
         // its components as a plain vector.
         o.Add(GVector(u));
       }},
      {"GUnitVector tests", Flat(Direction(), kVector),
       [](Args& a, Out& o) {
         const GUnitVector u = a.Unit();
         const GVector v = a.Vector();
         o.Flag(u.IsNull());
         o.Flag(u.IsEqual(v));
         o.Flag(u.IsColinear(v));
         o.Flag(u.IsOrthogonal(v));
       }},
      {"ModifyOrthoVector",
       Flat(kVector, GVector{3, 0.5, -1}, OtherDirection()),
       [](Args& a, Out& o) {
         const GVector v = a.Vector();
         GVector b = a.Vector();
         GUnitVector u = a.Unit();
         // v is the direction to be perpendicular to and stays const; b is changed in place, and
         // the next call does the same to a unit vector. Hence b is recorded with Add and u with
         // Unit.
         ModifyOrthoVector(v, b);
         ModifyOrthoVector(v, u);
         o.Add(b);
         o.Unit(u);
       },
       // No direction to keep perpendicular to, and vectors parallel to it.
       {Flat(GVector{0, 0, 0}, GVector{3, 0.5, -1}, OtherDirection()), Flat(kVector, kVector, GUnitVector{0, 0, 0})}},
  };
}

}  // namespace

// Joined takes the functions themselves, not their results. This one stands outside the unnamed
// namespace, so it has external linkage and other sources can call it.
std::vector<Case> sweep::VectorFamilyCases() { return Joined({PositionCases, VectorCases, UnitVectorCases}); }

namespace {

class VectorSweep : public KernelTest {};

// The whole family runs as a single test, so a new case needs only an entry in one of the lists
// above.
TEST_F(VectorSweep, EveryArgumentTakesEverySpecialValue) { Sweep(VectorFamilyCases()); }

}  // namespace
