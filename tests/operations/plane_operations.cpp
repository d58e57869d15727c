// The table's entries for the plane's family.
// Positions, vectors and unit vectors, 2x2 matrices, transformations, boxes, and the conversions between the plane and
// space.
#include <climits>
#include <cmath>

#include "operations/box_checks.h"
#include "operations/checks.h"
#include "operations/entry_makers.h"
#include "operations/ordinary.h"
#include "operations/table.h"
#include "support/canonical_values.h"

namespace operations {

using namespace ordinary;

namespace {

// Builds the table entries that run the library's plane operations and judge their results. Each
// entry flattens its ordinary arguments with Flat into a list of doubles, and its lambda reads
// them back from Arguments, so the reads must keep the order and types of the list. The lambda
// then calls the operations, passes what they return to Results, and states through Expect what
// must hold, such as an in-place form agreeing with the free one. Some entries carry further lists
// of degenerate arguments for the same lambda. PlaneOperations joins the four groups into one
// vector.
constexpr GPosition2d kPoint2d = {1.5, -2};
constexpr GPosition2d kOtherPoint2d = {-0.5, 4};
constexpr GVector2d kVector2d = {0.25, -1};
constexpr GBox2d kBox2d = {{-1, -2}, {4, 5}};
constexpr GBox2d kOtherBox2d = {{0.5, 1}, {7, 2.5}};

// Normalised by its length 5, this is (0.6, -0.8).
GUnitVector2d Direction2d() { return BuildUnitVector2d(3, -4); }
GMatrix2d Matrix2d() { return Rotation2d(0.7); }
// Turning about kPoint2d rather than the origin gives the transformation a translation besides its
// rotation and scaling, so that a mapping that dropped any of the three would show.
GTransf2d Transf2d() { return RotateTransf2d(0.7, kPoint2d) * ScaleTransf2d(1.5); }
// A homogeneous matrix that acts in the plane: Transf2d() lifted to space.
G4x4 Plane4x4() {
  GTransf t;
  // The lift takes two steps: Convert3d fills a space transformation from the plane one, and the
  // matrix is then assigned from that.
  t.Convert3d(Transf2d());
  G4x4 m;
  m = t;
  return m;
}

std::vector<Operation> ElementAccess() {
  return {
      // Any index gives an element inside the value, the same through the const and the other access; a 2x2 matrix
      // gives its row, the second for an index beyond it.
      {"GPosition2d, GVector2d, GUnitVector2d, GBox2d and GMatrix2d elements",
       Flat(kPoint2d, kVector2d, Direction2d(), kBox2d, canon::kDistinctMatrix2d),
       [](Arguments& a, Results& o) {
         GPosition2d p = a.Position2d();
         GVector2d v = a.Vector2d();
         GUnitVector2d u = a.Unit2d();
         GBox2d b = a.Box2d();
         const GMatrix2d m = a.Matrix2d();
         const GPosition2d& cp = p;
         const GVector2d& cv = v;
         const GUnitVector2d& cu = u;
         const GBox2d& cb = b;
         // The first index is the arguments' own, anything up to UINT_MAX. The fixed 2 is the
         // first index past a value of two components, so the case beyond the range runs on every
         // call.
         for (unsigned i : {static_cast<unsigned>(a.Count(1, UINT_MAX)), 2u}) {
           // Inside compares addresses, so the non-const access has to refer into the value
           // itself. An access that returned a copy would fail here even with the right number.
           o.Expect(Inside(p[i], p) && Inside(v[i], v) && Inside(u[i], u) && Inside(b[i], b),
                    "an element outside its value");
           // This does not fix which element an index beyond the range gives, only that both
           // accesses choose the same one, bit for bit.
           o.Expect(SameNumbers(cp[i], p[i]) && SameNumbers(cv[i], v[i]) && SameNumbers(cu[i], u[i]) &&
                        SameNumbers(cb[i], b[i]),
                    "the const element access reads another element");
           o.Add(cp[i] + cv[i] + cu[i]);
           o.Add(cb[i]);
           const GVector2d row = m[i];
           // The expected row is worked out apart from the operator: index 0 gives elements 0 and
           // 1 of m_matrix, while 1, 2 and anything above give k = 1, hence elements 2 and 3.
           const unsigned k = i < 1 ? i : 1;
           o.Add(row);
           o.Expect(SameNumbers(row, GVector2d{m.m_matrix[2 * k], m.m_matrix[2 * k + 1]}),
                    "GMatrix2d::operator[] is not the row");
         }
       }},
  };
}

std::vector<Operation> PositionAndVectorOperations() {
  return {
      // In place the 4x4 matrix is on the left, the 2x2 matrix on the right; a distance is never negative.
      {"GPosition2d mappings and arithmetic", Flat(kPoint2d, kOtherPoint2d, kVector2d, 0.25, Plane4x4(), Matrix2d()),
       [](Arguments& a, Results& o) {
         GPosition2d p = a.Position2d();
         const GPosition2d q = a.Position2d();
         const GVector2d v = a.Vector2d();
         const double t = a.D();
         const G4x4 g = a.Matrix4();
         const GMatrix2d m = a.Matrix2d();
         // Taken while p still has its first value, since the in-place forms below are compared
         // with these two.
         const GPosition2d left = g * p, right = p * m;
         o.Add(left);
         o.Add(p * g);
         o.Add(right);
         o.Add(m * p);
         o.Add(p + v);
         o.Add(v + p);
         o.Add(p - v);
         const double distance = GDistance(p, q);
         o.Add(distance);
         // Written as a negation so that a NaN distance passes; distance >= 0 would reject it.
         o.Expect(!(distance < 0), "a negative distance");
         o.Add(Interpolate(t, p, q));
         o.Flag(p.IsEqual(q));
         o.Flag(p.IsNull());
         GPosition2d r = p;
         o.Add(r *= g);
         o.Expect(SameNumbers(r, left), "GPosition2d *= G4x4 is not G4x4 * GPosition2d");
         // Each in-place form has to start from p again, or it would map the result of the one
         // before and could not match the free form.
         r = p;
         o.Add(r *= m);
         o.Expect(SameNumbers(r, right), "GPosition2d *= GMatrix2d is not *");
         // These two change p itself, so they come after every other use of it. Adding v and
         // taking it away again may round, so p is not expected to come back exactly.
         o.Add(p += v);
         o.Add(p -= v);
       }},
      {"GPosition2d and GTransf2d", Flat(kPoint2d, Transf2d()),
       [](Arguments& a, Results& o) {
         GPosition2d p = a.Position2d();
         const GTransf2d t = a.Transf2d();
         // Computed before p *= t overwrites p, so that both forms map the same position.
         const GPosition2d mapped = p * t;
         o.Add(mapped);
         o.Add(p ^ t);
         o.Add(p *= t);
         o.Expect(SameNumbers(p, mapped), "GPosition2d *= GTransf2d is not *");
       }},
      // A divisor below DBL_EPSILON in magnitude gives +-1e30 components, whatever the dividend.
      {"GVector2d arithmetic",
       Flat(kVector2d, GVector2d{-1, 0.5}, 4.0, Matrix2d(), Transf2d()),
       [](Arguments& a, Results& o) {
         GVector2d v = a.Vector2d();
         const GVector2d w = a.Vector2d();
         const double d = a.D();
         const GMatrix2d m = a.Matrix2d();
         const GTransf2d t = a.Transf2d();
         const GVector2d q = v / d;
         o.Add(q);
         // The magnitudes alone are compared, which leaves the signs of the components open. The
         // ordinary divisor 4 skips this check and the degenerate 0 reaches it; a NaN divisor
         // fails the comparison, and nothing is judged.
         if (std::fabs(d) < canon::kEps)
           o.Expect(std::fabs(q.m_x) == 1e30 && std::fabs(q.m_y) == 1e30,
                    "a division by zero is not the +-1e30 vector");
         const GVector2d mapped = v * t;
         o.Add(v * m);
         o.Add(m * v);
         o.Add(mapped);
         o.Add(v ^ t);
         o.Add(v % w);
         o.Add(GPosition2d{v.m_x, v.m_y} % w);
         o.Add(v % GPosition2d{w.m_x, w.m_y});
         o.Add(v * w);
         o.Add(v.GetLength());
         // The divisor d serves as the argument of IsNull as well, so the list needs no number of
         // its own for it.
         o.Flag(v.IsNull(d));
         o.Flag(v.IsNull());
         o.Flag(v.IsColinear(w));
         o.Flag(v.IsOrthogonal(w));
         o.Flag(v.IsEqual(w));
         const double angle = GiveAngle(v, w);
         o.Add(angle);
         // Stricter than IsAngle, which admits -pi. For the opposite vectors (-1, 0) and (1, 0)
         // the cross product is -1 * 0 - 0 * 1 = -0, and atan2(-0, -1) is -pi, so an angle taken
         // straight from atan2 would fail here.
         o.Expect(std::isnan(angle) || (-kPi < angle && angle <= kPi), "an angle outside (-pi, pi]");
         GVector2d x = v;
         o.Add(x /= d);
         o.Expect(SameNumbers(x, q), "GVector2d /= is not /");
         x = v;
         o.Add(x *= t);
         o.Expect(SameNumbers(x, mapped), "GVector2d *= GTransf2d is not *");
         // From here each step works on the result of the last. With a divisor of 0, x *= d gives
         // zeros and x /= d then gives the 1e30 components, so the last two mappings also meet
         // very large numbers.
         x = v;
         o.Add(x += w);
         o.Add(x -= w);
         o.Add(x *= d);
         o.Add(x /= d);
         o.Add(x *= m);
         o.Add(x *= t);
       },
       // A null second vector and divisor; opposite vectors whose cross product is -0, whose angle is pi, not -pi;
       // vectors whose components lie within the null length where their lengths do not, which are not null.
       {Flat(kVector2d, GVector2d{0, 0}, 0.0, Matrix2d(), Transf2d()),
        Flat(GVector2d{-1, 0}, GVector2d{1, 0}, 4.0, Matrix2d(), Transf2d()),
        Flat(GVector2d{1e-14, 1e-14}, GVector2d{-1e-14, 1e-14}, 4.0, Matrix2d(), Transf2d())}},
      // A refused normalisation gives the null unit vector.
      {"GUnitVector2d",
       Flat(Direction2d(), kVector2d, 1e-3, kPoint2d, kOtherPoint2d, Matrix2d(), Transf2d()),
       [](Arguments& a, Results& o) {
         GUnitVector2d u = a.Unit2d();
         const GVector2d v = a.Vector2d();
         const double tol = a.D();
         const GPosition2d p = a.Position2d(), q = a.Position2d();
         const GMatrix2d m = a.Matrix2d();
         const GTransf2d t = a.Transf2d(1);  // sheared: reported, and applied all the same
         // The value -1 is neither of the statuses that IsStatus accepts, so a call that leaves
         // the status unwritten can be told from one that sets it.
         long status = -1;
         o.Unit(BuildUnitVector2d(v.m_x, v.m_y));
         const GUnitVector2d built = BuildUnitVector2d(v.m_x, v.m_y, tol, &status);
         o.Status(status);
         // Kept as plain numbers and not as a unit vector, because the tolerance is the caller's;
         // the degenerate list passes -1 together with the vector (0, 0).
         o.Add(built);
         // Reads as "if refused, then null". SameNumbers compares bits, so a component of -0 would
         // not pass for the 0 expected.
         o.Expect(status != 2 || SameNumbers(built, GUnitVector2d{0, 0}),
                  "a refused normalisation is not the null vector");
         o.Unit(BuildUnitVector2d(p, q));
         o.Unit(GetPerpVector2d(u));
         o.Unit(u * m);
         o.Unit(m * u);
         o.Unit(u * t);
         o.Unit(u ^ t);
         o.Add(GVector2d(u));
         // w is set back to u before each in-place form, and u itself is changed only by the last
         // line. Here the in-place results are judged as unit vectors and not compared with the
         // free forms.
         GUnitVector2d w = u;
         o.Unit(w *= m);
         w = u;
         o.Unit(w *= t);
         w = u;
         o.Unit(w += v);
         o.Unit(u -= v);
       },
       {Flat(GUnitVector2d{0, 0}, GVector2d{0, 0}, -1.0, kPoint2d, kPoint2d, Matrix2d(), Transf2d())}},
      // Between the plane and space: the canonical null box stays the canonical null box.
      {"Convert2d and Convert3d",
       Flat(kPoint, kVector, Direction(), kBox),
       [](Arguments& a, Results& o) {
         GPosition p = a.Position();
         GVector v = a.Vector();
         GUnitVector u = a.Unit();
         GBox box = a.Box();
         // All four plane values are taken first, because the Convert3d calls below write over the
         // space values they come from. The check on the null box needs the first box too, so it
         // also stands before them.
         const GPosition2d p2 = p.Convert2d();
         const GVector2d v2 = v.Convert2d();
         const GUnitVector2d u2 = u.Convert2d();
         const GBox2d box2 = box.Convert2d();
         o.Add(p2);
         o.Add(v2);
         // Dropping z from the ordinary direction (2, -3, 6) / 7 leaves a length of sqrt(13) / 7,
         // about 0.52, so the conversion must normalise again for its result to count as a unit
         // vector.
         o.Unit(u2);
         o.Add(box2);
         if (SameNumbers(box, kNullBox))
           o.Expect(SameNumbers(box2, kNullBox2d), "the null box converted to another box");
         p.Convert3d(p2);
         v.Convert3d(v2);
         u.Convert3d(u2);
         box.Convert3d(box2);
         o.Add(p);
         o.Add(v);
         o.Add(u);
         o.Add(box);
       },
       {Flat(kPoint, kVector, canon::kUnitZ, canon::kNullBox)}},
  };
}

std::vector<Operation> MatrixAndTransfOperations() {
  return {
      {"GMatrix2d", Flat(Matrix2d(), GMatrix2d{{2, 3, 5, 7}}, Direction2d(), kVector2d, 0.7, 0.6, 0.8),
       [](Arguments& a, Results& o) {
         GMatrix2d m = a.Matrix2d();
         const GMatrix2d n = a.Matrix2d();
         const GUnitVector2d u = a.Unit2d();
         const GVector2d v = a.Vector2d();
         const double angle = a.D(), c = a.D(), s = a.D();
         o.Add(m * n);
         o.Add(m.Transpose());
         o.Add(m[0]);
         o.Add(GetDeterminant(m));
         o.Flag(m.IsEqual(n));
         o.Flag(m.IsIdentity());
         o.Flag(m.IsNull());
         o.Flag(m.IsEuclidean());
         GMatrix2d out;
         long status = -1;
         MakeOrthogonal(m, out, &status);
         o.Add(out);
         // No matrix is excused, a singular one included. As the status starts at -1, a call that
         // never wrote it would fail here too.
         o.Expect(status == 0, "MakeOrthogonal wrote a status other than 0");
         // The ordinary flags are 0 here and 1 in the next call, so both values of the third
         // argument are run. The same vector serves for both axes.
         o.Add(BuildMatrix2d(u, u, a.Int(0)));
         o.Add(BuildMatrix2d(v, v, a.Int(1)));
         o.Add(Rotation2d(angle));
         // The pair is read on its own and need not belong to angle. The ordinary 0.6 and 0.8 are
         // a true cosine and sine, as 0.36 + 0.64 = 1.
         o.Add(Rotation2d(c, s));
         o.Add(Reflection2d(u));
         o.Add(m *= n);
       }},
      // The rotation angle lies in [0, 2 pi).
      {"GTransf2d",
       Flat(Transf2d(), Transf2d().Inverse()),
       [](Arguments& a, Results& o) {
         GTransf2d t = a.Transf2d();
         const GTransf2d u = a.Transf2d();
         // The ordinary u is the inverse of t, so this product comes out near the identity. It is
         // kept for the comparison with t *= u, which has to come last because it changes t.
         const GTransf2d composed = t * u;
         o.Add(composed);
         o.Add(t.Inverse());
         o.Flag(t.IsEqual(u));
         o.Flag(t.IsIdentity());
         o.Flag(t.IsNull());
         o.Flag(t.IsInvertible());
         long unused;
         const double angle = GiveRotAngle(t, &unused);
         o.Add(angle);
         // The upper end is excluded: an angle of -1e-17 wrapped by adding 2 pi rounds to 2 pi
         // itself and would fail. NaN is let through.
         o.Expect(std::isnan(angle) || (0 <= angle && angle < 2 * kPi), "a rotation angle outside [0, 2 pi)");
         o.Add(t *= u);
         o.Expect(SameTransf(t, composed), "GTransf2d *= is not *");
       },
       {Flat(canon::kNullTransf2d, Transf2d())}},
      // BuildTransf2d stores the low 8 bits of each flag it is given.
      {"GTransf2d builders", Flat(kPoint2d, kVector2d, 1.5, 0.7, 0.6, 0.8, Direction2d(), GUnitVector2d{0.6, 0.8}),
       [](Arguments& a, Results& o) {
         const GPosition2d p = a.Position2d();
         const GVector2d v = a.Vector2d();
         const double s = a.D(), angle = a.D(), c = a.D(), sine = a.D();
         const GUnitVector2d x = a.Unit2d(), y = a.Unit2d();
         // The three flags are read inside ExpectFlagsStored, after all the numbers above. A flag
         // of 256 must be stored as 0, and 257 as 1.
         ExpectFlagsStored(a, o, [&](int rotation, int reflection, int shear) {
           return BuildTransf2d(Rotation2d(angle), v, s, rotation, reflection, shear);
         });
         o.Add(ScaleTransf2d(s));
         o.Add(ScaleTransf2d(s, p));
         o.Add(TranslateTransf2d(v));
         o.Add(RotateTransf2d(angle));
         o.Add(RotateTransf2d(angle, p));
         o.Add(RotateTransf2d(c, sine));
         o.Add(RotateTransf2d(c, sine, p));
         o.Add(ReflectTransf2d(x));
         o.Add(ReflectTransf2d(x, p));
         // The ordinary axes are (0.6, -0.8) and (0.6, 0.8), whose dot product is -0.28, so this
         // call is given axes that are not perpendicular.
         o.Add(CoordinateTransf2d(p, x, y));
       }},
      // The conversion returns 0 or 2. A refused one may have written its partial result (a zero column divided by
      // its length 0 where the relative tolerance is 0, say), which is not judged, as in space.
      {"GTransf2d conversions", Flat(Plane4x4(), Transf()),
       [](Arguments& a, Results& o) {
         const G4x4 m = a.Matrix4();
         const GTransf t = a.Transf();
         GTransf2d plane = canon::kNullTransf2d;
         const long result = ConvertG4x4ToGTransf2d(m, plane);
         o.Status(result);
         if (result == 0) {
           o.Add(plane);
           o.Expect(plane.m_hasShear == 0, "a decomposed matrix shears");
         }
         // Going to the plane and back is not compared with t: the ordinary t turns about the axis
         // (1, 2, 2), which leaves the plane, and the plane form cannot hold such a rotation.
         const GTransf2d flat = t.Convert2d();
         o.Add(flat);
         GTransf lifted;
         lifted.Convert3d(flat);
         o.Add(lifted);
       }},
  };
}

std::vector<Operation> BoxOperations2d() {
  return {
      {"GBox2d builders and queries", Flat(kBox2d, kOtherBox2d, kPoint2d, 1e-3),
       [](Arguments& a, Results& o) {
         const GBox2d b = a.Box2d(), c = a.Box2d();
         const GPosition2d p = a.Position2d();
         const double tol = a.D();
         const GPosition2d first[3] = {b.m_low, c.m_high, p};
         // The lambda picks the overload of BuildBox2d that takes a count and an array, since an
         // overloaded name cannot be passed to the template by itself.
         ExpectBoundingBox<GBox2d>(a, o, first,
                                   [](unsigned long n, GPosition2d* points) { return BuildBox2d(n, points); });
         // The corners come from two different boxes, so for arguments other than the ordinary
         // ones the low corner may lie above the high one. Nothing is expected of the result's
         // order.
         o.Add(BuildBox2d(b.m_low, c.m_high));
         o.Add(BuildBox2d(p.m_x, p.m_y, tol, tol));
         o.Add(BuildBox2d(p, a.Int(7)));
         o.Add(BuildBox2d(p.m_x, p.m_y));
         ExpectQueries<GBox2d, GPosition2d, 4>(a, o, b, c, p, tol);
       }},
      // Intersection and union as in space.
      {"GBox2d & and |",
       Flat(kBox2d, kOtherBox2d),
       [](Arguments& a, Results& o) {
         const GBox2d b = a.Box2d(), c = a.Box2d();
         ExpectSetOperations(o, b, c);
       },
       {Flat(kNullBox2d, kOtherBox2d), Flat(kBox2d, kInfiniteBox2d)}},
      // A null box maps to the canonical null box; a divisor below DBL_EPSILON gives the infinite box; the in-place
      // forms are the free ones.
      {"GBox2d scaling and mappings",
       Flat(kBox2d, 2.5, Matrix2d(), Transf2d(), kVector2d),
       [](Arguments& a, Results& o) {
         GBox2d box = a.Box2d();
         const double s = a.D();
         const GMatrix2d m = a.Matrix2d();
         const GTransf2d t = a.Transf2d();
         const GVector2d v = a.Vector2d();
         // The checks below refer to these by position: 0 is box * s, 2 is box / s, 3 is box * m
         // and 5 is box * t. Add new images at the end, or change those indices too.
         const GBox2d images[] = {box * s, s * box, box / s, box * m, m * box, box * t};
         for (const GBox2d& image : images) {
           o.Add(image);
           ExpectNullStaysNull(o, box, image);
         }
         // A null box is left out because its rule comes first: it must stay the null box even
         // when divided by 0.
         if (std::fabs(s) < canon::kEps && !box.IsNull())
           o.Expect(SameNumbers(images[2], kInfiniteBox2d), "a division by zero is not the infinite box");
         GBox2d x = box;
         o.Add(x *= s);
         o.Expect(SameNumbers(x, images[0]), "GBox2d *= s is not *");
         x = box;
         o.Add(x /= s);
         o.Expect(SameNumbers(x, images[2]), "GBox2d /= s is not /");
         x = box;
         o.Add(x *= m);
         o.Expect(SameNumbers(x, images[3]), "GBox2d *= GMatrix2d is not *");
         x = box;
         o.Add(x *= t);
         o.Expect(SameNumbers(x, images[5]), "GBox2d *= GTransf2d is not *");
         // The translations change box itself, so they follow every comparison that starts from
         // it.
         o.Add(box += v);
         o.Add(box -= v);
       },
       {Flat(kNullBox2d, 2.5, Matrix2d(), Transf2d(), kVector2d),
        Flat(kBox2d, 0.0, Matrix2d(), canon::kNullTransf2d, kVector2d)}},
  };
}

}  // namespace

std::vector<Operation> PlaneOperations() {
  // The functions are passed by name, and a new group of entries reaches the table only if it is
  // added to this list.
  return Joined({ElementAccess, PositionAndVectorOperations, MatrixAndTransfOperations, BoxOperations2d});
}

}  // namespace operations
