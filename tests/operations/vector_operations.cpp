// The table's entries for positions, vectors and unit vectors.
#include <climits>
#include <cmath>

#include "operations/checks.h"
#include "operations/entry_makers.h"
#include "operations/ordinary.h"
#include "operations/table.h"
#include "support/canonical_values.h"

namespace operations {

using namespace ordinary;

namespace {

std::vector<Operation> ElementAccess() {
  return {
      // Any index gives an element inside the value, the same through the const and the other access.
      {"GPosition, GVector and GUnitVector elements", Flat(kPoint, kVector, Direction()),
       [](Arguments& a, Results& o) {
         GPosition p = a.Position();
         GVector v = a.Vector();
         GUnitVector u = a.Unit();
         // Const references to the same objects: indexing through them picks the const operator[],
         // indexing through p, v and u the other one.
         const GPosition& cp = p;
         const GVector& cv = v;
         const GUnitVector& cu = u;
         // The elements are 0 to 2, so the fixed 7 tries an index out of range on each run,
         // whatever the source gives.
         for (unsigned i : {static_cast<unsigned>(a.Count(1, UINT_MAX)), 7u}) {
           o.Expect(Inside(p[i], p) && Inside(v[i], v) && Inside(u[i], u), "an element outside its value");
           o.Expect(SameNumbers(cp[i], p[i]) && SameNumbers(cv[i], v[i]) && SameNumbers(cu[i], u[i]),
                    "the const element access reads another element");
           // One sum carries all three elements, so a NaN in one of them shows in the number
           // passed on.
           o.Add(cp[i] + cv[i] + cu[i]);
         }
       }},
  };
}

// Entries for positions. As elsewhere in the table, the reads follow the order of the Flat list,
// so the two change together.
std::vector<Operation> PositionOperations() {
  return {
      {"GPosition * GMatrix", Flat(kPoint, Matrix()),
       [](Arguments& a, Results& o) {
         GPosition p = a.Position();
         const GMatrix m = a.Matrix();
         o.Add(p *= m);
       }},
      {"GPosition * GTransf", Flat(kPoint, Transf()),
       [](Arguments& a, Results& o) {
         GPosition p = a.Position();
         const GTransf t = a.Transf();
         // The in-place product moves p, and the ^ on the next line then works on the moved
         // position. Swapping the two lines would change the numbers passed on.
         o.Add(p *= t);
         o.Add(p ^ t);
       }},
      MappingBy4x4<GPosition>("GPosition and G4x4", Flat(kPoint, Perspective4x4())),
      {"Interpolate", Flat(0.25, kPoint, kOtherPoint),
       [](Arguments& a, Results& o) {
         // At 0.25 an exchange of p and q shows in the result; at 0.5 both orders would give the
         // same midpoint.
         const double t = a.D();
         const GPosition p = a.Position(), q = a.Position();
         o.Add(Interpolate(t, p, q));
       }},
      {"GPosition::IsEqual, IsNull", Flat(kPoint, kOtherPoint),
       [](Arguments& a, Results& o) {
         const GPosition p = a.Position(), q = a.Position();
         o.Flag(p.IsEqual(q));
         o.Flag(p.IsNull());
         // Equality with itself is demanded of finite positions only, since a NaN coordinate does
         // not compare equal even to itself.
         o.Expect(p.IsEqual(p) == 1 || !AllFinite(p), "a finite position differs from itself");
       }},
  };
}

std::vector<Operation> FreeVectorOperations() {
  return {
      {"GVector * GMatrix, GTransf", Flat(kVector, Matrix(), Transf()),
       [](Arguments& a, Results& o) {
         GVector v = a.Vector();
         const GMatrix m = a.Matrix();
         const GTransf t = a.Transf();
         // Both this and the ^ below must see v as it was read, because the end of the entry
         // multiplies v in place.
         const GVector mapped = v * t;
         o.Add(mapped);
         o.Add(v ^ t);
         // A copy takes the in-place product, so it can be compared with mapped while v stays as
         // it is.
         GVector w = v;
         o.Add(w *= t);
         o.Expect(SameNumbers(w, mapped), "GVector *= GTransf is not GVector * GTransf");
         // These two run one after the other on the same v, so the last result is v mapped by the
         // matrix and then by the transformation.
         o.Add(v *= m);
         o.Add(v *= t);
       }},
      MappingBy4x4<GVector>("GVector and G4x4", Flat(kVector, Perspective4x4())),
      // A divisor below DBL_EPSILON in magnitude gives +-1e30 components, whatever the dividend.
      {"GVector / d",
       Flat(kVector, 4.0),
       [](Arguments& a, Results& o) {
         GVector v = a.Vector();
         const double d = a.D();
         // The quotient is taken first because the in-place form overwrites the dividend it is
         // compared with.
         const GVector q = v / d;
         o.Add(q);
         o.Add(v /= d);
         o.Expect(SameNumbers(v, q), "GVector /= is not /");
         // The signs are left open by taking magnitudes, and 1e30 is compared exactly. A NaN
         // divisor fails this test and so is not held to the rule.
         if (std::fabs(d) < canon::kEps)
           o.Expect(std::fabs(q.m_x) == 1e30 && std::fabs(q.m_y) == 1e30 && std::fabs(q.m_z) == 1e30,
                    "a division by zero is not the +-1e30 vector");
       },
       {Flat(kVector, 0.0)}},
      {"GVector tests", Flat(kVector, GVector{0.5, -1.5, 3}, 1e-3),
       [](Arguments& a, Results& o) {
         const GVector v = a.Vector(), w = a.Vector();
         // The tolerance goes to the first IsNull; the second uses its own default.
         const double tol = a.D();
         o.Flag(v.IsNull(tol));
         o.Flag(v.IsNull());
         o.Flag(v.IsEqual(w));
         o.Flag(v.IsColinear(w));
         o.Flag(v.IsOrthogonal(w));
       }},
      // With a null vector, second or first, and with vectors whose components lie within the null length where their
      // lengths do not, which are not null.
      {"GiveAngle",
       Flat(kVector, GVector{-1, 0.5, 0.75}),
       [](Arguments& a, Results& o) {
         // In the last degenerate list each vector is about 1.7e-14 long although its components
         // are 1e-14. The dot product is 1e-28 and the product of the lengths 3e-28, so the cosine
         // is 1/3 and the true angle about 1.23.
         const GVector v = a.Vector(), w = a.Vector();
         const double angle = GiveAngle(v, w);
         o.Add(angle);
         // NaN is let through because the arguments may hold it; a number must lie in the closed
         // range.
         o.Expect(std::isnan(angle) || (0 <= angle && angle <= kPi), "an angle outside [0, pi]");
       },
       {Flat(kVector, GVector{0, 0, 0}), Flat(GVector{0, 0, 0}, kVector),
        Flat(GVector{1e-14, 1e-14, 1e-14}, GVector{-1e-14, 1e-14, 1e-14})}},
  };
}

std::vector<Operation> UnitVectorOperations() {
  return {
      // A refused normalisation gives the null unit vector.
      {"BuildUnitVector",
       Flat(kVector, 1e-3),
       [](Arguments& a, Results& o) {
         const GVector v = a.Vector();
         const double tol = a.D();
         long status = -1;
         // This overload takes no tolerance and reports no status; the one below takes both, and
         // its status decides what the result must be.
         o.Unit(BuildUnitVector(v.m_x, v.m_y, v.m_z));
         const GUnitVector u = BuildUnitVector(v.m_x, v.m_y, v.m_z, tol, &status);
         o.Add(u);
         o.Status(status);
         // Reads as "if refused, then null": for a status other than 2 nothing is demanded of u
         // here.
         o.Expect(status != 2 || SameNumbers(u, GUnitVector{0, 0, 0}),
                  "a refused normalisation is not the null vector");
       },
       {Flat(GVector{0, 0, 0}, 1e-3)}},
      {"BuildUnitVector(a, b)", Flat(kPoint, kOtherPoint),
       [](Arguments& a, Results& o) {
         const GPosition p = a.Position(), q = a.Position();
         o.Unit(BuildUnitVector(p, q));
       }},
      {"GetPerpVector",
       Flat(Direction()),
       [](Arguments& a, Results& o) { o.Unit(GetPerpVector(a.Unit())); },
       {Flat(GUnitVector{0, 0, 0})}},
      {"GUnitVector and GMatrix", Flat(Direction(), Matrix()),
       [](Arguments& a, Results& o) {
         GUnitVector u = a.Unit();
         const GMatrix m = a.Matrix();
         // Worked out once, before u changes, and shared by the two products below, which both use
         // the vector and matrix as read.
         const bool finite = Finite(u, m);
         const GUnitVector right = o.Honest(finite, [&] { return u * m; });
         o.Unit(right);
         o.Unit(o.Honest(finite, [&] { return m * u; }));
         // Must follow both products, since it replaces u.
         o.Unit(u *= m);
         o.Expect(SameNumbers(u, right), "GUnitVector *= GMatrix is not GUnitVector * GMatrix");
       }},
      {"GUnitVector and GTransf", Flat(Direction(), Transf()),
       [](Arguments& a, Results& o) {
         GUnitVector u = a.Unit();
         const GTransf t = a.Transf(1);  // sheared: reported, and applied all the same
         const GUnitVector right = o.Honest(Finite(u, t), [&] { return u * t; });
         o.Unit(right);
         // Still uses the direction as read; the in-place product comes after it.
         o.Unit(u ^ t);
         o.Unit(u *= t);
         o.Expect(SameNumbers(u, right), "GUnitVector *= GTransf is not GUnitVector * GTransf");
       }},
      MappingBy4x4<GUnitVector>("GUnitVector and G4x4", Flat(Direction(), Perspective4x4())),
      {"GUnitVector += and -=", Flat(Direction(), kVector),
       [](Arguments& a, Results& o) {
         // w is a copy made before u changes, so the sum and the difference start from the same
         // direction.
         GUnitVector u = a.Unit(), w = u;
         const GVector v = a.Vector();
         o.Unit(u += v);
         o.Unit(w -= v);
         // The conversion is given u as the addition left it, not the direction read.
         o.Add(GVector(u));
       }},
      {"GUnitVector tests", Flat(Direction(), kVector),
       [](Arguments& a, Results& o) {
         const GUnitVector u = a.Unit();
         const GVector v = a.Vector();
         o.Flag(u.IsNull());
         o.Flag(u.IsEqual(v));
         o.Flag(u.IsColinear(v));
         o.Flag(u.IsOrthogonal(v));
       }},
      {"ModifyOrthoVector",
       Flat(kVector, GVector{3, 0.5, -1}, OtherDirection()),
       [](Arguments& a, Results& o) {
         // v is the fixed reference of both calls, while b and u are changed in place through the
         // overloads for free and unit vectors. They are therefore passed on only after the calls.
         const GVector v = a.Vector();
         GVector b = a.Vector();
         GUnitVector u = a.Unit();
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

// The groups are joined in this order; an entry function that is not listed here never gets into
// the table.
std::vector<Operation> VectorOperations() {
  return Joined({ElementAccess, PositionOperations, FreeVectorOperations, UnitVectorOperations});
}

}  // namespace operations
