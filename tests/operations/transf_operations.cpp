// The table's entries for matrices, transformations and 4x4 homogeneous matrices.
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

// Results that a call may refuse to write start from this value, so a comparison with it
// afterwards shows whether they were touched. The three flags start at 1, not 0: the check in
// "G4x4 decomposition" that a converted matrix has no shear passes only if the conversion really
// cleared the flag.
const GTransf kSentinelTransf = {{{-7, -7, -7, -7, -7, -7, -7, -7, -7}}, {-7, -7, -7}, -7, 1, 1, 1};

// Flat lays the ordinary values out as one run of numbers and the entry reads them back in that
// order, so the reads of an entry and its Flat list must change together. Counts and integers such
// as a.Count and a.Int are asked for with a default of their own and have no place in the list.
std::vector<Operation> MatrixOperations() {
  return {
      // Any index gives a row of the matrix, the last for an index beyond it.
      {"GMatrix rows", Flat(canon::kDistinctMatrix),
       [](Arguments& a, Results& o) {
         const GMatrix m = a.Matrix();
         // One index comes from the source and may be as large as UINT_MAX; the fixed 3 is the
         // first index past the last row, so the boundary is tried on each run.
         for (unsigned i : {static_cast<unsigned>(a.Count(1, UINT_MAX)), 3u}) {
           const GVector row = m[i];
           // The expected row is worked out from the flat array: index 1 gives k = 1 and elements
           // 3, 4, 5, while index 3 is held at k = 2 and gives elements 6, 7, 8.
           const unsigned k = i < 2 ? i : 2;
           o.Add(row);
           o.Expect(SameNumbers(row, GVector{m.m_matrix[3 * k], m.m_matrix[3 * k + 1], m.m_matrix[3 * k + 2]}),
                    "GMatrix::operator[] is not the row");
         }
       }},
      {"GMatrix products and queries", Flat(Matrix(), canon::kDistinctMatrix),
       [](Arguments& a, Results& o) {
         GMatrix m = a.Matrix();
         const GMatrix n = a.Matrix();
         // Taken while m still has its first value; the in-place product at the end of the entry
         // is compared with it.
         const GMatrix product = m * n;
         o.Add(product);
         o.Add(m.Transpose());
         o.Expect(SameNumbers(m.Transpose().Transpose(), m), "the transpose of the transpose is not the matrix");
         o.Add(GetDeterminant(m));
         o.Flag(m.IsEqual(n));
         o.Flag(m.IsIdentity());
         o.Flag(m.IsNull());
         o.Flag(m.IsEuclidean());
         // This overwrites m, so it has to follow the queries and the transposes, which are meant
         // for the matrix as read.
         o.Add(m *= n);
         o.Expect(SameNumbers(m, product), "GMatrix *= is not *");
       }},
      {"BuildMatrix", Flat(kVector, GVector{-1, 2, 0.5}, GVector{3, 0, -2}),
       [](Arguments& a, Results& o) {
         // Declarators separated by commas are initialised from left to right, so u, v and w take
         // their numbers in the order of the list. Reads placed as arguments of one call would
         // have no fixed order.
         const GVector u = a.Vector(), v = a.Vector(), w = a.Vector();
         o.Add(BuildMatrix(u, v, w, 0));
         o.Add(BuildMatrix(u, v, w, a.Int(1)));
         // The components go into the unit vector overload without being normalised here: (-1, 2,
         // 0.5) arrives with a length of about 2.29.
         o.Add(BuildMatrix(GUnitVector{u.m_x, u.m_y, u.m_z}, GUnitVector{v.m_x, v.m_y, v.m_z},
                           GUnitVector{w.m_x, w.m_y, w.m_z}, a.Int(1)));
       }},
      // MakeOrthogonalIt that does not settle gives the input back with status 2.
      {"Orthogonalisation", Flat(Matrix()),
       [](Arguments& a, Results& o) {
         const GMatrix m = a.Matrix();
         // Both measures start at -1, so one that is never written fails the sign check below.
         double length = -1, dot = -1;
         CheckOrthogonal(m, &length, &dot);
         o.Add(length);
         o.Add(dot);
         // Written as "not below zero" rather than "at least zero" so that NaN passes: a matrix
         // holding NaN may well give a NaN measure, and that is no negative drift.
         o.Expect(!(length < 0) && !(dot < 0), "a drift measure is negative");
         GMatrix out;
         long status = -1;
         MakeOrthogonal(m, out, &status);
         o.Add(out);
         o.Expect(status == 0, "MakeOrthogonal wrote a status other than 0");
         MakeOrthogonalIt(m, out, &status);
         o.Add(out);
         o.Status(status);
         if (status == 2) o.Expect(SameNumbers(out, m), "MakeOrthogonalIt failed and changed the matrix");
       }},
      {"Rotation and Reflection", Flat(0.7, 0.6, 0.8, Direction()),
       [](Arguments& a, Results& o) {
         // The pair 0.6 and 0.8 is a valid cosine and sine (0.36 + 0.64 = 1) but not that of the
         // angle 0.7, whose cosine is about 0.76. The two rotations are therefore different ones
         // and are not compared with each other.
         const double angle = a.D(), c = a.D(), s = a.D();
         const GUnitVector axis = a.Unit();
         o.Add(Rotation(angle, axis));
         o.Add(Rotation(c, s, axis));
         o.Add(Reflection(axis));
       }},
  };
}

std::vector<Operation> TransformationOperations() {
  return {
      {"GTransf composition and queries",
       Flat(Transf(), ordinary::Transf().Inverse()),
       [](Arguments& a, Results& o) {
         // In the ordinary list the second transformation is the inverse of the first, so the
         // composition comes out as the identity but for rounding.
         GTransf t = a.Transf();
         const GTransf u = a.Transf();
         const GTransf composed = t * u;
         o.Add(composed);
         // Taken before t is multiplied in place, since the flags below are compared with those of
         // the t it was made from.
         const GTransf inverse = t.Inverse();
         o.Add(inverse);
         o.Expect(inverse.m_hasRotation == t.m_hasRotation && inverse.m_hasShear == t.m_hasShear,
                  "the inverse lost a flag");
         o.Flag(t.IsEqual(u));
         o.Flag(t.IsIdentity());
         o.Flag(t.IsNull());
         o.Flag(t.IsInvertible());
         // Last, because t is no longer the transformation read once this has run.
         o.Add(t *= u);
         o.Expect(SameTransf(t, composed), "GTransf *= is not *");
       },
       // The null transformation; a turn by an angle between half and twice the relative tolerance, which the
       // product's rotation test cannot tell without the arc tangent.
       {Flat(canon::kNullTransf, Transf()), Flat(RotateTransf(1.5e-10, canon::kUnitZ), ScaleTransf(1))}},
      // BuildTransf stores the low 8 bits of each flag it is given.
      {"GTransf builders", Flat(kPoint, kVector, 1.5, 0.7, 0.6, 0.8, Direction()),
       [](Arguments& a, Results& o) {
         const GPosition p = a.Position();
         const GVector v = a.Vector();
         const double s = a.D(), angle = a.D(), c = a.D(), sine = a.D();
         const GUnitVector axis = a.Unit();
         // The lambda holds the matrix, translation and scale fixed and leaves just the three
         // flags open, so a difference between two results it builds can come from the flags
         // alone.
         ExpectFlagsStored(a, o, [&](int rotation, int reflection, int shear) {
           return BuildTransf(Rotation(angle, axis), v, s, rotation, reflection, shear);
         });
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
      // The angles lie in [-pi, pi]; the position is the translation.
      {"GetRotAngles", Flat(Transf()),
       [](Arguments& a, Results& o) {
         const GTransf t = a.Transf();
         // -7 lies outside [-pi, pi], so an angle that GetRotAngles leaves unwritten fails the
         // range check below.
         double x = -7, y = -7, z = -7;
         GPosition p;
         o.Expect(GetRotAngles(t, &x, &y, &z, p) == 0, "GetRotAngles returned other than 0");
         o.Add(x);
         o.Add(y);
         o.Add(z);
         o.Add(p);
         o.Expect(IsAngle(x) && IsAngle(y) && IsAngle(z), "an angle outside [-pi, pi]");
         o.Expect(SameNumbers(p, GPosition{t.m_translation.m_x, t.m_translation.m_y, t.m_translation.m_z}),
                  "GetRotAngles' position is not the translation");
       }},
      {"CoordinateTransf",
       Flat(kPoint, Direction(), OtherDirection()),
       [](Arguments& a, Results& o) {
         const GPosition p = a.Position();
         // The degenerate lists make x and y the same direction, and then y null. The second
         // overload is given y alone, so the null direction reaches it as its one axis.
         const GUnitVector x = a.Unit(), y = a.Unit();
         o.Add(CoordinateTransf(p, x, y));
         o.Add(CoordinateTransf(p, y));
       },
       {Flat(kPoint, Direction(), Direction()), Flat(kPoint, canon::kUnitZ, GUnitVector{0, 0, 0})}},
      // A refusal leaves the result untouched.
      {"OldToNewTransf", Flat(kPoint, canon::kUnitX, canon::kUnitY, kOtherPoint, canon::kUnitZ, canon::kUnitX),
       [](Arguments& a, Results& o) {
         // Two groups of a position and two directions, read group by group: the ordinary ones
         // pair the X and Y axes at the first point with the Z and X axes at the other.
         const GPosition p = a.Position();
         const GUnitVector x = a.Unit(), y = a.Unit();
         const GPosition q = a.Position();
         const GUnitVector x2 = a.Unit(), y2 = a.Unit();
         GTransf result = kSentinelTransf;
         long status = -1;
         OldToNewTransf(p, x, y, q, x2, y2, result, &status);
         o.Status(status);
         // The result is passed on just when the call was not refused; after a refusal it still
         // has to equal the sentinel, number for number and flag for flag.
         if (status == 2)
           o.Expect(SameTransf(result, kSentinelTransf), "a refused OldToNewTransf wrote its result");
         else
           o.Add(result);
       }},
      // The translation is the transformation's, and the normal a unit vector where one is found.
      {"GetMirrorPlaneNormal", Flat(ReflectTransf(Direction(), kPoint)),
       [](Arguments& a, Results& o) {
         const GTransf t = a.Transf();
         GUnitVector n = {-7, -7, -7};
         GVector v;
         // The outcome is the return value here, not a status argument. The translation in v is
         // checked whatever it is, but n is looked at only for 0, since no normal is promised
         // otherwise.
         const long result = GetMirrorPlaneNormal(t, n, v);
         o.Status(result);
         o.Add(v);
         o.Expect(SameNumbers(v, t.m_translation), "the mirror's translation is not the transformation's");
         if (result == 0) o.Unit(n);
       }},
      // A matrix that does not settle is given back as it is, with *healed 0 and status 0.
      {"GTransfHealer",
       Flat(Transf()),
       [](Arguments& a, Results& o) {
         const GTransf t = a.Transf();
         GTransf out;
         // Starts at a value that is neither 0 nor 1, so an unwritten flag cannot pass for an
         // answer.
         int healed = -1;
         long status = -1;
         GTransfHealer(t, out, &healed, &status);
         o.Flag(healed);
         o.Expect(status == 0, "GTransfHealer wrote a status other than 0");
         o.Add(out);
         // The status is 0 in both cases, so the flag is what tells a caller that the output is
         // merely a copy of the input.
         if (healed == 0) o.Expect(SameTransf(out, t), "an unhealed transformation changed");
       },
       {Flat(canon::kNullTransf)}},
  };
}

std::vector<Operation> HomogeneousMatrixOperations() {
  return {
      {"G4x4 products and queries", Flat(Perspective4x4(), canon::kDistinct4x4),
       [](Arguments& a, Results& o) {
         G4x4 m = a.Matrix4();
         const G4x4 n = a.Matrix4();
         const G4x4 product = m * n;
         o.Add(product);
         // Rebuilding the matrix from its own sixteen values must give the same numbers, which
         // ties the order Build4x4 reads them in to the order they are stored in.
         o.Expect(SameNumbers(Build4x4(m.m_matrix), m), "Build4x4 is not its values");
         o.Flag(m.IsEqual(n));
         o.Flag(m.IsInvertible());
         o.Flag(m.IsValid());
         o.Flag(m.HasReflection());
         o.Flag(m.HasRotation());
         o.Add(m *= n);
         o.Expect(SameNumbers(m, product), "G4x4 *= G4x4 is not *");
       }},
      {"G4x4 and GTransf", Flat(Perspective4x4(), Transf()),
       [](Arguments& a, Results& o) {
         G4x4 m = a.Matrix4();
         const GTransf t = a.Transf();
         // Kept for the comparison with the in-place form; t * m must also be taken before m
         // changes.
         const G4x4 right = m * t;
         o.Add(right);
         o.Add(t * m);
         o.Add(m *= t);
         o.Expect(SameNumbers(m, right), "G4x4 *= GTransf is not *");
         // The assignment replaces what m held, so it comes after everything that needs the
         // matrix.
         o.Add(m = t);
       }},
      // A singular matrix gives the identity, with status 2 from the free form; the member gives the same.
      {"G4x4 inverse",
       Flat(Perspective4x4()),
       [](Arguments& a, Results& o) {
         G4x4 m = a.Matrix4();
         // The member form has no status to report a singular matrix with, so its result is held
         // against the free form's further down.
         const G4x4 member = o.Honest(Finite(m), [&] { return m.Inverse(); });
         o.Add(member);
         // The sentinel is not the identity, so a singular matrix passes the check below only if
         // Inverse actually wrote the identity.
         G4x4 inverse = canon::kSentinel4x4;
         long status = -1;
         Inverse(m, inverse, &status);
         o.Status(status);
         o.Add(inverse);
         if (status == 2) o.Expect(SameNumbers(inverse, canon::kIdentity4x4), "a singular inverse is not the identity");
         o.Expect(SameNumbers(member, inverse), "the two inverses differ");
         // Input and output are the same object here, so the function must have read what it needs
         // before it writes. It stands last because it overwrites m.
         Inverse(m, m, &status);
         o.Add(m);
       },
       {Flat(canon::kZero4x4)}},
      // The conversion returns 0 or 2; the assignment gives the conversion, or the null transformation where it
      // fails; the rotation angles decompose the same way, and are 0 where the matrix does not decompose.
      {"G4x4 decomposition",
       Flat(Similarity4x4()),
       [](Arguments& a, Results& o) {
         G4x4 m = a.Matrix4();
         GTransf t = kSentinelTransf;
         const long converted = ConvertG4x4ToGTransf(m, t);
         o.Status(converted);
         // t means something only after a conversion that returned 0; otherwise it is not read.
         if (converted == 0) {
           o.Add(t);
           o.Expect(t.m_hasShear == 0, "a decomposed matrix shears");
         }
         GTransf assigned = kSentinelTransf;
         // The assignment has no status, so its result is judged by the conversion's: the null
         // transformation if that failed, exactly t if it succeeded.
         assigned = m;
         o.Add(assigned);
         if (converted != 0) o.Expect(SameTransf(assigned, canon::kNullTransf), "a failed assignment is not null");
         if (converted == 0) o.Expect(SameTransf(assigned, t), "the assignment is not the conversion");
         // Starting at -7 makes an unwritten angle fail both the range check and the check for 0
         // after a failed decomposition.
         double x = -7, y = -7, z = -7;
         const long result = GetRotationAngles(m, &x, &y, &z);
         o.Status(result);
         o.Add(x);
         o.Add(y);
         o.Add(z);
         o.Expect(result == converted, "GetRotationAngles decomposes otherwise");
         if (result == 2) o.Expect(x == 0 && y == 0 && z == 0, "the angles of a failed decomposition are not 0");
         o.Expect(IsAngle(x) && IsAngle(y) && IsAngle(z), "an angle outside [-pi, pi]");
       },
       {Flat(canon::kZero4x4), Flat(Perspective4x4())}},
      {"G4x4 builders", Flat(1.5, 2.0, -0.5, kPoint, kVector, 0.7),
       [](Arguments& a, Results& o) {
         const double s = a.D(), sy = a.D(), sz = a.D();
         const GPosition p = a.Position();
         const GVector v = a.Vector();
         const double angle = a.D();
         double values[16];
         // The first three values are the point's coordinates and the other thirteen are s, so the
         // ordinary array is x, y, z, 1.5, 1.5 and so on. The bound at 3 matters because p has
         // three elements.
         for (int k = 0; k < 16; ++k) values[k] = k < 3 ? p[k] : s;
         o.Add(Build4x4(values));
         G4x4 result;
         // The statuses are gathered with OR, so one that is not 0 stays visible to the end: 0, 2,
         // 0 gives 2. A single check after the last builder then covers them all.
         long status = -1, all = 0;
         Scale4x4(s, result, &status);
         all |= status;
         o.Add(result);
         Scale4x4(s, p, result, &status);
         all |= status;
         o.Add(result);
         Scale4x4(s, sy, sz, result, &status);
         all |= status;
         o.Add(result);
         Scale4x4(s, sy, sz, p, result, &status);
         all |= status;
         o.Add(result);
         Translate4x4(v, result, &status);
         all |= status;
         o.Add(result);
         // The axis is a free vector's components, not normalised, so the rotation and reflection
         // builders have to report 0 whatever its length.
         const GUnitVector axis = {v.m_x, v.m_y, v.m_z};
         Rotate4x4(angle, axis, result, &status);
         all |= status;
         o.Add(result);
         Reflect4x4(axis, result, &status);
         all |= status;
         o.Add(result);
         Reflect4x4(axis, p, result, &status);
         all |= status;
         o.Add(result);
         o.Expect(all == 0, "a builder that cannot fail wrote a status other than 0");
       }},
      // The builders that can fail leave the result untouched when they do.
      {"G4x4 builders that can fail", Flat(0.7, 0.6, 0.8, Direction(), kPoint, OtherDirection()),
       [](Arguments& a, Results& o) {
         const double angle = a.D(), c = a.D(), s = a.D();
         const GUnitVector axis = a.Unit();
         const GPosition p = a.Position();
         const GUnitVector y = a.Unit();
         // Shared by the four calls below: status 2 demands an untouched sentinel, and with
         // another status the matrix goes to the sink.
         const auto check = [&o](const G4x4& result, long status) {
           o.Status(status);
           if (status == 2)
             o.Expect(SameNumbers(result, canon::kSentinel4x4), "a refused builder wrote its result");
           else
             o.Add(result);
         };
         G4x4 result = canon::kSentinel4x4;
         long status = -1;
         Rotate4x4(angle, axis, p, result, &status);
         check(result, status);
         // The sentinel is put back before each call. Without this, a refused builder would leave
         // the matrix of an earlier success in place and be reported as having written it.
         result = canon::kSentinel4x4;
         Rotate4x4(c, s, axis, result, &status);
         check(result, status);
         result = canon::kSentinel4x4;
         Rotate4x4(c, s, axis, p, result, &status);
         check(result, status);
         result = canon::kSentinel4x4;
         Coordinate4x4(p, axis, y, result, &status);
         check(result, status);
       }},
  };
}

}  // namespace

// Joined calls the three functions in this order and appends their entries. A new group in this
// file is reached only once it is named here.
std::vector<Operation> TransfOperations() {
  return Joined({MatrixOperations, TransformationOperations, HomogeneousMatrixOperations});
}

}  // namespace operations
