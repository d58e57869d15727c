// The geometry target's operations on positions, vectors, unit vectors, matrices, transformations and 4x4 matrices.
#include <cfloat>
#include <cmath>
#include <cstdlib>

#include "Quenril.h"
#include "fuzz_input.h"
#include "fuzz_values.h"
#include "geometry_operations.h"

namespace fuzz {

namespace {

// The double nearest to pi. The range checks below compare against it with no slack, so an angle
// one rounding step beyond it already fails.
constexpr double kPi = 3.141592653589793;
// A value to preset results with: a builder that refuses must leave its output alone, so finding
// all sixteen -7s afterwards shows that nothing was written.
constexpr G4x4 kSentinel4x4 = {{-7, -7, -7, -7, -7, -7, -7, -7, -7, -7, -7, -7, -7, -7, -7, -7}};
// Preset like the 4x4 sentinel, but with its flags at 1. A successful decomposition has to clear
// the shear flag, which would go unnoticed if it started at 0.
const GTransf kSentinelTransf = {{{-7, -7, -7, -7, -7, -7, -7, -7, -7}}, {-7, -7, -7}, -7, 1, 1, 1};

// NaN is accepted first because non-finite input may give it and it would fail both comparisons.
// Both ends of the range count as inside.
bool IsAngle(double a) { return std::isnan(a) || (-kPi <= a && a <= kPi); }

// Every element access: any index gives an element inside the value.
void Indices(FuzzInput& in) {
  // The index is deliberately not reduced to 0..2, since the operators must cope with any 32-bit
  // value.
  const unsigned i = in.Uint32();
  GPosition p = Position(in);
  GVector v = Vector(in);
  // Takes the raw components without normalising them, as only the element access matters here.
  GUnitVector u = {v.m_x, v.m_y, v.m_z};
  // References to const pick the const overloads of operator[], which must reach the same element
  // as the non-const ones for the same index.
  const GPosition& cp = p;
  const GVector& cv = v;
  const GUnitVector& cu = u;
  Require(Inside(p[i], p) && Inside(v[i], v) && Inside(u[i], u), "an element outside its value");
  Require(SameNumbers(cp[i], p[i]) && SameNumbers(cv[i], v[i]) && SameNumbers(cu[i], u[i]),
          "the const element access reads another element");
}

}  // namespace

// Decodes one set of operands, then checks the operators on them in groups: positions, vectors,
// unit vectors, and last the batch mappings. A compound assignment is compared with the binary
// form it must equal. Operations without such a counterpart are held to a range or a unit length,
// or are merely run. The order of the reads from the input decides which bytes become which
// operand, so moving one changes what a saved input tests.
void VectorOperations(FuzzInput& in) {
  Indices(in);
  GPosition p = Position(in);
  GVector v = Vector(in);
  GUnitVector u = Unit(in);
  const GMatrix m = Matrix(in);
  const GTransf t = Transf(in);
  const G4x4 g = Matrix4(in);
  const double d = in.Double();

  const GPosition q = Position(in);
  GPosition mapped = p;
  // The in-place form puts the matrix on the left. Only the copy changes, so p still holds the
  // original operand for g * p and for the checks below.
  Require(SameNumbers(mapped *= g, g * p), "GPosition *= G4x4 is not G4x4 * GPosition");
  // The matrix on the right is a different mapping from g * p, so it is not compared with it. The
  // result feeds the interpolation below.
  const GPosition row = p * g;
  // The copy is restored before each mapping so that they do not accumulate. The result by the
  // matrix is dropped, while the one by the transformation is kept for the interpolation.
  mapped = p;
  mapped *= m;
  mapped = p;
  mapped *= t;
  const GPosition back = p ^ t;
  // Equality with itself is only required of finite coordinates: infinity minus infinity is NaN,
  // and no NaN difference lies within a tolerance.
  Require(p.IsEqual(p) == 1 || !AllFinite(p), "a finite position differs from itself");
  Require(IsBoolean(p.IsEqual(q)) && IsBoolean(p.IsNull()), "a position test is no boolean");
  // The parameter is any double and not limited to 0..1, so this also extrapolates. The results
  // have no expected value and are only computed.
  const GPosition between[] = {Interpolate(d, p, mapped), Interpolate(d, row, back)};
  (void)between;

  const GVector quotient = v / d;
  // A divisor this small counts as zero whatever the vector holds: for d = 1e-17 and v = (3, 0,
  // -2), each component must have magnitude 1e30, even the one that was 0. The signs are left
  // unchecked. A NaN divisor fails the comparison and skips the check.
  if (std::fabs(d) < DBL_EPSILON)
    Require(std::fabs(quotient.m_x) == 1e30 && std::fabs(quotient.m_y) == 1e30 && std::fabs(quotient.m_z) == 1e30,
            "a division by zero is not the +-1e30 vector");
  GVector w = v;
  Require(SameNumbers(w /= d, quotient), "GVector /= is not /");
  w = v;
  Require(SameNumbers(w *= g, g * v), "GVector *= G4x4 is not G4x4 * GVector");
  w = v;
  Require(SameNumbers(w *= t, v * t), "GVector *= GTransf is not GVector * GTransf");
  const GVector unmapped = v ^ t;
  Require(IsBoolean(v.IsNull()) && IsBoolean(v.IsNull(d)) && IsBoolean(v.IsEqual(unmapped)) &&
              IsBoolean(v.IsColinear(unmapped)) && IsBoolean(v.IsOrthogonal(unmapped)),
          "a vector test is no boolean");
  // An angle between two vectors is unsigned, hence the lower bound 0 and not -pi as in IsAngle.
  const double angle = GiveAngle(v, unmapped);
  Require(std::isnan(angle) || (0 <= angle && angle <= kPi), "an angle outside [0, pi]");

  // Normalisation: finite numbers give a unit vector or the null unit vector, and the status says which.
  long status = -1;
  // The status starts at -1, which is neither 0 nor 2, so a call that forgets to write it fails
  // the next check.
  const GUnitVector built = BuildUnitVector(v.m_x, v.m_y, v.m_z, d, &status);
  Require(IsStatus(status), "a status neither 0 nor 2");
  Require(status == 0 || SameNumbers(built, GUnitVector{0, 0, 0}), "a refused normalisation is not the null vector");
  if (AllFinite(v)) Require(IsUnitOrNull(BuildUnitVector(v.m_x, v.m_y, v.m_z)), "a normalisation is no unit vector");
  if (AllFinite(u)) Require(IsUnitOrNull(GetPerpVector(u)), "a perpendicular is no unit vector");
  Require(IsUnitOrNull(BuildUnitVector(p, q)), "a direction is no unit vector");
  // Collected in one array so that the same requirement covers the mappings from either side and
  // the inverse mapping.
  const GUnitVector images[] = {
      Honest(Finite(u, m), [&] { return u * m; }), Honest(Finite(u, m), [&] { return m * u; }),
      Honest(Finite(u, t), [&] { return u * t; }), u ^ t,
      Honest(Finite(u, g), [&] { return u * g; }), Honest(Finite(u, g), [&] { return g * u; })};
  for (const GUnitVector& image : images) Require(IsUnitOrNull(image), "a mapped direction is no unit vector");
  GUnitVector x = u;
  Require(SameNumbers(x *= g, g * u), "GUnitVector *= G4x4 is not G4x4 * GUnitVector");
  x = u;
  Require(SameNumbers(x *= m, u * m), "GUnitVector *= GMatrix is not GUnitVector * GMatrix");
  x = u;
  Require(SameNumbers(x *= t, u * t), "GUnitVector *= GTransf is not GUnitVector * GTransf");
  x = u;
  // The operands of && run left to right, so the subtraction starts from the result of the
  // addition and not from u. The vector v may have any length, so both results need normalising
  // again.
  Require(IsUnitOrNull(x += v) && IsUnitOrNull(x -= v), "a sum of directions is no unit vector");
  Require(
      IsBoolean(u.IsNull()) && IsBoolean(u.IsEqual(v)) && IsBoolean(u.IsColinear(v)) && IsBoolean(u.IsOrthogonal(v)),
      "a unit-vector test is no boolean");
  // ModifyOrthoVector changes its second argument, so copies are passed. The vector form is only
  // run; the unit-vector form must also leave a unit or null vector.
  GVector b = v;
  ModifyOrthoVector(GVector(u), b);
  x = u;
  ModifyOrthoVector(v, x);
  Require(IsUnitOrNull(x), "an orthogonalised direction is no unit vector");

  // The batch mappings of positions and of unit vectors of the input (vectors take the same paths).
  unsigned long count;
  // DecodedArray sets count and hands over the block, which this function frees after the last
  // position mapping. The same variable then takes the number of unit vectors.
  GPosition* points = DecodedArray<GPosition>(in, count, Position);
  const char* differs = "a batch position mapping differs from the single mapping";
  // The element is taken by value because *= changes it. The lambda's deduced return type is a
  // plain value too, so no reference to the parameter escapes.
  RequireBatchMapping(
      points, count, [&](GPosition y) { return y *= t; },
      [&](const GPosition* a, unsigned long n, GPosition* o) { MapPositions(a, n, t, o); }, differs);
  RequireBatchMapping(
      points, count, [&](GPosition y) { return y *= m; },
      [&](const GPosition* a, unsigned long n, GPosition* o) { MapPositions(a, n, m, o); }, differs);
  RequireBatchMapping(
      points, count, [&](const GPosition& y) { return y * g; },
      [&](const GPosition* a, unsigned long n, GPosition* o) { MapPositions(a, n, g, o); }, differs);
  // Here the matrix comes first in both the single and the batch call. Swapping the order in just
  // one of them would compare two different mappings.
  RequireBatchMapping(
      points, count, [&](const GPosition& y) { return g * y; },
      [&](const GPosition* a, unsigned long n, GPosition* o) { MapPositions(g, a, n, o); }, differs);
  // The operator ^ is the mapping by the inverse, so its batch counterpart is the ByInverse
  // function with the same t.
  RequireBatchMapping(
      points, count, [&](const GPosition& y) { return y ^ t; },
      [&](const GPosition* a, unsigned long n, GPosition* o) { MapPositionsByInverse(a, n, t, o); }, differs);
  std::free(points);
  GUnitVector* units = DecodedArray<GUnitVector>(in, count, Unit);
  differs = "a batch unit-vector mapping differs from the single mapping";
  RequireBatchMapping(
      units, count, [&](const GUnitVector& y) { return y * m; },
      [&](const GUnitVector* a, unsigned long n, GUnitVector* o) { MapUnitVectors(a, n, m, o); }, differs);
  RequireBatchMapping(
      units, count, [&](const GUnitVector& y) { return m * y; },
      [&](const GUnitVector* a, unsigned long n, GUnitVector* o) { MapUnitVectors(m, a, n, o); }, differs);
  RequireBatchMapping(
      units, count, [&](const GUnitVector& y) { return y * g; },
      [&](const GUnitVector* a, unsigned long n, GUnitVector* o) { MapUnitVectors(a, n, g, o); }, differs);
  RequireBatchMapping(
      units, count, [&](const GUnitVector& y) { return g * y; },
      [&](const GUnitVector* a, unsigned long n, GUnitVector* o) { MapUnitVectors(g, a, n, o); }, differs);
  RequireBatchMapping(
      units, count, [&](const GUnitVector& y) { return y ^ t; },
      [&](const GUnitVector* a, unsigned long n, GUnitVector* o) { MapUnitVectorsByInverse(a, n, t, o); }, differs);
  std::free(units);
}

// Checks the 3x3 matrix: row access, product, transpose, tests, the two ways to make it
// orthogonal, and the builders.
void MatrixOperations(FuzzInput& in) {
  GMatrix m = Matrix(in);
  const GMatrix n = Matrix(in);
  const unsigned i = in.Uint32();
  const GVector row = m[i];
  // An index above 2 reads the last row: i = 1 expects elements 3, 4 and 5, while i = 9 is clamped
  // to 2 and expects 6, 7 and 8.
  Require(SameNumbers(row, GVector{m.m_matrix[3 * (i < 2 ? i : 2)], m.m_matrix[3 * (i < 2 ? i : 2) + 1],
                                   m.m_matrix[3 * (i < 2 ? i : 2) + 2]}),
          "GMatrix::operator[] is not the row");
  const GMatrix product = m * n;
  GMatrix inPlace = m;
  Require(SameNumbers(inPlace *= n, product), "GMatrix *= is not *");
  // Transposing only moves elements and computes nothing, so the round trip must be exact.
  Require(SameNumbers(m.Transpose().Transpose(), m), "the transpose of the transpose is not the matrix");
  Require(IsBoolean(m.IsEqual(n)) && IsBoolean(m.IsIdentity()) && IsBoolean(m.IsNull()) && IsBoolean(m.IsEuclidean()),
          "a matrix test is no boolean");
  const double det = GetDeterminant(m);
  (void)det;
  double length = -1, dot = -1;
  CheckOrthogonal(m, &length, &dot);
  // Written as "not negative" so that a NaN measure passes, while the initial -1 still fails if a
  // measure is never written.
  Require(!(length < 0) && !(dot < 0), "a drift measure is negative");
  GMatrix out;
  long status = -1;
  MakeOrthogonal(m, out, &status);
  Require(status == 0, "MakeOrthogonal wrote a status other than 0");
  // The output still holds the result of MakeOrthogonal. A failed iteration must therefore copy m
  // into it, and leaving it alone is not enough.
  MakeOrthogonalIt(m, out, &status);
  Require(IsStatus(status), "a status neither 0 nor 2");
  Require(status == 0 || SameNumbers(out, m), "a failed iteration changed the matrix");
  // The values c and s are independent doubles, not the cosine and sine of one angle, so the
  // rotation built from them need not be a true rotation.
  const double angle = in.Double(), c = in.Double(), s = in.Double();
  const GUnitVector axis = Unit(in);
  // Passing the same vector three times gives a singular matrix, a case the builder has to get
  // through. The results are not compared with anything.
  const GMatrix built[] = {Rotation(angle, axis), Rotation(c, s, axis), Reflection(axis),
                           BuildMatrix(axis, axis, axis, in.Int()), BuildMatrix(row, row, row, in.Int())};
  (void)built;
}

// Checks transformations: composition and inverse with their flags, the angles, the builders, and
// the functions that report through a status.
void TransfOperations(FuzzInput& in) {
  GTransf t = Transf(in);
  const GTransf u = Transf(in);
  const GTransf composed = t * u;
  Require(IsBoolean(composed.m_hasRotation) && IsBoolean(composed.m_hasReflection) && IsBoolean(composed.m_hasShear),
          "a composed flag is neither 0 nor 1");
  GTransf inPlace = t;
  Require(SameTransf(inPlace *= u, composed), "GTransf *= is not *");
  const GTransf inverse = t.Inverse();
  Require(inverse.m_hasRotation == t.m_hasRotation && inverse.m_hasShear == t.m_hasShear, "the inverse lost a flag");
  Require(IsBoolean(t.IsEqual(u)) && IsBoolean(t.IsIdentity()) && IsBoolean(t.IsNull()) && IsBoolean(t.IsInvertible()),
          "a transformation test is no boolean");

  // The value -7 lies outside [-pi, pi], so an angle that is never written fails IsAngle.
  double x = -7, y = -7, z = -7;
  GPosition position;
  Require(GetRotAngles(t, &x, &y, &z, position) == 0, "GetRotAngles returned other than 0");
  Require(IsAngle(x) && IsAngle(y) && IsAngle(z), "an angle outside [-pi, pi]");
  Require(SameNumbers(position, GPosition{t.m_translation.m_x, t.m_translation.m_y, t.m_translation.m_z}),
          "GetRotAngles' position is not the translation");

  const GPosition p = Position(in), q = Position(in);
  const GUnitVector a = Unit(in), b = Unit(in), c = Unit(in), d = Unit(in);
  const double s = in.Double(), angle = in.Double(), cosine = in.Double(), sine = in.Double();
  const GTransf built[] = {ScaleTransf(s),
                           ScaleTransf(s, p),
                           TranslateTransf(GVector(a)),
                           RotateTransf(angle, a),
                           RotateTransf(angle, a, p),
                           RotateTransf(cosine, sine, a),
                           RotateTransf(cosine, sine, a, p),
                           ReflectTransf(a),
                           ReflectTransf(a, p),
                           CoordinateTransf(p, a, b),
                           CoordinateTransf(p, a),
                           BuildTransf(t.m_matrix, t.m_translation, s, in.Int(), in.Int(), in.Int())};
  (void)built;

  // The whole record is compared after a refusal, so a partial write shows up as well.
  GTransf result = kSentinelTransf;
  long status = -1;
  OldToNewTransf(p, a, b, q, c, d, result, &status);
  Require(IsStatus(status), "a status neither 0 nor 2");
  Require(status == 0 || SameTransf(result, kSentinelTransf), "a refused OldToNewTransf wrote its result");

  GUnitVector normal = {-7, -7, -7};
  GVector translation;
  const long mirrored = GetMirrorPlaneNormal(t, normal, translation);
  Require(IsStatus(mirrored), "GetMirrorPlaneNormal returned neither 0 nor 2");
  // The translation is required whatever the return value, so it must be written even when no
  // mirror plane is found.
  Require(SameNumbers(translation, t.m_translation), "the mirror's translation is not the transformation's");

  GTransf healed;
  int ok = -1;
  GTransfHealer(t, healed, &ok, &status);
  Require(status == 0 && IsBoolean(ok), "GTransfHealer's outputs");
  // The output has no initial value here, so when ok is 0 the function must have copied t into it.
  Require(ok == 1 || SameTransf(healed, t), "an unhealed transformation changed");
}

// Checks 4x4 matrices: products, inversion, the decomposition in its three forms, and the
// builders.
void HomogeneousOperations(FuzzInput& in) {
  G4x4 m = Matrix4(in);
  const G4x4 n = Matrix4(in);
  const GTransf t = Transf(in);
  G4x4 inPlace = m;
  // Between matrices, *= puts the new factor on the right, unlike the *= of positions and vectors,
  // which puts the matrix on the left.
  Require(SameNumbers(inPlace *= n, m * n), "G4x4 *= G4x4 is not *");
  inPlace = m;
  Require(SameNumbers(inPlace *= t, m * t), "G4x4 *= GTransf is not *");
  const G4x4 left = t * m;
  (void)left;
  Require(IsBoolean(m.IsEqual(n)) && IsBoolean(m.IsInvertible()) && IsBoolean(m.IsValid()) &&
              IsBoolean(m.HasReflection()) && IsBoolean(m.HasRotation()),
          "a 4x4 test is no boolean");

  // A singular matrix has the identity for its inverse, with status 2 from the free form.
  G4x4 inverse = kSentinel4x4;
  long status = -1;
  // The sentinel is not the identity, so on a singular matrix the function has to write its
  // fallback. The member form must then give the same result.
  Inverse(m, inverse, &status);
  Require(IsStatus(status), "a status neither 0 nor 2");
  Require(status == 0 || SameNumbers(inverse, kIdentity4x4), "a singular inverse is not the identity");
  Require(SameNumbers(Honest(Finite(m), [&] { return m.Inverse(); }), inverse), "the two inverses differ");

  // The decomposition returns 0 or 2; a failed one assigns the null transformation and has no angles.
  GTransf converted = kSentinelTransf;
  const long result = ConvertG4x4ToGTransf(m, converted);
  Require(IsStatus(result), "the conversion returned neither 0 nor 2");
  if (result == 0)
    Require(IsBoolean(converted.m_hasRotation) && IsBoolean(converted.m_hasReflection) && converted.m_hasShear == 0,
            "a decomposition's flags");
  // Starting from the sentinel shows that a failed assignment really overwrites the old value with
  // the null transformation.
  GTransf assigned = kSentinelTransf;
  assigned = m;
  Require(result == 0 ? SameTransf(assigned, converted) : SameTransf(assigned, kNullTransf),
          "the assignment is not the conversion");
  double x = -7, y = -7, z = -7;
  const long angles = GetRotationAngles(m, &x, &y, &z);
  // Both functions must accept and refuse the same matrices, so their return values are compared
  // directly.
  Require(angles == result, "GetRotationAngles decomposes otherwise");
  Require(angles == 0 || (x == 0 && y == 0 && z == 0), "a failed decomposition has angles");
  Require(IsAngle(x) && IsAngle(y) && IsAngle(z), "an angle outside [-pi, pi]");

  // The builders that can fail leave their result untouched when they do; the others always write status 0.
  const double angle = in.Double(), c = in.Double(), s = in.Double();
  const GUnitVector axis = Unit(in), y2 = Unit(in);
  const GPosition p = Position(in);
  // True for a success as well: it fails only on an invalid status or on a refusal that wrote to
  // r. A success overwrites r, so the sentinel must be restored before the next call.
  const auto refused = [](const G4x4& r, long st) { return IsStatus(st) && (st == 0 || SameNumbers(r, kSentinel4x4)); };
  G4x4 r = kSentinel4x4;
  Rotate4x4(angle, axis, p, r, &status);
  Require(refused(r, status), "a refused Rotate4x4 wrote its result");
  r = kSentinel4x4;
  Rotate4x4(c, s, axis, r, &status);
  Require(refused(r, status), "a refused Rotate4x4 wrote its result");
  r = kSentinel4x4;
  Rotate4x4(c, s, axis, p, r, &status);
  Require(refused(r, status), "a refused Rotate4x4 wrote its result");
  r = kSentinel4x4;
  Coordinate4x4(p, axis, y2, r, &status);
  Require(refused(r, status), "a refused Coordinate4x4 wrote its result");
  // Each call overwrites status, so the values are gathered by OR: 0, 2, 0 leaves 2, and one
  // failure is enough to fail the check at the end. The matrices themselves are not compared, so r
  // needs no reset.
  long all = 0;
  Scale4x4(s, r, &status);
  all |= status;
  Scale4x4(s, p, r, &status);
  all |= status;
  // The angle, c and s serve here simply as three arbitrary scale factors.
  Scale4x4(angle, c, s, r, &status);
  all |= status;
  Scale4x4(angle, c, s, p, r, &status);
  all |= status;
  Translate4x4(GVector(axis), r, &status);
  all |= status;
  Rotate4x4(angle, axis, r, &status);
  all |= status;
  Reflect4x4(axis, r, &status);
  all |= status;
  Reflect4x4(axis, p, r, &status);
  all |= status;
  Require(all == 0, "a builder that cannot fail wrote a status other than 0");
  const G4x4 values = Build4x4(m.m_matrix);
  Require(SameNumbers(values, m), "Build4x4 is not its values");
}

}  // namespace fuzz
