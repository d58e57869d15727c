// The batch mappings of positions, vectors and unit vectors (MapPositions, MapVectors, MapUnitVectors and their
// forms by an inverse) against the single mappings, element by element to the bit and message by message: every
// path on every lane width over fixed-seed random and special inputs, in place and not; and what the exported
// functions add: the refusal of a missing array, a count of 0, and a transformation's own messages once a batch.
#include "vector/batch_mapping.h"

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "support/batch_mapping_cases.h"
#include "support/kernel_test.h"
#include "support/random_geometry.h"

namespace {

using quenril::VectorMappingPaths;

class BatchMappingTest : public KernelTest {};

constexpr const char* kNoPositions = "MapPositions: no array of positions or of results";
constexpr const char* kNoVectors = "MapVectors: no array of vectors or of results";
constexpr const char* kNoUnitVectors = "MapUnitVectors: no array of unit vectors or of results";
const std::vector<std::string> kTransfMessages = {"GTransf: m_scaling is 0.0",
                                                  "GUnitVector: multiplying by trans, trans has Shear"};

// One exported batch mapping: its call, the single mapping it repeats, how its matrix or transformation is drawn,
// and the path of each lane width that it takes when it hands its argument on unchanged (path or leftPath, for the
// forms whose matrix comes first), or neither.
template <class T, class X>
struct Form {
  typedef T Element;
  typedef X Argument;
  const char* name;
  const char* refusal;
  std::function<void(const T*, unsigned long, const X&, T*)> batch;
  std::function<T(const T&, const X&)> single;
  X (*draw)(std::mt19937_64&);
  quenril::BatchPath<T, X> VectorMappingPaths::*path;
  quenril::LeftBatchPath<T, X> VectorMappingPaths::*leftPath;
};

template <class T>
T Assigned(T value, const T& result) {
  return value = result;
}

// Every exported form, each handed to visit.
template <class Visit>
void ForEachForm(Visit visit) {
  using batch_cases::RandomG4x4;
  using batch_cases::RandomMatrix;
  using batch_cases::RandomTransf;
  visit(Form<GPosition, GTransf>{
      "MapPositions(points, count, GTransf, out)", kNoPositions,
      [](const GPosition* in, unsigned long n, const GTransf& t, GPosition* out) { MapPositions(in, n, t, out); },
      [](GPosition p, const GTransf& t) { return p *= t; }, RandomTransf<GTransf>,
      &VectorMappingPaths::positionsByTransf, nullptr});
  visit(Form<GPosition, GMatrix>{
      "MapPositions(points, count, GMatrix, out)", kNoPositions,
      [](const GPosition* in, unsigned long n, const GMatrix& m, GPosition* out) { MapPositions(in, n, m, out); },
      [](GPosition p, const GMatrix& m) { return p *= m; }, RandomMatrix<GMatrix>,
      &VectorMappingPaths::positionsByMatrix, nullptr});
  visit(Form<GPosition, G4x4>{
      "MapPositions(points, count, G4x4, out)", kNoPositions,
      [](const GPosition* in, unsigned long n, const G4x4& m, GPosition* out) { MapPositions(in, n, m, out); },
      [](const GPosition& p, const G4x4& m) { return p * m; }, RandomG4x4, &VectorMappingPaths::positionsByRowReading,
      nullptr});
  visit(Form<GPosition, G4x4>{
      "MapPositions(G4x4, points, count, out)", kNoPositions,
      [](const GPosition* in, unsigned long n, const G4x4& m, GPosition* out) { MapPositions(m, in, n, out); },
      [](const GPosition& p, const G4x4& m) { return m * p; }, RandomG4x4, nullptr,
      &VectorMappingPaths::positionsByColumnReading});
  visit(Form<GPosition, GTransf>{
      "MapPositionsByInverse", "MapPositionsByInverse: no array of positions or of results",
      [](const GPosition* in, unsigned long n, const GTransf& t, GPosition* out) {
        MapPositionsByInverse(in, n, t, out);
      },
      [](const GPosition& p, const GTransf& t) { return p ^ t; }, RandomTransf<GTransf>, nullptr, nullptr});
  visit(Form<GVector, GTransf>{
      "MapVectors(vectors, count, GTransf, out)", kNoVectors,
      [](const GVector* in, unsigned long n, const GTransf& t, GVector* out) { MapVectors(in, n, t, out); },
      [](const GVector& v, const GTransf& t) { return v * t; }, RandomTransf<GTransf>,
      &VectorMappingPaths::vectorsByTransf, nullptr});
  visit(Form<GVector, GMatrix>{
      "MapVectors(vectors, count, GMatrix, out)", kNoVectors,
      [](const GVector* in, unsigned long n, const GMatrix& m, GVector* out) { MapVectors(in, n, m, out); },
      [](GVector v, const GMatrix& m) { return v *= m; }, RandomMatrix<GMatrix>, &VectorMappingPaths::vectorsByMatrix,
      nullptr});
  visit(Form<GVector, G4x4>{
      "MapVectors(vectors, count, G4x4, out)", kNoVectors,
      [](const GVector* in, unsigned long n, const G4x4& m, GVector* out) { MapVectors(in, n, m, out); },
      [](const GVector& v, const G4x4& m) { return v * m; }, RandomG4x4, &VectorMappingPaths::vectorsByRowReading,
      nullptr});
  visit(Form<GVector, G4x4>{
      "MapVectors(G4x4, vectors, count, out)", kNoVectors,
      [](const GVector* in, unsigned long n, const G4x4& m, GVector* out) { MapVectors(m, in, n, out); },
      [](const GVector& v, const G4x4& m) { return m * v; }, RandomG4x4, nullptr,
      &VectorMappingPaths::vectorsByColumnReading});
  visit(Form<GVector, GTransf>{
      "MapVectorsByInverse", "MapVectorsByInverse: no array of vectors or of results",
      [](const GVector* in, unsigned long n, const GTransf& t, GVector* out) { MapVectorsByInverse(in, n, t, out); },
      [](const GVector& v, const GTransf& t) { return v ^ t; }, RandomTransf<GTransf>, nullptr, nullptr});
  visit(Form<GUnitVector, GMatrix>{
      "MapUnitVectors(units, count, GMatrix, out)", kNoUnitVectors,
      [](const GUnitVector* in, unsigned long n, const GMatrix& m, GUnitVector* out) {
        MapUnitVectors(in, n, m, out);
      },
      [](const GUnitVector& u, const GMatrix& m) { return u * m; }, RandomMatrix<GMatrix>,
      &VectorMappingPaths::unitVectorsByMatrix, nullptr});
  visit(Form<GUnitVector, GMatrix>{
      "MapUnitVectors(GMatrix, units, count, out)", kNoUnitVectors,
      [](const GUnitVector* in, unsigned long n, const GMatrix& m, GUnitVector* out) {
        MapUnitVectors(m, in, n, out);
      },
      [](const GUnitVector& u, const GMatrix& m) { return m * u; }, RandomMatrix<GMatrix>, nullptr,
      &VectorMappingPaths::unitVectorsByColumnProduct});
  visit(Form<GUnitVector, GTransf>{
      "MapUnitVectors(units, count, GTransf, out)", kNoUnitVectors,
      [](const GUnitVector* in, unsigned long n, const GTransf& t, GUnitVector* out) {
        MapUnitVectors(in, n, t, out);
      },
      [](const GUnitVector& u, const GTransf& t) { return u * t; }, RandomTransf<GTransf>, nullptr, nullptr});
  visit(Form<GUnitVector, G4x4>{
      "MapUnitVectors(units, count, G4x4, out)", kNoUnitVectors,
      [](const GUnitVector* in, unsigned long n, const G4x4& m, GUnitVector* out) { MapUnitVectors(in, n, m, out); },
      [](const GUnitVector& u, const G4x4& m) { return u * m; }, RandomG4x4,
      &VectorMappingPaths::unitVectorsByRowReading, nullptr});
  visit(Form<GUnitVector, G4x4>{
      "MapUnitVectors(G4x4, units, count, out)", kNoUnitVectors,
      [](const GUnitVector* in, unsigned long n, const G4x4& m, GUnitVector* out) { MapUnitVectors(m, in, n, out); },
      [](const GUnitVector& u, const G4x4& m) { return m * u; }, RandomG4x4, nullptr,
      &VectorMappingPaths::unitVectorsByColumnReading});
  visit(Form<GUnitVector, GTransf>{
      "MapUnitVectorsByInverse", "MapUnitVectorsByInverse: no array of unit vectors or of results",
      [](const GUnitVector* in, unsigned long n, const GTransf& t, GUnitVector* out) {
        MapUnitVectorsByInverse(in, n, t, out);
      },
      [](const GUnitVector& u, const GTransf& t) { return u ^ t; }, RandomTransf<GTransf>, nullptr, nullptr});
  visit(Form<GPosition2d, GTransf2d>{
      "MapPositions(points, count, GTransf2d, out)", kNoPositions,
      [](const GPosition2d* in, unsigned long n, const GTransf2d& t, GPosition2d* out) {
        MapPositions(in, n, t, out);
      },
      [](const GPosition2d& p, const GTransf2d& t) { return p * t; }, RandomTransf<GTransf2d>,
      &VectorMappingPaths::positions2dByTransf, nullptr});
  visit(Form<GPosition2d, GMatrix2d>{
      "MapPositions(points, count, GMatrix2d, out)", kNoPositions,
      [](const GPosition2d* in, unsigned long n, const GMatrix2d& m, GPosition2d* out) {
        MapPositions(in, n, m, out);
      },
      [](const GPosition2d& p, const GMatrix2d& m) { return p * m; }, RandomMatrix<GMatrix2d>,
      &VectorMappingPaths::positions2dByMatrix, nullptr});
  visit(Form<GPosition2d, GMatrix2d>{
      "MapPositions(GMatrix2d, points, count, out)", kNoPositions,
      [](const GPosition2d* in, unsigned long n, const GMatrix2d& m, GPosition2d* out) {
        MapPositions(m, in, n, out);
      },
      [](const GPosition2d& p, const GMatrix2d& m) { return m * p; }, RandomMatrix<GMatrix2d>, nullptr,
      &VectorMappingPaths::positions2dByColumnProduct});
}

struct LaneWidth {
  const char* name;
  const VectorMappingPaths& paths;
};

// The paths of every lane width this CPU runs.
std::vector<LaneWidth> LaneWidths() {
  std::vector<LaneWidth> widths = {{"two lanes", quenril::TwoLaneVectorMappings()}};
#if QUENRIL_HAS_AVX2_PATH
  if (quenril::CpuHasAvx2()) widths.push_back({"four lanes", quenril::FourLaneVectorMappings()});
#endif
  return widths;
}

constexpr int kTrials = 60;

// Over kTrials matrices or transformations and every count of batch_cases::kCounts, batch(x, in, count, out) against
// the form's single mapping, with the messages of perTransf once a batch; stops at the first difference.
template <class T, class X>
void ExpectSingles(const Form<T, X>& form, const std::string& what,
                   const std::function<void(const X&, const T*, unsigned long, T*)>& batch,
                   const std::vector<std::string>& perTransf) {
  std::mt19937_64 engine(26);
  for (int trial = 0; trial < kTrials; ++trial) {
    const X x = form.draw(engine);
    for (unsigned long count : batch_cases::kCounts) {
      const std::vector<T> in = batch_cases::RandomElements<T>(engine, count);
      const auto result = batch_cases::SameAsSingles<T>(
          in, [&](const T& e) { return form.single(e, x); },
          [&](const T* a, unsigned long n, T* out) { batch(x, a, n, out); }, perTransf);
      if (!result) {
        ADD_FAILURE() << what << ", trial " << trial << ", by " << batch_cases::Text(x) << ": " << result.message();
        return;
      }
    }
  }
}

TEST_F(BatchMappingTest, EveryPathOnEveryLaneWidthGivesEachElementItsSingleMapping) {
  int paths = 0;
  ForEachForm([&](const auto& form) {
    typedef typename std::decay_t<decltype(form)>::Element T;
    typedef typename std::decay_t<decltype(form)>::Argument X;
    for (const LaneWidth& width : LaneWidths()) {
      const VectorMappingPaths& p = width.paths;
      const std::string what = std::string(form.name) + ", its path on " + width.name;
      if (form.path != nullptr) {
        ++paths;
        ExpectSingles<T, X>(
            form, what, [&](const X& x, const T* in, unsigned long n, T* out) { (p.*form.path)(in, n, x, out); }, {});
      } else if (form.leftPath != nullptr) {
        ++paths;
        ExpectSingles<T, X>(
            form, what, [&](const X& x, const T* in, unsigned long n, T* out) { (p.*form.leftPath)(x, in, n, out); },
            {});
      }
    }
  });
  EXPECT_EQ(paths, 15 * static_cast<int>(LaneWidths().size()));  // every field of VectorMappingPaths
}

// The exported calls on the widest lanes, the forms by an inverse and by a transformation's matrix included: a
// transformation's own messages (a vanishing scale factor of the inverse, a shear) once a batch.
TEST_F(BatchMappingTest, EveryExportedFormGivesEachElementItsSingleMapping) {
  ForEachForm([&](const auto& form) {
    typedef typename std::decay_t<decltype(form)>::Element T;
    typedef typename std::decay_t<decltype(form)>::Argument X;
    ExpectSingles<T, X>(
        form, form.name, [&](const X& x, const T* in, unsigned long n, T* out) { form.batch(in, n, x, out); },
        kTransfMessages);
  });
}

// A missing array with a count above 0: the form's message and nothing written. A count of 0: nothing at all, not
// even the messages of a sheared transformation without a scale factor, with or without arrays.
TEST_F(BatchMappingTest, MissingArraysAreRefusedAndACountOfZeroDoesNothing) {
  ForEachForm([&](const auto& form) {
    typedef typename std::decay_t<decltype(form)>::Element T;
    typedef typename std::decay_t<decltype(form)>::Argument X;
    SCOPED_TRACE(form.name);
    std::mt19937_64 engine(7);
    X x = form.draw(engine);
    if constexpr (std::is_same_v<X, GTransf>) {
      x.m_scaling = 0;
      x.m_hasShear = 1;
    }
    const std::vector<T> in = batch_cases::RandomElements<T>(engine, 3);
    std::vector<T> out(3, batch_cases::Sentinel<T>());
    const std::vector<T> untouched = out;
    for (int missing = 0; missing < 2; ++missing) {
      sink::Clear();
      form.batch(missing == 0 ? nullptr : in.data(), 3, x, missing == 0 ? out.data() : nullptr);
      EXPECT_THAT(sink::Messages(), ::testing::ElementsAre(form.refusal));
      EXPECT_EQ(std::memcmp(out.data(), untouched.data(), sizeof(T) * out.size()), 0);
    }
    sink::Clear();
    form.batch(nullptr, 0, x, nullptr);
    form.batch(in.data(), 0, x, out.data());
    EXPECT_EQ(sink::Count(), 0u);
    EXPECT_EQ(std::memcmp(out.data(), untouched.data(), sizeof(T) * out.size()), 0);
  });
}

}  // namespace
