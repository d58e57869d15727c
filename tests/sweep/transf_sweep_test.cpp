// The bad-input sweep of matrices, transformations and 4x4 homogeneous matrices.
#include <cmath>
#include <cstring>

#include "support/canonical_values.h"
#include "support/kernel_test.h"
#include "sweep/cases.h"
#include "sweep/sweep.h"

using namespace sweep;
using namespace sweep::ordinary;

namespace {

// Compares the bytes, not the values, so a NaN matches a copy of itself while 0 and -0 differ. T
// must have no padding, since padding bytes would be compared too; here it is given doubles and
// records of doubles.
template <class T>
bool Same(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// The thirteen doubles and the three flags, not the padding.
bool SameTransf(const GTransf& a, const GTransf& b) {
  // Going field by field keeps the bitwise comparison for the doubles, so a transformation holding
  // NaNs can still equal its unchanged copy.
  return Same(a.m_matrix, b.m_matrix) && Same(a.m_translation, b.m_translation) && Same(a.m_scaling, b.m_scaling) &&
         a.m_hasRotation == b.m_hasRotation && a.m_hasReflection == b.m_hasReflection && a.m_hasShear == b.m_hasShear;
}

// Angles in [-pi, pi], or NaN.
bool IsAngle(double a) { return std::isnan(a) || (-canon::kPi <= a && a <= canon::kPi); }

// What a result holds before a call that may refuse to write it. The shear flag is 1 as well, so a
// conversion that leaves it unwritten shows up in a check for 0.
const GTransf kSentinelTransf = {{{-7, -7, -7, -7, -7, -7, -7, -7, -7}}, {-7, -7, -7}, -7, 1, 1, 1};

// Each case reads its arguments in the order in which Flat laid them out, and must read all of
// them: the first takes 9 + 9 = 18 doubles, and Call reports any other count as a failure.
std::vector<Case> MatrixCases() {
  return {
      {"GMatrix products and queries", Flat(Matrix(), canon::kDistinctMatrix),
       [](Args& a, Out& o) {
         GMatrix m = a.Matrix();
         const GMatrix n = a.Matrix();
         o.Add(m * n);
         o.Add(m.Transpose());
         o.Add(GetDeterminant(m));
         o.Flag(m.IsEqual(n));
         o.Flag(m.IsIdentity());
         o.Flag(m.IsNull());
         o.Flag(m.IsEuclidean());
         // The in-place product comes last because it overwrites m, which the calls above still
         // need as it was read.
         o.Add(m *= n);
       }},
      {"BuildMatrix", Flat(kVector, GVector{-1, 2, 0.5}, GVector{3, 0, -2}),
       [](Args& a, Out& o) {
         // Declarators are initialised from left to right, so u takes arguments 0 to 2, v 3 to 5
         // and w 6 to 8.
         const GVector u = a.Vector(), v = a.Vector(), w = a.Vector();
         o.Add(BuildMatrix(u, v, w, 0));
         o.Add(BuildMatrix(u, v, w, 1));
         // The same nine numbers go to the unit vector form without being normalised: the ordinary
         // u is (0.25, -1, 2), of length 2.25.
         o.Add(BuildMatrix(GUnitVector{u.m_x, u.m_y, u.m_z}, GUnitVector{v.m_x, v.m_y, v.m_z},
                           GUnitVector{w.m_x, w.m_y, w.m_z}, 1));
       }},
      // MakeOrthogonalIt that does not settle gives the input back with status 2.
      {"Orthogonalisation", Flat(Matrix()),
       [](Args& a, Out& o) {
         const GMatrix m = a.Matrix();
         double length, dot;
         // CheckOrthogonal has to write both numbers for every matrix, as they are read straight
         // afterwards.
         CheckOrthogonal(m, &length, &dot);
         o.Add(length);
         o.Add(dot);
         GMatrix out;
         // -1 is neither 0 nor 2, so a MakeOrthogonal that writes no status fails the check below.
         long status = -1;
         MakeOrthogonal(m, out, &status);
         o.Add(out);
         o.Expect(status == 0, "MakeOrthogonal wrote a status other than 0");
         MakeOrthogonalIt(m, out, &status);
         o.Add(out);
         o.Status(status);
         // Before the call out held the result of MakeOrthogonal, so a failure has to copy m into
         // it; leaving it alone is not enough. The bitwise comparison lets a matrix with NaNs
         // pass.
         if (status == 2) o.Expect(Same(out, m), "MakeOrthogonalIt failed and changed the matrix");
       }},
      {"Rotation and Reflection", Flat(0.7, 0.6, 0.8, Direction()),
       [](Args& a, Out& o) {
         // The ordinary c and s are a true pair, 0.36 + 0.64 = 1, but they are swept separately,
         // so the cosine and sine form also gets pairs that belong to no angle. The angle 0.7 is
         // independent of them.
         const double angle = a.D(), c = a.D(), s = a.D();
         const GUnitVector axis = a.Unit();
         o.Add(Rotation(angle, axis));
         o.Add(Rotation(c, s, axis));
         o.Add(Reflection(axis));
       }},
  };
}

std::vector<Case> TransformationCases() {
  return {
      {"GTransf composition and queries",
       Flat(Transf(), ordinary::Transf().Inverse()),
       [](Args& a, Out& o) {
         // The ordinary operands are a transformation and its inverse, so their product is the
         // identity up to rounding. The flags are not among the arguments: Args::Transf sets them
         // to 1, 0, 0 for the degenerate row too.
         GTransf t = a.Transf();
         const GTransf u = a.Transf();
         o.Add(t * u);
         o.Add(t.Inverse());
         o.Flag(t.IsEqual(u));
         o.Flag(t.IsIdentity());
         o.Flag(t.IsNull());
         o.Flag(t.IsInvertible());
         o.Add(t *= u);
       },
       {Flat(canon::kNullTransf, Transf())}},
      {"GTransf builders", Flat(kPoint, kVector, 1.5, 0.7, 0.6, 0.8, Direction()),
       [](Args& a, Out& o) {
         const GPosition p = a.Position();
         const GVector v = a.Vector();
         const double s = a.D(), angle = a.D(), c = a.D(), sine = a.D();
         const GUnitVector axis = a.Unit();
         // The flags stay 1, 0, 0 whatever matrix the swept angle and axis give.
         o.Add(BuildTransf(Rotation(angle, axis), v, s, 1, 0, 0));
         o.Add(ScaleTransf(s));
         o.Add(ScaleTransf(s, p));
         o.Add(TranslateTransf(v));
         o.Add(RotateTransf(angle, axis));
         o.Add(RotateTransf(angle, axis, p));
         o.Add(RotateTransf(c, sine, axis));
         o.Add(RotateTransf(c, sine, axis, p));
         o.Add(ReflectTransf(axis));
         o.Add(ReflectTransf(axis, p));
       }},
      {"GetRotAngles", Flat(Transf()),
       [](Args& a, Out& o) {
         const GTransf t = a.Transf();
         double x, y, z;
         GPosition p;
         o.Expect(GetRotAngles(t, &x, &y, &z, p) == 0, "GetRotAngles returned other than 0");
         o.Add(x);
         o.Add(y);
         o.Add(z);
         o.Add(p);
         // An infinite angle fails here. A NaN passes and is left to the NaN rule, which judges it
         // only when the arguments are finite and nothing overflowed.
         o.Expect(IsAngle(x) && IsAngle(y) && IsAngle(z), "an angle outside [-pi, pi]");
       }},
      {"CoordinateTransf",
       Flat(kPoint, Direction(), OtherDirection()),
       [](Args& a, Out& o) {
         const GPosition p = a.Position();
         // The ordinary directions are not perpendicular: (2, -3, 6) / 7 and (-1, 4, 8) / 9 have
         // the dot product 34 / 63, about 0.54. The degenerate rows make them equal, or make y
         // null.
         const GUnitVector x = a.Unit(), y = a.Unit();
         o.Add(CoordinateTransf(p, x, y));
         // This form is given y, so the null direction of the second degenerate row reaches it as
         // its only direction.
         o.Add(CoordinateTransf(p, y));
       },
       {Flat(kPoint, Direction(), Direction()), Flat(kPoint, canon::kUnitZ, GUnitVector{0, 0, 0})}},
      // A refusal leaves the result untouched.
      {"OldToNewTransf", Flat(kPoint, canon::kUnitX, canon::kUnitY, kOtherPoint, canon::kUnitZ, canon::kUnitX),
       [](Args& a, Out& o) {
         const GPosition p = a.Position();
         const GUnitVector x = a.Unit(), y = a.Unit();
         const GPosition q = a.Position();
         const GUnitVector x2 = a.Unit(), y2 = a.Unit();
         // Preset so that the check after a refusal can tell an untouched result from a written
         // one.
         GTransf result = kSentinelTransf;
         long status = -1;
         OldToNewTransf(p, x, y, q, x2, y2, result, &status);
         o.Status(status);
         if (status == 2)
           o.Expect(SameTransf(result, kSentinelTransf), "a refused OldToNewTransf wrote its result");
         else
           o.Add(result);
       }},
      {"GetMirrorPlaneNormal", Flat(ReflectTransf(Direction(), kPoint)),
       [](Args& a, Out& o) {
         const GTransf t = a.Transf();
         GUnitVector n = {-7, -7, -7};
         GVector v;
         const long result = GetMirrorPlaneNormal(t, n, v);
         o.Status(result);
         o.Add(v);
         // The normal is judged only on success. Left at its preset -7s it would have the squared
         // length 3 * 49 = 147 and fail the unit length check in Finish.
         if (result == 0) o.Unit(n);
       }},
      // A matrix that does not settle is given back as it is, with *healed 0 and status 0.
      {"GTransfHealer",
       Flat(Transf()),
       [](Args& a, Out& o) {
         const GTransf t = a.Transf();
         GTransf out;
         // Flag accepts only 0 and 1, so a flag left unwritten at -1 is reported.
         int healed = -1;
         long status = -1;
         GTransfHealer(t, out, &healed, &status);
         o.Flag(healed);
         o.Expect(status == 0, "GTransfHealer wrote a status other than 0");
         o.Add(out);
         // The comparison includes the three flags, so an unhealed result must carry those of t as
         // well as its numbers.
         if (healed == 0) o.Expect(SameTransf(out, t), "an unhealed transformation changed");
       },
       {Flat(canon::kNullTransf)}},
  };
}

std::vector<Case> HomogeneousMatrixCases() {
  return {
      {"G4x4 products and queries", Flat(Perspective4x4(), canon::kDistinct4x4),
       [](Args& a, Out& o) {
         G4x4 m = a.Matrix4();
         const G4x4 n = a.Matrix4();
         o.Add(m * n);
         o.Flag(m.IsEqual(n));
         o.Flag(m.IsInvertible());
         o.Flag(m.IsValid());
         o.Flag(m.HasReflection());
         o.Flag(m.HasRotation());
         o.Add(m *= n);
       }},
      {"G4x4 and GTransf", Flat(Perspective4x4(), Transf()),
       [](Args& a, Out& o) {
         G4x4 m = a.Matrix4();
         const GTransf t = a.Transf();
         o.Add(m * t);
         o.Add(t * m);
         o.Add(m *= t);
         // The assignment replaces m, so it follows the products that read it.
         o.Add(m = t);
       }},
      // A singular matrix gives the identity, with status 2 from the free form.
      {"G4x4 inverse",
       Flat(Perspective4x4()),
       [](Args& a, Out& o) {
         G4x4 m = a.Matrix4();
         o.Add(m.Inverse());
         G4x4 inverse = canon::kSentinel4x4;
         long status = -1;
         Inverse(m, inverse, &status);
         o.Status(status);
         o.Add(inverse);
         // The comparison is bitwise: an identity with a -0 among its elements would fail.
         if (status == 2) o.Expect(Same(inverse, canon::kIdentity4x4), "a singular inverse is not the identity");
         // Source and result are the same object here, so the inverse must not depend on elements
         // it has already overwritten.
         Inverse(m, m, &status);
         o.Add(m);
       },
       {Flat(canon::kZero4x4)}},
      // The conversion returns 0 or 2; a failed assignment gives the null transformation; the rotation angles of a
      // matrix that does not decompose are 0.
      {"G4x4 decomposition",
       Flat(Similarity4x4()),
       [](Args& a, Out& o) {
         G4x4 m = a.Matrix4();
         GTransf t = kSentinelTransf;
         const long converted = ConvertG4x4ToGTransf(m, t);
         o.Status(converted);
         if (converted == 0) {
           o.Add(t);
           // The preset t has the shear flag 1, so this also fails if the conversion succeeds
           // without writing the flag.
           o.Expect(t.m_hasShear == 0, "a decomposed matrix shears");
         }
         // Preset to something other than the null transformation, so that a failed assignment
         // which merely leaves its target alone is caught.
         GTransf assigned = kSentinelTransf;
         assigned = m;
         o.Add(assigned);
         if (converted != 0) o.Expect(SameTransf(assigned, canon::kNullTransf), "a failed assignment is not null");
         // -7 lies below -pi, so an angle left unwritten fails the range check, whatever the
         // result.
         double x = -7, y = -7, z = -7;
         const long result = GetRotationAngles(m, &x, &y, &z);
         o.Status(result);
         o.Add(x);
         o.Add(y);
         o.Add(z);
         // Compared as numbers, so -0 is accepted.
         if (result == 2) o.Expect(x == 0 && y == 0 && z == 0, "the angles of a failed decomposition are not 0");
         o.Expect(IsAngle(x) && IsAngle(y) && IsAngle(z), "an angle outside [-pi, pi]");
       },
       {Flat(canon::kZero4x4), Flat(Perspective4x4())}},
      {"G4x4 builders", Flat(1.5, 2.0, -0.5, kPoint, kVector, 0.7),
       [](Args& a, Out& o) {
         const double s = a.D(), sy = a.D(), sz = a.D();
         const GPosition p = a.Position();
         const GVector v = a.Vector();
         const double angle = a.D();
         double values[16];
         // Sixteen elements from four arguments: the ordinary ones give 1.5, -2, 3 and then
         // thirteen times 1.5. A special value in s therefore fills thirteen elements at once.
         for (int k = 0; k < 16; ++k) values[k] = k < 3 ? p[k] : s;
         o.Add(Build4x4(values));
         G4x4 result;
         long status = -1;
         Scale4x4(s, result, &status);
         // All the builders share result, so each matrix is added before the next call overwrites
         // it.
         o.Add(result);
         Scale4x4(s, p, result, &status);
         o.Add(result);
         Scale4x4(s, sy, sz, result, &status);
         o.Add(result);
         Scale4x4(s, sy, sz, p, result, &status);
         o.Add(result);
         Translate4x4(v, result, &status);
         o.Add(result);
         // The vector serves as an axis without being normalised, so even the ordinary axis has
         // length 2.25 and not 1.
         const GUnitVector axis = {v.m_x, v.m_y, v.m_z};
         Rotate4x4(angle, axis, result, &status);
         o.Add(result);
         Reflect4x4(axis, result, &status);
         o.Add(result);
         Reflect4x4(axis, p, result, &status);
         o.Add(result);
         o.Expect(status == 0, "a builder that cannot fail wrote a status other than 0");
       }},
      // The builders that can fail leave the result untouched when they do.
      {"G4x4 builders that can fail", Flat(0.7, 0.6, 0.8, Direction(), kPoint, OtherDirection()),
       [](Args& a, Out& o) {
         const double angle = a.D(), c = a.D(), s = a.D();
         const GUnitVector axis = a.Unit();
         const GPosition p = a.Position();
         const GUnitVector y = a.Unit();
         // Judges one builder call. It relies on result having held the sentinel just before that
         // call.
         const auto check = [&o](const G4x4& result, long status) {
           o.Status(status);
           if (status == 2)
             o.Expect(Same(result, canon::kSentinel4x4), "a refused builder wrote its result");
           else
             o.Add(result);
         };
         G4x4 result = canon::kSentinel4x4;
         long status = -1;
         Rotate4x4(angle, axis, p, result, &status);
         check(result, status);
         // Without this reset the matrix of the previous builder would still be there, and a
         // refusal that rightly wrote nothing would fail the comparison with the sentinel.
         result = canon::kSentinel4x4;
         Rotate4x4(c, s, axis, result, &status);
         check(result, status);
         result = canon::kSentinel4x4;
         Rotate4x4(c, s, axis, p, result, &status);
         check(result, status);
         result = canon::kSentinel4x4;
         // The rotation axis doubles as the first direction; with y it makes a pair that is not
         // perpendicular.
         Coordinate4x4(p, axis, y, result, &status);
         check(result, status);
       }},
  };
}

}  // namespace

// The groups are functions, so the kernel calls that make the ordinary arguments run when the
// cases are asked for, not during static initialisation.
std::vector<Case> sweep::TransfFamilyCases() {
  return Joined({MatrixCases, TransformationCases, HomogeneousMatrixCases});
}

namespace {

class TransfSweep : public KernelTest {};

// A failing case is reported without stopping the test, so the later cases still run. With k
// special values, a case of n arguments and d degenerate rows makes (1 + d)(1 + nk) + k calls; for
// GTransfHealer, with n = 13 and d = 1, that is 2 + 27k.
TEST_F(TransfSweep, EveryArgumentTakesEverySpecialValue) { Sweep(TransfFamilyCases()); }

}  // namespace
