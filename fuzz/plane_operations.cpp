// The geometry target's operations on the plane's family: positions, vectors, unit vectors, 2x2 matrices,
// transformations, boxes, and the conversions between the plane and space.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "Quenril.h"
#include "fuzz_input.h"
#include "fuzz_values.h"
#include "geometry_operations.h"

namespace fuzz {

namespace {

// Checks the plane's operations on operands decoded from the fuzzer's bytes. PlaneOperations
// spends one byte on choosing one of three groups, which decodes its own operands, so the order of
// the reads decides what an input means. The groups compare in-place forms with free forms bit for
// bit, hold angles, flags and statuses to their ranges, and check the boxes' null and containment
// rules. Results that are only cast to void are computed for the sanitizers to watch. A broken
// rule aborts the run through Require, and the groups share no state but the input's read
// position.
constexpr double kPi = 3.141592653589793;
constexpr GBox2d kNullBox2d = {{1e30, 1e30}, {-1e30, -1e30}};
constexpr GBox2d kInfiniteBox2d = {{-1e30, -1e30}, {1e30, 1e30}};

GPosition2d Position2d(FuzzInput& in) { return {in.Double(), in.Double()}; }
GVector2d Vector2d(FuzzInput& in) { return {in.Double(), in.Double()}; }
// The byte is read before the coordinates in both cases, so the choice does not shift the data
// that follows. The raw case gives directions of any length, NaN included.
GUnitVector2d Unit2d(FuzzInput& in) {
  const bool normalised = in.Byte() & 1;
  const GUnitVector2d u = {in.Double(), in.Double()};
  return normalised ? BuildUnitVector2d(u.m_x, u.m_y) : u;
}
GMatrix2d Matrix2d(FuzzInput& in) {
  if (in.Byte() & 1) return Rotation2d(in.Double());
  return {{in.Double(), in.Double(), in.Double(), in.Double()}};
}
// When choice is a multiple of 4 the result is a rotation about a point combined with a scaling;
// otherwise the fields are raw and bits 2 to 4 of choice become the flags. A choice of 21 is raw
// (21 % 4 is 1) and sets rotation 1, reflection 0 and shear 1.
GTransf2d Transf2d(FuzzInput& in) {
  const uint8_t choice = in.Byte();
  if (choice % 4 == 0) {
    const double angle = in.Double(), scale = in.Double();
    return RotateTransf2d(angle, Position2d(in)) * ScaleTransf2d(scale);
  }
  const GMatrix2d m = Matrix2d(in);
  const GVector2d t = Vector2d(in);
  return {m,
          t,
          in.Double(),
          static_cast<unsigned char>(choice >> 2 & 1),
          static_cast<unsigned char>(choice >> 3 & 1),
          static_cast<unsigned char>(choice >> 4 & 1)};
}
// Case 1 stores two corners as they come, so low may exceed high or hold a NaN; cases 2 and 3 go
// through BuildBox2d.
GBox2d Box2d(FuzzInput& in) {
  switch (in.Byte() % 4) {
    case 0:
      return kNullBox2d;
    case 1:
      return {Position2d(in), Position2d(in)};
    default: {
      // The first corner is read in its own statement because C++ leaves the order of function
      // arguments open, and two reads in one call could swap the corners between compilers.
      const GPosition2d a = Position2d(in);
      return BuildBox2d(a, Position2d(in));
    }
  }
}

bool SameTransf2d(const GTransf2d& a, const GTransf2d& b) {
  return SameNumbers(a.m_matrix, b.m_matrix) && SameNumbers(a.m_translation, b.m_translation) &&
         SameNumbers(a.m_scaling, b.m_scaling) && a.m_hasRotation == b.m_hasRotation &&
         a.m_hasReflection == b.m_hasReflection && a.m_hasShear == b.m_hasShear;
}

// Values that are not finite pass, so callers need not exclude overflow. The squared length may
// differ from 1 by 64 * DBL_EPSILON, about 1.4e-14, to leave room for rounding.
bool IsUnitOrNull2d(const GUnitVector2d& u) {
  if (!AllFinite(u)) return true;
  const double q = u.m_x * u.m_x + u.m_y * u.m_y;
  return std::fabs(q - 1) <= 64 * DBL_EPSILON || (u.m_x == 0 && u.m_y == 0);
}

// A NaN in either box makes a comparison false, so callers must exclude NaN before they require
// this.
bool Spans(const GBox2d& u, const GBox2d& b) {
  return u.m_low.m_x <= b.m_low.m_x && u.m_low.m_y <= b.m_low.m_y && u.m_high.m_x >= b.m_high.m_x &&
         u.m_high.m_y >= b.m_high.m_y;
}

bool Contains(const GBox2d& b, const GPosition2d& p) {
  return b.m_low.m_x <= p.m_x && p.m_x <= b.m_high.m_x && b.m_low.m_y <= p.m_y && p.m_y <= b.m_high.m_y;
}

void RequireNullStaysNull(const GBox2d& box, const GBox2d& image) {
  if (box.IsNull()) Require(SameNumbers(image, kNullBox2d), "a null 2D box mapped to a box that is not null");
}

void VectorsAndTransformations(FuzzInput& in) {
  // The index is any 32-bit number, so indexing has to land inside the value whatever it is given.
  const unsigned i = in.Uint32();
  GPosition2d p = Position2d(in);
  GVector2d v = Vector2d(in);
  GUnitVector2d u = Unit2d(in);
  Require(Inside(p[i], p) && Inside(v[i], v) && Inside(u[i], u), "an element outside its value");
  const GMatrix2d m = Matrix2d(in);
  const GTransf2d t = Transf2d(in), w = Transf2d(in);
  const G4x4 g = Matrix4(in);
  const double d = in.Double();

  // q is set back to p before each in-place product, since the one before has overwritten it.
  // After the last one q stays at p * t and is the second position in the calls below.
  GPosition2d q = p;
  Require(SameNumbers(q *= g, g * p), "GPosition2d *= G4x4 is not G4x4 * GPosition2d");
  q = p;
  Require(SameNumbers(q *= m, p * m), "GPosition2d *= GMatrix2d is not *");
  q = p;
  Require(SameNumbers(q *= t, p * t), "GPosition2d *= GTransf2d is not *");
  const GPosition2d moved[] = {p * g, m * p, p ^ t, p + v, v + p, p - v, Interpolate(d, p, q)};
  (void)moved;
  // Written as a negation so that a NaN distance passes; only a value truly below zero fails.
  Require(!(GDistance(p, q) < 0), "a negative distance");

  const GVector2d quotient = v / d;
  // Either sign of 1e30 is accepted. A divisor of exactly DBL_EPSILON, which Double can return, is
  // not below the limit and so is not held to this rule.
  if (std::fabs(d) < DBL_EPSILON)
    Require(std::fabs(quotient.m_x) == 1e30 && std::fabs(quotient.m_y) == 1e30, "a division by zero is not +-1e30");
  GVector2d x = v;
  Require(SameNumbers(x /= d, quotient), "GVector2d /= is not /");
  x = v;
  Require(SameNumbers(x *= t, v * t), "GVector2d *= GTransf2d is not *");
  // x is v * t by now. The range is half open: pi itself is accepted and -pi is not, while NaN
  // passes.
  const double angle = GiveAngle(v, x);
  Require(std::isnan(angle) || (-kPi < angle && angle <= kPi), "an angle outside (-pi, pi]");
  Require(IsBoolean(v.IsNull()) && IsBoolean(v.IsNull(d)) && IsBoolean(v.IsColinear(x)) &&
              IsBoolean(v.IsOrthogonal(x)) && IsBoolean(v.IsEqual(x)) && IsBoolean(p.IsEqual(q)) &&
              IsBoolean(p.IsNull()),
          "a 2D test is no boolean");
  const double products[] = {v % x, v * x, v.GetLength(), GPosition2d{p} % v};
  (void)products;

  // Starting from -1, which IsStatus rejects, reveals a builder that never writes its status. A
  // status of 2 must come with the vector (0, 0), compared bit for bit, so a negative zero would
  // fail.
  long status = -1;
  const GUnitVector2d built = BuildUnitVector2d(v.m_x, v.m_y, d, &status);
  Require(IsStatus(status) && (status == 0 || SameNumbers(built, GUnitVector2d{0, 0})), "BuildUnitVector2d's status");
  if (AllFinite(v)) Require(IsUnitOrNull2d(BuildUnitVector2d(v.m_x, v.m_y)), "a 2D normalisation is no unit vector");
  // Only u has to be finite for the check; m and t may hold anything, because an image that is not
  // finite passes IsUnitOrNull2d.
  const GUnitVector2d images[] = {GetPerpVector2d(u), u * m, m * u, u * t, u ^ t, BuildUnitVector2d(p, q)};
  for (const GUnitVector2d& image : images)
    if (AllFinite(u)) Require(IsUnitOrNull2d(image), "a mapped 2D direction is no unit vector");

  const GTransf2d composed = t * w;
  Require(IsBoolean(composed.m_hasRotation) && IsBoolean(composed.m_hasReflection) && IsBoolean(composed.m_hasShear),
          "a composed flag is neither 0 nor 1");
  GTransf2d inPlace = t;
  Require(SameTransf2d(inPlace *= w, composed), "GTransf2d *= is not *");
  (void)t.Inverse();
  Require(IsBoolean(t.IsEqual(w)) && IsBoolean(t.IsIdentity()) && IsBoolean(t.IsNull()) && IsBoolean(t.IsInvertible()),
          "a 2D transformation test is no boolean");
  const double rotation = GiveRotAngle(t, &status);
  Require(std::isnan(rotation) || (0 <= rotation && rotation < 2 * kPi), "a rotation angle outside [0, 2 pi)");
  GTransf2d converted;
  Require(IsStatus(ConvertG4x4ToGTransf2d(g, converted)), "the 2D conversion returned neither 0 nor 2");
  const GUnitVector2d axis = Unit2d(in);
  const GTransf2d built2d[] = {ScaleTransf2d(d),
                               ScaleTransf2d(d, p),
                               TranslateTransf2d(v),
                               RotateTransf2d(d),
                               RotateTransf2d(d, p),
                               RotateTransf2d(v.m_x, v.m_y),
                               RotateTransf2d(v.m_x, v.m_y, p),
                               ReflectTransf2d(axis),
                               ReflectTransf2d(axis, p),
                               CoordinateTransf2d(p, u, axis),
                               BuildTransf2d(m, v, d, in.Int(), in.Int(), in.Int())};
  (void)built2d;
  GMatrix2d orthogonal;
  MakeOrthogonal(m, orthogonal, &status);
  Require(status == 0, "MakeOrthogonal wrote a status other than 0");
  const GMatrix2d matrices[] = {m * m,
                                m.Transpose(),
                                Rotation2d(v.m_x, v.m_y),
                                Reflection2d(axis),
                                BuildMatrix2d(u, axis, in.Int()),
                                BuildMatrix2d(v, v, in.Int())};
  (void)matrices;
  Require(IsBoolean(m.IsEqual(orthogonal)) && IsBoolean(m.IsIdentity()) && IsBoolean(m.IsNull()) &&
              IsBoolean(m.IsEuclidean()),
          "a 2x2 matrix test is no boolean");
  (void)m[i];
  (void)GetDeterminant(m);
}

void Boxes(FuzzInput& in) {
  const GBox2d a = Box2d(in), b = Box2d(in);
  const GBox2d join = a | b, meet = a & b;
  const bool aNull = a.IsNull(), bNull = b.IsNull();
  // The case of two null boxes comes first because it demands the canonical null box, whatever
  // numbers the operands hold. With one null box the union must be the other operand bit for bit.
  // Boxes with a NaN are left out of the last case, where Spans would fail on them.
  if (aNull && bNull)
    Require(SameNumbers(join, kNullBox2d), "the union of two null 2D boxes is not the null box");
  else if (aNull)
    Require(SameNumbers(join, b), "a null 2D box changed the union");
  else if (bNull)
    Require(SameNumbers(join, a), "a null 2D box changed the union");
  else if (!HasNaN(a) && !HasNaN(b))
    Require(Spans(join, a) && Spans(join, b), "a 2D union does not contain both boxes");
  if (aNull || bNull) Require(SameNumbers(meet, kNullBox2d), "an intersection with a null 2D box is not null");
  GBox2d inPlace = a;
  // The && fixes the order: inPlace is first the union, then is reset to a and becomes the
  // intersection, which the distance and tolerance tests below use as their second box.
  Require(SameNumbers(inPlace |= b, join) && SameNumbers((inPlace = a) &= b, meet), "a 2D in-place set operation");

  const double s = in.Double();
  const GMatrix2d m = Matrix2d(in);
  const GTransf2d t = Transf2d(in);
  // The checks below pick these by position: 0 is a * s, 2 is a / s, 3 is a * m and 5 is a * t.
  const GBox2d images[] = {a * s, s * a, a / s, a * m, m * a, a * t};
  for (const GBox2d& image : images) RequireNullStaysNull(a, image);
  if (std::fabs(s) < DBL_EPSILON && !aNull) Require(SameNumbers(images[2], kInfiniteBox2d), "a 2D box divided by 0");
  GBox2d x = a;
  // Each step after the first resets x to a, so every in-place form starts from the same box as
  // its free form.
  Require(SameNumbers(x *= s, images[0]) && SameNumbers((x = a) /= s, images[2]) &&
              SameNumbers((x = a) *= m, images[3]) && SameNumbers((x = a) *= t, images[5]),
          "a 2D in-place mapping is not its free form");
  const GVector2d v = Vector2d(in);
  x += v;
  x -= v;

  const GPosition2d p = Position2d(in);
  const unsigned i = in.Uint32();
  GBox2d c = a;
  Require(Inside(c[i], c), "a corner outside its 2D box");
  Require(IsBoolean(c >> p) && IsBoolean(p << c) && IsBoolean(c >> b) && IsBoolean(c << b) && IsBoolean(c.IsEqual(b)) &&
              IsBoolean(c.IsIntersectTol(inPlace, s)),
          "a 2D box test is no boolean");
  Require(!(c.Distance(inPlace) < 0), "a negative distance");
  GPosition2d corners[4];
  c.GiveCorners(corners);

  // The bounding box of positions in an array of exactly their number contains each of them.
  const uint8_t n = in.Byte() % 16;
  // The block holds exactly n positions, so that AddressSanitizer sees a read of one too many; for
  // n = 0 one byte is requested and a null pointer is passed instead.
  GPosition2d* points = static_cast<GPosition2d*>(std::malloc(n == 0 ? 1 : n * sizeof(GPosition2d)));
  bool anyNaN = false;
  for (uint8_t k = 0; k < n; ++k) {
    points[k] = Position2d(in);
    anyNaN = anyNaN || HasNaN(points[k]);
  }
  const GBox2d bounds = BuildBox2d(n, n == 0 ? nullptr : points);
  if (n == 0) Require(SameNumbers(bounds, kNullBox2d), "the 2D box of no positions is not the null box");
  // One NaN anywhere turns the check off for all positions, since Contains is false for a NaN
  // coordinate.
  if (!anyNaN)
    for (uint8_t k = 0; k < n; ++k) Require(Contains(bounds, points[k]), "a 2D bounding box misses a position");
  std::free(points);
  const GBox2d built[] = {BuildBox2d(p, b.m_high), BuildBox2d(p.m_x, p.m_y, s, s), BuildBox2d(p, in.Int()),
                          BuildBox2d(p.m_x, p.m_y)};
  (void)built;
}

// Between the plane and space: the canonical null box stays the canonical null box.
void Conversions(FuzzInput& in) {
  GPosition p = Position(in);
  GVector v = Vector(in);
  GUnitVector u = Unit(in);
  // Half the byte values force the canonical null box, so that the check on its conversion is
  // reached often. That check compares bits, so it does not apply to other null boxes.
  GBox box = in.Byte() & 1 ? kNullBox : Box(in);
  GTransf t = Transf(in);
  const GBox2d box2 = box.Convert2d();
  if (SameBits(box, kNullBox)) Require(SameNumbers(box2, kNullBox2d), "the null box converted to another box");
  const GUnitVector2d u2 = u.Convert2d();
  if (AllFinite(u)) Require(IsUnitOrNull2d(u2), "a converted direction is no unit vector");
  const GTransf2d t2 = t.Convert2d();
  Require(IsBoolean(t2.m_hasRotation) && IsBoolean(t2.m_hasReflection), "a converted transformation's flags");
  // The way back to space is only run; its results are not compared with the values before.
  p.Convert3d(p.Convert2d());
  v.Convert3d(v.Convert2d());
  u.Convert3d(u2);
  box.Convert3d(box2);
  t.Convert3d(t2);
}

}  // namespace

void PlaneOperations(FuzzInput& in) {
  // Past the end of the data the byte is 0, which selects the first group with operands decoded
  // from zeros.
  switch (in.Byte() % 3) {
    case 0:
      return VectorsAndTransformations(in);
    case 1:
      return Boxes(in);
    default:
      return Conversions(in);
  }
}

}  // namespace fuzz
