// The batch mappings of boxes (MapBoxes) against the single box mappings, box by box to the bit and message by
// message: every path on every lane width over fixed-seed random and special boxes and matrices (the identity, null
// boxes, zero and overflowing bounds, vanishing 4x4 weights), in place and not; the refusal of a missing array and a
// count of 0.
#include "box/box_batch_mapping.h"

#include <random>
#include <string>
#include <vector>

#include "support/batch_mapping_cases.h"
#include "support/kernel_test.h"
#include "support/random_geometry.h"
#include "vector/lane_mapping.h"

namespace {

using quenril::BoxMappingPaths;

class BoxBatchMappingTest : public KernelTest {};

constexpr const char* kNoBoxes = "MapBoxes: no array of boxes or of results";

template <class T, class X>
using BForm = batch_cases::Form<BoxMappingPaths, T, X>;

// Every exported form, each handed to visit; each takes a path of its own.
struct EveryForm {
  template <class Visit>
  void operator()(Visit visit) const {
    using batch_cases::RandomG4x4;
    using batch_cases::RandomMatrix;
    using batch_cases::RandomTransf;
    visit(BForm<GBox, GMatrix>{
        "MapBoxes(boxes, count, GMatrix, out)", kNoBoxes,
        [](const GBox* in, unsigned long n, const GMatrix& m, GBox* out) { MapBoxes(in, n, m, out); },
        [](const GBox& b, const GMatrix& m) { return b * m; }, RandomMatrix<GMatrix>, &BoxMappingPaths::boxesByMatrix,
        nullptr});
    visit(BForm<GBox, GMatrix>{
        "MapBoxes(GMatrix, boxes, count, out)", kNoBoxes,
        [](const GBox* in, unsigned long n, const GMatrix& m, GBox* out) { MapBoxes(m, in, n, out); },
        [](const GBox& b, const GMatrix& m) { return m * b; }, RandomMatrix<GMatrix>, nullptr,
        &BoxMappingPaths::boxesByColumnProduct});
    visit(BForm<GBox, GTransf>{
        "MapBoxes(boxes, count, GTransf, out)", kNoBoxes,
        [](const GBox* in, unsigned long n, const GTransf& t, GBox* out) { MapBoxes(in, n, t, out); },
        [](const GBox& b, const GTransf& t) { return b * t; }, RandomTransf<GTransf>, &BoxMappingPaths::boxesByTransf,
        nullptr});
    visit(BForm<GBox, GTransf>{
        "MapBoxes(GTransf, boxes, count, out)", kNoBoxes,
        [](const GBox* in, unsigned long n, const GTransf& t, GBox* out) { MapBoxes(t, in, n, out); },
        [](const GBox& b, const GTransf& t) { return t * b; }, RandomTransf<GTransf>, nullptr,
        &BoxMappingPaths::boxesByWholeTransf});
    visit(BForm<GBox, G4x4>{"MapBoxes(boxes, count, G4x4, out)", kNoBoxes,
                            [](const GBox* in, unsigned long n, const G4x4& m, GBox* out) { MapBoxes(in, n, m, out); },
                            [](const GBox& b, const G4x4& m) { return b * m; }, RandomG4x4,
                            &BoxMappingPaths::boxesByRowReading, nullptr});
    visit(BForm<GBox, G4x4>{"MapBoxes(G4x4, boxes, count, out)", kNoBoxes,
                            [](const GBox* in, unsigned long n, const G4x4& m, GBox* out) { MapBoxes(m, in, n, out); },
                            [](const GBox& b, const G4x4& m) { return m * b; }, RandomG4x4, nullptr,
                            &BoxMappingPaths::boxesByColumnReading});
    visit(BForm<GBox2d, GMatrix2d>{
        "MapBoxes(boxes, count, GMatrix2d, out)", kNoBoxes,
        [](const GBox2d* in, unsigned long n, const GMatrix2d& m, GBox2d* out) { MapBoxes(in, n, m, out); },
        [](const GBox2d& b, const GMatrix2d& m) { return b * m; }, RandomMatrix<GMatrix2d>,
        &BoxMappingPaths::boxes2dByMatrix, nullptr});
    visit(BForm<GBox2d, GMatrix2d>{
        "MapBoxes(GMatrix2d, boxes, count, out)", kNoBoxes,
        [](const GBox2d* in, unsigned long n, const GMatrix2d& m, GBox2d* out) { MapBoxes(m, in, n, out); },
        [](const GBox2d& b, const GMatrix2d& m) { return m * b; }, RandomMatrix<GMatrix2d>, nullptr,
        &BoxMappingPaths::boxes2dByColumnProduct});
    visit(BForm<GBox2d, GTransf2d>{
        "MapBoxes(boxes, count, GTransf2d, out)", kNoBoxes,
        [](const GBox2d* in, unsigned long n, const GTransf2d& t, GBox2d* out) { MapBoxes(in, n, t, out); },
        [](const GBox2d& b, const GTransf2d& t) { return b * t; }, RandomTransf<GTransf2d>,
        &BoxMappingPaths::boxes2dByTransf, nullptr});
  }
};

TEST_F(BoxBatchMappingTest, EveryPathOnEveryLaneWidthGivesEachBoxItsSingleMapping) {
  std::vector<batch_cases::LaneWidth<BoxMappingPaths>> widths = {{"two lanes", quenril::TwoLaneBoxMappings()}};
#if QUENRIL_HAS_AVX2_PATH
  if (quenril::CpuHasAvx2()) widths.push_back({"four lanes", quenril::FourLaneBoxMappings()});
#endif
  const int checked = batch_cases::ExpectEveryPath(EveryForm{}, widths);
  EXPECT_EQ(checked, 9 * static_cast<int>(widths.size()));  // every field of BoxMappingPaths
}

TEST_F(BoxBatchMappingTest, EveryExportedFormGivesEachBoxItsSingleMapping) {
  batch_cases::ExpectEveryExportedForm(EveryForm{}, {});
}

// Results too many for the caches are streamed by the four-lane paths where the destination's alignment allows; the
// boxes their lanes leave (zero and overflowing bounds, null boxes) take ordinary stores among the streamed ones.
TEST_F(BoxBatchMappingTest, BatchesBeyondTheCachesGiveEachBoxItsSingleMapping) {
  std::vector<batch_cases::LaneWidth<BoxMappingPaths>> widths = {{"two lanes", quenril::TwoLaneBoxMappings()}};
#if QUENRIL_HAS_AVX2_PATH
  if (quenril::CpuHasAvx2()) widths.push_back({"four lanes", quenril::FourLaneBoxMappings()});
#endif
  std::mt19937_64 engine(11);
  const GTransf t = random_geometry::RigidMotionWithScale(engine);
  for (const auto& width : widths) {
    SCOPED_TRACE(width.name);
    EXPECT_TRUE(batch_cases::LargeBatchAsSingles<GBox>(
        quenril::kStreamingBytes, [&](const GBox& b) { return b * t; },
        [&](const GBox* in, unsigned long n, GBox* out) { width.paths.boxesByTransf(in, n, t, out); }));
  }
}

TEST_F(BoxBatchMappingTest, MissingArraysAreRefusedAndACountOfZeroDoesNothing) {
  batch_cases::ExpectRefusals(EveryForm{});
}

}  // namespace
