// The batch mappings of positions, vectors and unit vectors (MapPositions, MapVectors, MapUnitVectors and their
// forms by an inverse, transf/batch_inverse_mapping.cpp; the four-lane path of batch_mapping_avx2.cpp among the
// paths) against the single mappings, element by element to the bit and message by message: every path on every lane
// width over fixed-seed random and special inputs, in place and not; and what the exported functions add: the
// refusal of a missing array, a count of 0, and a transformation's own messages once a batch.
#include "vector/batch_mapping.h"

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "support/batch_mapping_cases.h"
#include "support/kernel_test.h"
#include "support/random_geometry.h"
#include "vector/lane_mapping.h"

namespace {

using quenril::VectorMappingPaths;

// Checks the exported batch mappings and the lane paths beneath them against the single mapping of
// one element. EveryForm is the one table of cases: each entry pairs a batch call with the
// operator that must give the same result, the refusal text, a source of random transformations
// and the path it exercises. The tests hand that table to the helpers of batch_cases, which walk
// it for the paths, for the exported calls and for the refusals. A mapping added to the library is
// covered by all three once it has an entry there. The large-batch test stands apart and runs a
// single path.
class BatchMappingTest : public KernelTest {};

// Shared by the 3D and the plane forms and by both operand orders, so the text can't tell which
// overload refused; the form's name does that. The forms by an inverse have texts of their own,
// written out in their entries.
constexpr const char* kNoPositions = "MapPositions: no array of positions or of results";
constexpr const char* kNoVectors = "MapVectors: no array of vectors or of results";
constexpr const char* kNoUnitVectors = "MapUnitVectors: no array of unit vectors or of results";
// Messages that come from the transformation itself rather than from the batch call. Only the test
// of the exported forms passes them on; the path test takes no such list.
const std::vector<std::string> kTransfMessages = {"GTransf: m_scaling is 0.0",
                                                  "GUnitVector: multiplying by trans, trans has Shear"};

// Fixes the table of paths, so that an entry names only its element type T and its transformation
// type X.
template <class T, class X>
using VForm = batch_cases::Form<VectorMappingPaths, T, X>;

// Every exported form, each handed to visit.
struct EveryForm {
  // A function object rather than a function template, because a template can't be passed as an
  // argument before its types are chosen. The visitor is called with a different VForm type for
  // each pairing of element and transformation, so it must be generic.
  template <class Visit>
  void operator()(Visit visit) const;
};

// The initialisers are positional: name, refusal text, batch call, single mapping, random
// transformation, then two path slots. The first slot holds paths for the element on the left of
// the product, the second those for the transformation on the left. At most one of them is set in
// an entry.
template <class Visit>
void EveryForm::operator()(Visit visit) const {
  using batch_cases::RandomG4x4;
  using batch_cases::RandomMatrix;
  using batch_cases::RandomTransf;
  // The operator *= writes into its left operand, so the single mapping takes the point by value
  // and leaves the caller's input as it was.
  visit(VForm<GPosition, GTransf>{
      "MapPositions(points, count, GTransf, out)", kNoPositions,
      [](const GPosition* in, unsigned long n, const GTransf& t, GPosition* out) { MapPositions(in, n, t, out); },
      [](GPosition p, const GTransf& t) { return p *= t; }, RandomTransf<GTransf>,
      &VectorMappingPaths::positionsByTransf, nullptr});
  visit(VForm<GPosition, GMatrix>{
      "MapPositions(points, count, GMatrix, out)", kNoPositions,
      [](const GPosition* in, unsigned long n, const GMatrix& m, GPosition* out) { MapPositions(in, n, m, out); },
      [](GPosition p, const GMatrix& m) { return p *= m; }, RandomMatrix<GMatrix>,
      &VectorMappingPaths::positionsByMatrix, nullptr});
  visit(VForm<GPosition, G4x4>{
      "MapPositions(points, count, G4x4, out)", kNoPositions,
      [](const GPosition* in, unsigned long n, const G4x4& m, GPosition* out) { MapPositions(in, n, m, out); },
      [](const GPosition& p, const G4x4& m) { return p * m; }, RandomG4x4, &VectorMappingPaths::positionsByRowReading,
      nullptr});
  // Same types as the entry before, but the product is m * p, the column reading. The lambda keeps
  // the common order of arguments and swaps them only in the call, so one Form type serves both
  // overloads.
  visit(VForm<GPosition, G4x4>{
      "MapPositions(G4x4, points, count, out)", kNoPositions,
      [](const GPosition* in, unsigned long n, const G4x4& m, GPosition* out) { MapPositions(m, in, n, out); },
      [](const GPosition& p, const G4x4& m) { return m * p; }, RandomG4x4, nullptr,
      &VectorMappingPaths::positionsByColumnReading});
  // Both path slots are null: no member of VectorMappingPaths is named for this form, so the path
  // test has nothing to run for it and only the exported call is compared with p ^ t.
  visit(VForm<GPosition, GTransf>{"MapPositionsByInverse", "MapPositionsByInverse: no array of positions or of results",
                                  [](const GPosition* in, unsigned long n, const GTransf& t, GPosition* out) {
                                    MapPositionsByInverse(in, n, t, out);
                                  },
                                  [](const GPosition& p, const GTransf& t) { return p ^ t; }, RandomTransf<GTransf>,
                                  nullptr, nullptr});
  visit(VForm<GVector, GTransf>{
      "MapVectors(vectors, count, GTransf, out)", kNoVectors,
      [](const GVector* in, unsigned long n, const GTransf& t, GVector* out) { MapVectors(in, n, t, out); },
      [](const GVector& v, const GTransf& t) { return v * t; }, RandomTransf<GTransf>,
      &VectorMappingPaths::vectorsByTransf, nullptr});
  visit(VForm<GVector, GMatrix>{
      "MapVectors(vectors, count, GMatrix, out)", kNoVectors,
      [](const GVector* in, unsigned long n, const GMatrix& m, GVector* out) { MapVectors(in, n, m, out); },
      [](GVector v, const GMatrix& m) { return v *= m; }, RandomMatrix<GMatrix>, &VectorMappingPaths::vectorsByMatrix,
      nullptr});
  visit(VForm<GVector, G4x4>{
      "MapVectors(vectors, count, G4x4, out)", kNoVectors,
      [](const GVector* in, unsigned long n, const G4x4& m, GVector* out) { MapVectors(in, n, m, out); },
      [](const GVector& v, const G4x4& m) { return v * m; }, RandomG4x4, &VectorMappingPaths::vectorsByRowReading,
      nullptr});
  visit(VForm<GVector, G4x4>{
      "MapVectors(G4x4, vectors, count, out)", kNoVectors,
      [](const GVector* in, unsigned long n, const G4x4& m, GVector* out) { MapVectors(m, in, n, out); },
      [](const GVector& v, const G4x4& m) { return m * v; }, RandomG4x4, nullptr,
      &VectorMappingPaths::vectorsByColumnReading});
  visit(VForm<GVector, GTransf>{
      "MapVectorsByInverse", "MapVectorsByInverse: no array of vectors or of results",
      [](const GVector* in, unsigned long n, const GTransf& t, GVector* out) { MapVectorsByInverse(in, n, t, out); },
      [](const GVector& v, const GTransf& t) { return v ^ t; }, RandomTransf<GTransf>, nullptr, nullptr});
  visit(VForm<GUnitVector, GMatrix>{
      "MapUnitVectors(units, count, GMatrix, out)", kNoUnitVectors,
      [](const GUnitVector* in, unsigned long n, const GMatrix& m, GUnitVector* out) { MapUnitVectors(in, n, m, out); },
      [](const GUnitVector& u, const GMatrix& m) { return u * m; }, RandomMatrix<GMatrix>,
      &VectorMappingPaths::unitVectorsByMatrix, nullptr});
  visit(VForm<GUnitVector, GMatrix>{
      "MapUnitVectors(GMatrix, units, count, out)", kNoUnitVectors,
      [](const GUnitVector* in, unsigned long n, const GMatrix& m, GUnitVector* out) { MapUnitVectors(m, in, n, out); },
      [](const GUnitVector& u, const GMatrix& m) { return m * u; }, RandomMatrix<GMatrix>, nullptr,
      &VectorMappingPaths::unitVectorsByColumnProduct});
  // Unlike the positions and vectors by a GTransf, this form names no path, so it too is compared
  // only through the exported call.
  visit(VForm<GUnitVector, GTransf>{
      "MapUnitVectors(units, count, GTransf, out)", kNoUnitVectors,
      [](const GUnitVector* in, unsigned long n, const GTransf& t, GUnitVector* out) { MapUnitVectors(in, n, t, out); },
      [](const GUnitVector& u, const GTransf& t) { return u * t; }, RandomTransf<GTransf>, nullptr, nullptr});
  visit(VForm<GUnitVector, G4x4>{
      "MapUnitVectors(units, count, G4x4, out)", kNoUnitVectors,
      [](const GUnitVector* in, unsigned long n, const G4x4& m, GUnitVector* out) { MapUnitVectors(in, n, m, out); },
      [](const GUnitVector& u, const G4x4& m) { return u * m; }, RandomG4x4,
      &VectorMappingPaths::unitVectorsByRowReading, nullptr});
  visit(VForm<GUnitVector, G4x4>{
      "MapUnitVectors(G4x4, units, count, out)", kNoUnitVectors,
      [](const GUnitVector* in, unsigned long n, const G4x4& m, GUnitVector* out) { MapUnitVectors(m, in, n, out); },
      [](const GUnitVector& u, const G4x4& m) { return m * u; }, RandomG4x4, nullptr,
      &VectorMappingPaths::unitVectorsByColumnReading});
  visit(VForm<GUnitVector, GTransf>{
      "MapUnitVectorsByInverse", "MapUnitVectorsByInverse: no array of unit vectors or of results",
      [](const GUnitVector* in, unsigned long n, const GTransf& t, GUnitVector* out) {
        MapUnitVectorsByInverse(in, n, t, out);
      },
      [](const GUnitVector& u, const GTransf& t) { return u ^ t; }, RandomTransf<GTransf>, nullptr, nullptr});
  // The plane forms reuse the refusal text of the 3D positions, as the exported functions share
  // the name MapPositions.
  visit(VForm<GPosition2d, GTransf2d>{
      "MapPositions(points, count, GTransf2d, out)", kNoPositions,
      [](const GPosition2d* in, unsigned long n, const GTransf2d& t, GPosition2d* out) { MapPositions(in, n, t, out); },
      [](const GPosition2d& p, const GTransf2d& t) { return p * t; }, RandomTransf<GTransf2d>,
      &VectorMappingPaths::positions2dByTransf, nullptr});
  visit(VForm<GPosition2d, GMatrix2d>{
      "MapPositions(points, count, GMatrix2d, out)", kNoPositions,
      [](const GPosition2d* in, unsigned long n, const GMatrix2d& m, GPosition2d* out) { MapPositions(in, n, m, out); },
      [](const GPosition2d& p, const GMatrix2d& m) { return p * m; }, RandomMatrix<GMatrix2d>,
      &VectorMappingPaths::positions2dByMatrix, nullptr});
  visit(VForm<GPosition2d, GMatrix2d>{
      "MapPositions(GMatrix2d, points, count, out)", kNoPositions,
      [](const GPosition2d* in, unsigned long n, const GMatrix2d& m, GPosition2d* out) { MapPositions(m, in, n, out); },
      [](const GPosition2d& p, const GMatrix2d& m) { return m * p; }, RandomMatrix<GMatrix2d>, nullptr,
      &VectorMappingPaths::positions2dByColumnProduct});
}

TEST_F(BatchMappingTest, EveryPathOnEveryLaneWidthGivesEachElementItsSingleMapping) {
  std::vector<batch_cases::LaneWidth<VectorMappingPaths>> widths = {{"two lanes", quenril::TwoLaneVectorMappings()}};
#if QUENRIL_HAS_AVX2_PATH
  // Two separate conditions: the macro tells whether the four-lane path was built, the call
  // whether this processor can run it. Without the second, the test could stop on an illegal
  // instruction. Where either fails, the test still passes on two lanes alone.
  if (quenril::CpuHasAvx2()) widths.push_back({"four lanes", quenril::FourLaneVectorMappings()});
#endif
  // The count catches a path that was left out without any mismatch. The table has 19 forms, four
  // of which name no path, which leaves 15 for each width: 15 with two lanes only, 30 with four
  // lanes as well. A new path needs an entry in EveryForm and a higher number here.
  const int checked = batch_cases::ExpectEveryPath(EveryForm{}, widths);
  EXPECT_EQ(checked, 15 * static_cast<int>(widths.size()));  // every field of VectorMappingPaths
}

// The exported calls on the widest lanes, the forms by an inverse and by a transformation's matrix included: a
// transformation's own messages (a vanishing scale factor of the inverse, a shear) once a batch.
TEST_F(BatchMappingTest, EveryExportedFormGivesEachElementItsSingleMapping) {
  // The four forms without a path get their element-by-element comparison here.
  batch_cases::ExpectEveryExportedForm(EveryForm{}, kTransfMessages);
}

// Results too many for the caches are streamed by the four-lane paths; every path gives the same bits.
TEST_F(BatchMappingTest, BatchesBeyondTheCachesGiveEachElementItsSingleMapping) {
  std::vector<batch_cases::LaneWidth<VectorMappingPaths>> widths = {{"two lanes", quenril::TwoLaneVectorMappings()}};
#if QUENRIL_HAS_AVX2_PATH
  if (quenril::CpuHasAvx2()) widths.push_back({"four lanes", quenril::FourLaneVectorMappings()});
#endif
  // The fixed seed makes a failure repeatable, and drawing t before the loop gives both widths the
  // same transformation.
  std::mt19937_64 engine(5);
  const GTransf t = random_geometry::RigidMotionWithScale(engine);
  for (const auto& width : widths) {
    // The expectation below is the same line for each width, so the trace is what names the
    // failing one.
    SCOPED_TRACE(width.name);
    // The threshold is passed in from the library's own constant, so the batch size follows it
    // when it is changed. Only positions by a GTransf are run at this size.
    EXPECT_TRUE(batch_cases::LargeBatchAsSingles<GPosition>(
        quenril::kStreamingBytes, [&](GPosition p) { return p *= t; },
        [&](const GPosition* in, unsigned long n, GPosition* out) { width.paths.positionsByTransf(in, n, t, out); }));
  }
}

TEST_F(BatchMappingTest, MissingArraysAreRefusedAndACountOfZeroDoesNothing) {
  // No texts are passed, since each form carries the refusal expected of it as its second
  // initialiser.
  batch_cases::ExpectRefusals(EveryForm{});
}

}  // namespace
