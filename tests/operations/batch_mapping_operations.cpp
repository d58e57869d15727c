// The table's entries for the batch mappings: every form of MapPositions, MapVectors, MapUnitVectors and MapBoxes,
// and their forms by an inverse, each held to its single mapping.
#include <cstring>
#include <initializer_list>

#include "operations/checks.h"
#include "operations/ordinary.h"
#include "operations/table.h"
#include "support/canonical_values.h"

namespace operations {

using namespace ordinary;

namespace {

// A batch over elements in arrays of exactly their number (the fixed elements first, then as many as the fuzz target
// asks for) gives each element the single mapping's numbers, into another array and in place; a missing array is
// refused and nothing is written.
template <class T, class Single, class Batch>
void ExpectBatchMapping(Arguments& a, Results& o, std::initializer_list<T> fixed, Single single, Batch batch) {
  // Without the fuzz target n is the number of fixed elements, five in each call here, so the
  // entry's argument list needs no numbers for further ones.
  const unsigned long n = a.Count(fixed.size(), 23);
  T* in = a.Array<T>(n);
  T* out = a.Array<T>(n);
  T* inPlace = a.Array<T>(n);
  const T* next = fixed.begin();
  // With n = 8 the five fixed elements are followed by three read from the source; with n = 3 just
  // the first three fixed ones are used.
  for (unsigned long i = 0; i < n; ++i) in[i] = next != fixed.end() ? *next++ : a.Read<T>();
  // The copy must be made before the batch runs on it, as that call overwrites its own source.
  std::memcpy(inPlace, in, n * sizeof(T));
  batch(in, n, out);
  batch(inPlace, n, inPlace);
  bool agrees = true;
  // The in-place result is compared with out and not with a second single mapping, which is enough
  // because out[i] has just been held to the single one. This relies on in being unchanged by the
  // first batch call.
  for (unsigned long i = 0; i < n; ++i)
    agrees = agrees && SameNumbers(out[i], single(in[i])) && SameNumbers(inPlace[i], out[i]);
  o.Expect(agrees, "a batch mapping differs from the single mapping");
  // From here inPlace is a copy of the finished results and serves as the destination that must
  // stay untouched. Only the first of the three calls is given it; the other two have no
  // destination and are tried for coming back at all.
  std::memcpy(inPlace, out, n * sizeof(T));
  batch(nullptr, n, inPlace);
  batch(in, n, nullptr);
  batch(nullptr, 0, nullptr);
  // The comparison is by bytes, so even a zero that changed its sign would show. With n = 0 it
  // compares nothing and holds.
  o.Expect(std::memcmp(inPlace, out, n * sizeof(T)) == 0, "a batch without its source wrote its destination");
}

// Each entry reads one element and the mappings, then hands ExpectBatchMapping pairs of lambdas:
// the single mapping as the reference and the batch form under test. Both must name the same
// mapping with its operands on the same side. The lists after the function are further argument
// sets, with null transformations and zero matrices, and must follow the same reading order.
std::vector<Operation> Space() {
  return {
      {"MapPositions and MapPositionsByInverse",
       Flat(kPoint, Transf(), Matrix(), Perspective4x4()),
       [](Arguments& a, Results& o) {
         // The list is used up in this order: 3 numbers for the position, 13 for the
         // transformation, 9 for the matrix and 16 for the 4x4 matrix, 41 in all.
         const GPosition p = a.Position();
         const GTransf t = a.Transf();
         const GMatrix m = a.Matrix();
         const G4x4 g = a.Matrix4();
         // Five is a multiple of neither two nor four, so a batch that works in lanes of such a
         // width also has a remainder to map. 1e300 overflows once squared, and -0.0 brings in a
         // signed zero.
         const std::initializer_list<GPosition> fixed = {p, kPoint, kOtherPoint, GPosition{0, -0.0, 1e300}, kPoint};
         // The lambda takes its position by value because *= changes it; through a reference to
         // the source it would alter the element that the batch is compared on.
         ExpectBatchMapping(
             a, o, fixed, [&](GPosition x) { return x *= t; },
             [&](const GPosition* in, unsigned long n, GPosition* out) { MapPositions(in, n, t, out); });
         ExpectBatchMapping(
             a, o, fixed, [&](GPosition x) { return x *= m; },
             [&](const GPosition* in, unsigned long n, GPosition* out) { MapPositions(in, n, m, out); });
         ExpectBatchMapping(
             a, o, fixed, [&](const GPosition& x) { return x * g; },
             [&](const GPosition* in, unsigned long n, GPosition* out) { MapPositions(in, n, g, out); });
         // The matrix stands in the batch call where it stands in the product: g before the array
         // is g * x, g after the count is x * g. Swapping one without the other would compare two
         // different mappings.
         ExpectBatchMapping(
             a, o, fixed, [&](const GPosition& x) { return g * x; },
             [&](const GPosition* in, unsigned long n, GPosition* out) { MapPositions(g, in, n, out); });
         // The operator ^ is the single form of the mapping by the inverse, so t is passed as it
         // is and is not inverted here.
         ExpectBatchMapping(
             a, o, fixed, [&](const GPosition& x) { return x ^ t; },
             [&](const GPosition* in, unsigned long n, GPosition* out) { MapPositionsByInverse(in, n, t, out); });
       },
       {Flat(kPoint, canon::kNullTransf, Matrix(), canon::kZero4x4)}},
      {"MapVectors and MapVectorsByInverse",
       Flat(kVector, Transf(), Matrix(), Perspective4x4()),
       [](Arguments& a, Results& o) {
         const GVector v = a.Vector();
         const GTransf t = a.Transf();
         const GMatrix m = a.Matrix();
         const G4x4 g = a.Matrix4();
         // The argument vector stands first and last, so special values put into it reach both the
         // start and the end of a batch of five.
         const std::initializer_list<GVector> fixed = {v, kVector, GVector{-3, 0.5, 7}, GVector{0, -0.0, 1e300}, v};
         ExpectBatchMapping(
             a, o, fixed, [&](const GVector& x) { return x * t; },
             [&](const GVector* in, unsigned long n, GVector* out) { MapVectors(in, n, t, out); });
         // By value again, for the in-place product with the matrix.
         ExpectBatchMapping(
             a, o, fixed, [&](GVector x) { return x *= m; },
             [&](const GVector* in, unsigned long n, GVector* out) { MapVectors(in, n, m, out); });
         ExpectBatchMapping(
             a, o, fixed, [&](const GVector& x) { return x * g; },
             [&](const GVector* in, unsigned long n, GVector* out) { MapVectors(in, n, g, out); });
         ExpectBatchMapping(
             a, o, fixed, [&](const GVector& x) { return g * x; },
             [&](const GVector* in, unsigned long n, GVector* out) { MapVectors(g, in, n, out); });
         ExpectBatchMapping(
             a, o, fixed, [&](const GVector& x) { return x ^ t; },
             [&](const GVector* in, unsigned long n, GVector* out) { MapVectorsByInverse(in, n, t, out); });
       },
       {Flat(kVector, canon::kNullTransf, Matrix(), canon::kZero4x4)}},
      // Among the fixed unit vectors the null one and one too long for its squared length, which the lanes leave to
      // the normalisation's own code.
      {"MapUnitVectors and MapUnitVectorsByInverse",
       Flat(Direction(), Transf(), Matrix(), Perspective4x4()),
       [](Arguments& a, Results& o) {
         const GUnitVector u = a.Unit();
         const GTransf t = a.Transf();
         const GMatrix m = a.Matrix();
         const G4x4 g = a.Matrix4();
         // The squared length of the last one would be 2e400, past the largest double of about
         // 1.8e308, although each coordinate is finite. The null one has no length to divide by.
         const std::initializer_list<GUnitVector> fixed = {u, Direction(), OtherDirection(), GUnitVector{0, 0, 0},
                                                           GUnitVector{1e200, -1e200, 0}};
         ExpectBatchMapping(
             a, o, fixed, [&](const GUnitVector& x) { return x * m; },
             [&](const GUnitVector* in, unsigned long n, GUnitVector* out) { MapUnitVectors(in, n, m, out); });
         ExpectBatchMapping(
             a, o, fixed, [&](const GUnitVector& x) { return m * x; },
             [&](const GUnitVector* in, unsigned long n, GUnitVector* out) { MapUnitVectors(m, in, n, out); });
         // The transformation is tried on the right only, while the two kinds of matrix are tried
         // on both sides.
         ExpectBatchMapping(
             a, o, fixed, [&](const GUnitVector& x) { return x * t; },
             [&](const GUnitVector* in, unsigned long n, GUnitVector* out) { MapUnitVectors(in, n, t, out); });
         ExpectBatchMapping(
             a, o, fixed, [&](const GUnitVector& x) { return x * g; },
             [&](const GUnitVector* in, unsigned long n, GUnitVector* out) { MapUnitVectors(in, n, g, out); });
         ExpectBatchMapping(
             a, o, fixed, [&](const GUnitVector& x) { return g * x; },
             [&](const GUnitVector* in, unsigned long n, GUnitVector* out) { MapUnitVectors(g, in, n, out); });
         ExpectBatchMapping(
             a, o, fixed, [&](const GUnitVector& x) { return x ^ t; },
             [&](const GUnitVector* in, unsigned long n, GUnitVector* out) { MapUnitVectorsByInverse(in, n, t, out); });
       },
       {Flat(Direction(), canon::kNullTransf, canon::kZeroMatrix, canon::kZero4x4)}},
      // Among the fixed boxes the null box and the unit box, whose zero bounds the chains of the box mappings refuse.
      {"MapBoxes",
       Flat(kBox, Transf(), Matrix(), Perspective4x4()),
       [](Arguments& a, Results& o) {
         const GBox box = a.Box();
         const GTransf t = a.Transf();
         const GMatrix m = a.Matrix();
         const G4x4 g = a.Matrix4();
         // The argument box comes first, so under the further argument sets it alone changes while
         // the other four keep proper and null boxes in the same batch.
         const std::initializer_list<GBox> fixed = {box, kBox, kNullBox, canon::kUnitBox, kOtherBox};
         ExpectBatchMapping(
             a, o, fixed, [&](const GBox& x) { return x * m; },
             [&](const GBox* in, unsigned long n, GBox* out) { MapBoxes(in, n, m, out); });
         ExpectBatchMapping(
             a, o, fixed, [&](const GBox& x) { return m * x; },
             [&](const GBox* in, unsigned long n, GBox* out) { MapBoxes(m, in, n, out); });
         ExpectBatchMapping(
             a, o, fixed, [&](const GBox& x) { return x * t; },
             [&](const GBox* in, unsigned long n, GBox* out) { MapBoxes(in, n, t, out); });
         // Boxes are mapped by a transformation from either side, so t has two pairs here, and no
         // pair by an inverse.
         ExpectBatchMapping(
             a, o, fixed, [&](const GBox& x) { return t * x; },
             [&](const GBox* in, unsigned long n, GBox* out) { MapBoxes(t, in, n, out); });
         ExpectBatchMapping(
             a, o, fixed, [&](const GBox& x) { return x * g; },
             [&](const GBox* in, unsigned long n, GBox* out) { MapBoxes(in, n, g, out); });
         ExpectBatchMapping(
             a, o, fixed, [&](const GBox& x) { return g * x; },
             [&](const GBox* in, unsigned long n, GBox* out) { MapBoxes(g, in, n, out); });
       },
       {Flat(kBox, canon::kNullTransf, canon::kIdentityMatrix, canon::kZero4x4)}},
  };
}

constexpr GPosition2d kPoint2d = {1.5, -2};
// Both intervals straddle zero, so the bounds change places under a negative factor: -0.5 turns -2
// to 5 into -2.5 to 1, where the low bound comes from the high one.
constexpr GBox2d kBox2d = {{-1, -2}, {4, 5}};

// The lambdas capture nothing. The two mappings built here reach them only as numbers in the
// argument list, read back by Transf2d and Matrix2d.
std::vector<Operation> ThePlane() {
  // Turning about a point other than the origin brings in a translation, and the factor 1.5 a
  // scaling, so rotation, translation and scaling all have a part in the results.
  const GTransf2d t2 = RotateTransf2d(0.7, kPoint2d) * ScaleTransf2d(1.5);
  const GMatrix2d m2 = Rotation2d(0.7);
  return {
      {"MapPositions in the plane", Flat(kPoint2d, t2, m2),
       [](Arguments& a, Results& o) {
         const GPosition2d p = a.Position2d();
         const GTransf2d t = a.Transf2d();
         const GMatrix2d m = a.Matrix2d();
         // The last position pairs 1e300 with 3: in a sum of products of such sizes the smaller
         // term is lost to rounding, and the batch must lose it in the same way.
         const std::initializer_list<GPosition2d> fixed = {p, kPoint2d, GPosition2d{-0.5, 4}, GPosition2d{0, -0.0},
                                                           GPosition2d{1e300, 3}};
         ExpectBatchMapping(
             a, o, fixed, [&](const GPosition2d& x) { return x * t; },
             [&](const GPosition2d* in, unsigned long n, GPosition2d* out) { MapPositions(in, n, t, out); });
         ExpectBatchMapping(
             a, o, fixed, [&](const GPosition2d& x) { return x * m; },
             [&](const GPosition2d* in, unsigned long n, GPosition2d* out) { MapPositions(in, n, m, out); });
         ExpectBatchMapping(
             a, o, fixed, [&](const GPosition2d& x) { return m * x; },
             [&](const GPosition2d* in, unsigned long n, GPosition2d* out) { MapPositions(m, in, n, out); });
       }},
      {"MapBoxes in the plane",
       Flat(kBox2d, t2, m2),
       [](Arguments& a, Results& o) {
         const GBox2d box = a.Box2d();
         const GTransf2d t = a.Transf2d();
         const GMatrix2d m = a.Matrix2d();
         // The fixed boxes cover bounds on both sides of zero, the null box, bounds that are all
         // positive, and bounds that are zero.
         const std::initializer_list<GBox2d> fixed = {box, kBox2d, kNullBox2d, GBox2d{{0.5, 1}, {7, 2.5}},
                                                      GBox2d{{0, 0}, {1, 1}}};
         ExpectBatchMapping(
             a, o, fixed, [&](const GBox2d& x) { return x * m; },
             [&](const GBox2d* in, unsigned long n, GBox2d* out) { MapBoxes(in, n, m, out); });
         ExpectBatchMapping(
             a, o, fixed, [&](const GBox2d& x) { return m * x; },
             [&](const GBox2d* in, unsigned long n, GBox2d* out) { MapBoxes(m, in, n, out); });
         ExpectBatchMapping(
             a, o, fixed, [&](const GBox2d& x) { return x * t; },
             [&](const GBox2d* in, unsigned long n, GBox2d* out) { MapBoxes(in, n, t, out); });
       },
       {Flat(kBox2d, canon::kNullTransf2d, canon::kIdentityMatrix2d)}},
  };
}

}  // namespace

// Joined takes the functions themselves, so a new group of entries has to be named here to reach
// the table.
std::vector<Operation> BatchMappingOperations() { return Joined({Space, ThePlane}); }

}  // namespace operations
