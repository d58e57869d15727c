// The bad-input sweep of the plane's family: positions, vectors and unit vectors, 2x2 matrices, transformations,
// boxes, and the conversions between the plane and space.
#include <cmath>
#include <cstring>

#include "support/canonical_values.h"
#include "support/kernel_test.h"
#include "sweep/cases.h"
#include "sweep/sweep.h"

using namespace sweep;
using namespace sweep::ordinary;

namespace {

// Sweeps the two-dimensional kernel types through three tables of cases: positions, vectors and
// conversions to and from space; matrices and transformations; and boxes. The tables are joined
// into one family, which the test at the end runs and the settings sweep runs again. In a case,
// the lambda takes its arguments in the order in which Flat lists them, calls operators and
// builders on them, and records the results. Expectations are added where bad input still has a
// definite answer, such as null boxes, tiny divisors and the intervals of angles. Operators that
// change an operand come after the calls that need its first value.
constexpr GPosition2d kPoint2d = {1.5, -2};
constexpr GPosition2d kOtherPoint2d = {-0.5, 4};
constexpr GVector2d kVector2d = {0.25, -1};
constexpr GBox2d kBox2d = {{-1, -2}, {4, 5}};
// Overlaps kBox2d without either holding the other: they meet in (0.5, 1) to (4, 2.5) and their
// union is (-1, -2) to (7, 5).
constexpr GBox2d kOtherBox2d = {{0.5, 1}, {7, 2.5}};
// Low lies above high on both axes. Results are compared with this box byte for byte, so another
// inverted box does not pass for it.
constexpr GBox2d kNullBox2d = {{1e30, 1e30}, {-1e30, -1e30}};
// The reverse of the null box, and the expected result of dividing a box that is not null by a
// divisor near zero.
constexpr GBox2d kInfiniteBox2d = {{-1e30, -1e30}, {1e30, 1e30}};
constexpr GTransf2d kNullTransf2d = {};

// Normalises to (0.6, -0.8), as (3, -4) has length 5.
GUnitVector2d Direction2d() { return BuildUnitVector2d(3, -4); }
GMatrix2d Matrix2d() { return Rotation2d(0.7); }
// Calls the kernel when a table is built, not at program start. The settings sweep sets its
// tolerances before asking for the tables, so these values are computed under them.
GTransf2d Transf2d() { return RotateTransf2d(0.7, kPoint2d) * ScaleTransf2d(1.5); }
// A homogeneous matrix that acts in the plane: Transf2d() lifted to space.
G4x4 Plane4x4() {
  // There is no direct step from the plane to a 4x4 matrix here: the transformation is lifted to
  // space first and then assigned to the matrix.
  GTransf t;
  t.Convert3d(Transf2d());
  G4x4 m;
  m = t;
  return m;
}

template <class T>
bool Same(const T& a, const T& b) {
  // Works on bytes, so equal NaN patterns match and 0.0 differs from -0.0.
  return std::memcmp(&a, &b, sizeof a) == 0;
}

bool HasNaN(const GBox2d& b) {
  // Needed before Spans, whose comparisons are false for a NaN and would report a fault in a union
  // that has no meaningful bounds.
  return std::isnan(b.m_low.m_x) || std::isnan(b.m_low.m_y) || std::isnan(b.m_high.m_x) || std::isnan(b.m_high.m_y);
}

bool Spans(const GBox2d& u, const GBox2d& b) {
  // Inclusive, so a box spans itself.
  return u.m_low.m_x <= b.m_low.m_x && u.m_low.m_y <= b.m_low.m_y && u.m_high.m_x >= b.m_high.m_x &&
         u.m_high.m_y >= b.m_high.m_y;
}

// A mapping of a null box gives the canonical null box.
void ExpectNullStaysNull(Out& o, const GBox2d& box, const GBox2d& mapped) {
  // The kernel's IsNull decides which inputs count as null. Whatever values such a box held, the
  // result must have exactly the bytes of kNullBox2d.
  if (box.IsNull()) o.Expect(Same(mapped, kNullBox2d), "a null box mapped to a box that is not null");
}

std::vector<Case> PositionAndVectorCases() {
  return {
      {"GPosition2d mappings and arithmetic", Flat(kPoint2d, kOtherPoint2d, kVector2d, 0.25, Plane4x4(), Matrix2d()),
       [](Args& a, Out& o) {
         // Not const, because the last two calls change it; the calls before them need the value
         // as read.
         GPosition2d p = a.Position2d();
         const GPosition2d q = a.Position2d();
         const GVector2d v = a.Vector2d();
         const double t = a.D();
         const G4x4 g = a.Matrix4();
         const GMatrix2d m = a.Matrix2d();
         o.Add(g * p);
         o.Add(p * g);
         o.Add(p * m);
         o.Add(m * p);
         o.Add(p + v);
         o.Add(v + p);
         o.Add(p - v);
         o.Add(GDistance(p, q));
         o.Add(Interpolate(t, p, q));
         o.Flag(p.IsEqual(q));
         o.Flag(p.IsNull());
         // r is set back to p before the second operator, so the 2x2 matrix acts on the original
         // position and not on the image under g.
         GPosition2d r = p;
         o.Add(r *= g);
         r = p;
         o.Add(r *= m);
         o.Add(p += v);
         o.Add(p -= v);
       }},
      {"GPosition2d and GTransf2d", Flat(kPoint2d, Transf2d()),
       [](Args& a, Out& o) {
         GPosition2d p = a.Position2d();
         const GTransf2d t = a.Transf2d();
         o.Add(p * t);
         o.Add(p ^ t);
         o.Add(p *= t);
       }},
      // A divisor below DBL_EPSILON in magnitude gives +-1e30 components, whatever the dividend.
      {"GVector2d arithmetic",
       Flat(kVector2d, GVector2d{-1, 0.5}, 4.0, Matrix2d(), Transf2d()),
       [](Args& a, Out& o) {
         GVector2d v = a.Vector2d();
         const GVector2d w = a.Vector2d();
         const double d = a.D();
         const GMatrix2d m = a.Matrix2d();
         const GTransf2d t = a.Transf2d();
         const GVector2d q = v / d;
         o.Add(q);
         // The magnitudes are compared, so either sign passes. With d = 0, a zero vector must give
         // 1e30 components as well. A NaN divisor fails the test and is only recorded.
         if (std::fabs(d) < canon::kEps)
           o.Expect(std::fabs(q.m_x) == 1e30 && std::fabs(q.m_y) == 1e30,
                    "a division by zero is not the +-1e30 vector");
         o.Add(v * m);
         o.Add(m * v);
         o.Add(v * t);
         o.Add(v ^ t);
         o.Add(v % w);
         // Positions are made from the vectors' components to reach the overloads of % that mix a
         // position with a vector.
         o.Add(GPosition2d{v.m_x, v.m_y} % w);
         o.Add(v % GPosition2d{w.m_x, w.m_y});
         o.Add(v * w);
         o.Add(v.GetLength());
         // The divisor doubles as the tolerance here, so special values of d reach this overload
         // too.
         o.Flag(v.IsNull(d));
         o.Flag(v.IsNull());
         o.Flag(v.IsColinear(w));
         o.Flag(v.IsOrthogonal(w));
         o.Flag(v.IsEqual(w));
         const double angle = GiveAngle(v, w);
         o.Add(angle);
         // The interval is open at -pi: opposite vectors must give pi. NaN is accepted, since bad
         // components may have no angle.
         o.Expect(std::isnan(angle) || (-canon::kPi < angle && angle <= canon::kPi), "an angle outside (-pi, pi]");
         // x runs through the six operators without a reset, so an extreme result of one, such as
         // the 1e30 components from x /= d, becomes the input of the next.
         GVector2d x = v;
         o.Add(x += w);
         o.Add(x -= w);
         o.Add(x *= d);
         o.Add(x /= d);
         o.Add(x *= m);
         o.Add(x *= t);
       },
       {Flat(kVector2d, GVector2d{0, 0}, 0.0, Matrix2d(), Transf2d())}},
      {"GUnitVector2d",
       Flat(Direction2d(), kVector2d, 1e-3, kPoint2d, kOtherPoint2d, Matrix2d(), Transf2d()),
       [](Args& a, Out& o) {
         GUnitVector2d u = a.Unit2d();
         const GVector2d v = a.Vector2d();
         const double tol = a.D();
         const GPosition2d p = a.Position2d(), q = a.Position2d();
         const GMatrix2d m = a.Matrix2d();
         const GTransf2d t = a.Transf2d(1);  // sheared: reported, and applied all the same
         // Starts at -1 so that a status the builder did not write cannot be taken for success.
         long status = -1;
         o.Unit(BuildUnitVector2d(v.m_x, v.m_y));
         const GUnitVector2d built = BuildUnitVector2d(v.m_x, v.m_y, tol, &status);
         o.Status(status);
         o.Add(built);
         o.Unit(BuildUnitVector2d(p, q));
         o.Unit(GetPerpVector2d(u));
         o.Unit(u * m);
         o.Unit(m * u);
         o.Unit(u * t);
         o.Unit(u ^ t);
         o.Add(GVector2d(u));
         // w starts again from u before each operator. The last call works on u itself, which
         // nothing reads afterwards.
         GUnitVector2d w = u;
         o.Unit(w *= m);
         w = u;
         o.Unit(w *= t);
         w = u;
         o.Unit(w += v);
         o.Unit(u -= v);
       },
       {Flat(GUnitVector2d{0, 0}, GVector2d{0, 0}, -1.0, kPoint2d, kPoint2d, Matrix2d(), Transf2d())}},
      // Between the plane and space.
      {"Convert2d and Convert3d",
       Flat(kPoint, kVector, Direction(), kBox),
       [](Args& a, Out& o) {
         // These four are not const because the conversions back to space write into them.
         GPosition p = a.Position();
         GVector v = a.Vector();
         GUnitVector u = a.Unit();
         GBox box = a.Box();
         const GPosition2d p2 = p.Convert2d();
         const GVector2d v2 = v.Convert2d();
         const GUnitVector2d u2 = u.Convert2d();
         const GBox2d box2 = box.Convert2d();
         o.Add(p2);
         o.Add(v2);
         o.Unit(u2);
         o.Add(box2);
         // Only the exact null box is held to this; other inverted boxes are just recorded. The
         // second argument list supplies it, along with a unit z vector, whose plane part has no
         // direction.
         if (Same(box, canon::kNullBox)) o.Expect(Same(box2, kNullBox2d), "the null box converted to another box");
         // The way back overwrites the originals, so it has to follow the conversions to the
         // plane.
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

std::vector<Case> MatrixAndTransfCases() {
  return {
      {"GMatrix2d", Flat(Matrix2d(), GMatrix2d{{2, 3, 5, 7}}, Direction2d(), kVector2d, 0.7, 0.6, 0.8),
       [](Args& a, Out& o) {
         GMatrix2d m = a.Matrix2d();
         const GMatrix2d n = a.Matrix2d();
         const GUnitVector2d u = a.Unit2d();
         const GVector2d v = a.Vector2d();
         // Read in the order angle, c, s. The ordinary 0.6 and 0.8 are a true cosine and sine, as
         // 0.36 + 0.64 = 1; swept values need not be.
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
         // The status must be 0 for any matrix, singular or not. What is written to out is
         // recorded without a claim that it is orthogonal.
         o.Expect(status == 0, "MakeOrthogonal wrote a status other than 0");
         // The same vector is passed twice, so the two rows or columns are parallel and the matrix
         // is singular. The two calls cover the unit and plain vector overloads and both values of
         // the last argument.
         o.Add(BuildMatrix2d(u, u, 0));
         o.Add(BuildMatrix2d(v, v, 1));
         o.Add(Rotation2d(angle));
         o.Add(Rotation2d(c, s));
         o.Add(Reflection2d(u));
         o.Add(m *= n);
       }},
      {"GTransf2d",
       Flat(Transf2d(), Transf2d().Inverse()),
       [](Args& a, Out& o) {
         GTransf2d t = a.Transf2d();
         // The ordinary value is the inverse of t, so the product is the identity up to rounding.
         // The second list pairs a null t with an ordinary u, which puts Inverse and GiveRotAngle
         // on a transformation without an inverse.
         const GTransf2d u = a.Transf2d();
         o.Add(t * u);
         o.Add(t.Inverse());
         o.Flag(t.IsEqual(u));
         o.Flag(t.IsIdentity());
         o.Flag(t.IsNull());
         o.Flag(t.IsInvertible());
         long unused;
         const double angle = GiveRotAngle(t, &unused);
         o.Add(angle);
         // A different interval from GiveAngle's: -pi/2 would fail here, while 3 pi/2 would fail
         // there. A full turn has to come back as 0.
         o.Expect(std::isnan(angle) || (0 <= angle && angle < 2 * canon::kPi), "a rotation angle outside [0, 2 pi)");
         o.Add(t *= u);
       },
       {Flat(kNullTransf2d, Transf2d())}},
      {"GTransf2d builders", Flat(kPoint2d, kVector2d, 1.5, 0.7, 0.6, 0.8, Direction2d(), GUnitVector2d{0.6, 0.8}),
       [](Args& a, Out& o) {
         const GPosition2d p = a.Position2d();
         const GVector2d v = a.Vector2d();
         const double s = a.D(), angle = a.D(), c = a.D(), sine = a.D();
         // The ordinary axes (0.6, -0.8) and (0.6, 0.8) have the dot product -0.28, so
         // CoordinateTransf2d is given axes that are not perpendicular even before any value is
         // replaced.
         const GUnitVector2d x = a.Unit2d(), y = a.Unit2d();
         o.Add(BuildTransf2d(Rotation2d(angle), v, s, 1, 0, 0));
         o.Add(ScaleTransf2d(s));
         o.Add(ScaleTransf2d(s, p));
         o.Add(TranslateTransf2d(v));
         o.Add(RotateTransf2d(angle));
         o.Add(RotateTransf2d(angle, p));
         o.Add(RotateTransf2d(c, sine));
         o.Add(RotateTransf2d(c, sine, p));
         o.Add(ReflectTransf2d(x));
         o.Add(ReflectTransf2d(x, p));
         o.Add(CoordinateTransf2d(p, x, y));
       }},
      // The conversion returns 0 or 2. A refused one may have written its partial result (a zero column divided by
      // its length 0 where the relative tolerance is 0, say), which is not judged, as in space.
      {"GTransf2d conversions", Flat(Plane4x4(), Transf()),
       [](Args& a, Out& o) {
         const G4x4 m = a.Matrix4();
         const GTransf t = a.Transf();
         // Given a definite start value, so that a conversion that writes only some members leaves
         // no indeterminate ones behind.
         GTransf2d plane = kNullTransf2d;
         const long result = ConvertG4x4ToGTransf2d(m, plane);
         o.Status(result);
         if (result == 0) {
           o.Add(plane);
           o.Expect(plane.m_hasShear == 0, "a decomposed matrix shears");
         }
         // Flattening and lifting again is not compared with t, as a general transformation in
         // space does not survive the loss of its third dimension.
         const GTransf2d flat = t.Convert2d();
         o.Add(flat);
         GTransf lifted;
         lifted.Convert3d(flat);
         o.Add(lifted);
       }},
  };
}

std::vector<Case> BoxCases() {
  return {
      {"GBox2d builders and queries", Flat(kBox2d, kOtherBox2d, kPoint2d, 1e-3),
       [](Args& a, Out& o) {
         GBox2d b = a.Box2d(), c = a.Box2d();
         const GPosition2d p = a.Position2d();
         const double tol = a.D();
         // Mixes corners of both boxes with the swept position, so a special value in any of the
         // three sources reaches the builder.
         GPosition2d points[3] = {b.m_low, c.m_high, p};
         o.Add(BuildBox2d(3, points));
         // Low comes from one box and high from the other, so swept values can put them in the
         // wrong order.
         o.Add(BuildBox2d(b.m_low, c.m_high));
         o.Add(BuildBox2d(p.m_x, p.m_y, tol, tol));
         o.Add(BuildBox2d(p, 7));
         o.Add(BuildBox2d(p.m_x, p.m_y));
         o.Flag(b.IsNull());
         o.Flag(b.IsEqual(c));
         o.Flag(b.IsIntersectTol(c, tol));
         o.Add(b.Distance(c));
         GPosition2d corners[4];
         b.GiveCorners(corners);
         for (const GPosition2d& corner : corners) o.Add(corner);
         o.Flag(b >> p);
         o.Flag(p << b);
         o.Flag(b >> c);
         o.Flag(b << c);
       }},
      // Intersection and union as in space.
      {"GBox2d & and |",
       Flat(kBox2d, kOtherBox2d),
       [](Args& a, Out& o) {
         GBox2d b = a.Box2d();
         const GBox2d c = a.Box2d();
         const GBox2d meet = b & c, join = b | c;
         o.Add(meet);
         o.Add(join);
         // Taken from b and c before the in-place operators. The case of two null boxes must be
         // tested first: the branches after it would ask for the other operand's bytes, which may
         // be a null box in another form than kNullBox2d.
         const bool bNull = b.IsNull(), cNull = c.IsNull();
         if (bNull || cNull) o.Expect(Same(meet, kNullBox2d), "an intersection with a null box is not the null box");
         if (bNull && cNull)
           o.Expect(Same(join, kNullBox2d), "the union of two null boxes is not the null box");
         else if (bNull)
           o.Expect(Same(join, c), "a null box changed the union");
         else if (cNull)
           o.Expect(Same(join, b), "a null box changed the union");
         else if (!HasNaN(b) && !HasNaN(c))
           o.Expect(Spans(join, b) && Spans(join, c), "a union does not contain both boxes");
         // d takes the intersection so that b still has its first value for the union.
         GBox2d d = b;
         o.Add(d &= c);
         o.Add(b |= c);
       },
       {Flat(kNullBox2d, kOtherBox2d), Flat(kBox2d, kInfiniteBox2d)}},
      // A null box maps to the canonical null box; a divisor below DBL_EPSILON gives the infinite box.
      {"GBox2d scaling and mappings",
       Flat(kBox2d, 2.5, Matrix2d(), Transf2d(), kVector2d),
       [](Args& a, Out& o) {
         GBox2d box = a.Box2d();
         const double s = a.D();
         const GMatrix2d m = a.Matrix2d();
         const GTransf2d t = a.Transf2d();
         const GVector2d v = a.Vector2d();
         // The order counts: the check after the loop takes images[2] to be box / s.
         const GBox2d images[] = {box * s, s * box, box / s, box * m, m * box, box * t};
         for (const GBox2d& image : images) {
           o.Add(image);
           ExpectNullStaysNull(o, box, image);
         }
         // A null box is left out because it must stay null even under such a divisor, which the
         // loop above has already checked.
         if (std::fabs(s) < canon::kEps && !box.IsNull())
           o.Expect(Same(images[2], kInfiniteBox2d), "a division by zero is not the infinite box");
         // x is reset to box before each operator. The translations come last and act on box
         // itself, since the null checks above need it as read.
         GBox2d x = box;
         o.Add(x *= s);
         x = box;
         o.Add(x /= s);
         x = box;
         o.Add(x *= m);
         x = box;
         o.Add(x *= t);
         o.Add(box += v);
         o.Add(box -= v);
       },
       {Flat(kNullBox2d, 2.5, Matrix2d(), Transf2d(), kVector2d),
        Flat(kBox2d, 0.0, Matrix2d(), kNullTransf2d, kVector2d)}},
  };
}

}  // namespace

// The cases keep the order of the three functions. The name is declared in cases.h, which lets the
// definition be qualified with sweep:: from outside that namespace.
std::vector<Case> sweep::PlaneFamilyCases() { return Joined({PositionAndVectorCases, MatrixAndTransfCases, BoxCases}); }

namespace {

class PlaneSweep : public KernelTest {};

// One test covers the whole family, under the tolerances the fixture leaves in force.
TEST_F(PlaneSweep, EveryArgumentTakesEverySpecialValue) { Sweep(PlaneFamilyCases()); }

}  // namespace
