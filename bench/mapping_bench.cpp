// Batch mappings over arrays of 10^3, 10^5 and 10^7 elements, each beside a loop of single calls over the same array
// and, where Eigen maps such arrays, beside Eigen's mapping of them.
#include <string>
#include <vector>

#include "counterparts.h"
#include "declarations.h"

namespace bench {
namespace {

// Runs op(n) once per iteration.
template <class Op>
void Repeat(benchmark::State& state, std::size_t n, Op op) {
  // One iteration is a pass over the whole array, so its time covers n elements and grows with n,
  // unlike Cycle's, which covers one operation.
  for (auto _ : state) {
    op(n);
    // The op returns nothing that could be kept alive. This makes the compiler assume that all
    // memory may be read here, so the writes to the destination can be neither dropped nor merged
    // with those of the next pass.
    benchmark::ClobberMemory();
  }
}

// The output array seen as elements of T, which the caller has to name since nothing lets it be
// deduced. All mappings write to this one buffer, each over the results of the last, so it must
// have room for the largest n of the largest element.
template <class T>
T* Out() {
  return static_cast<T*>(TheDestination());
}

// A mapping of the elements of data.*elements: batch(x, in, n, out) is the batch call, single(x, element) the single
// mapping, eigen(n) Eigen's mapping of the same n elements (or nullptr), x = data.*argument.
template <class T, class X, class Batch, class Single>
bool Declare(const MappingInfo& info, const std::vector<T> MappingData::*elements, const X MappingData::*argument,
             Batch batch, Single single, void (*eigen)(const MappingData&, std::size_t) = nullptr) {
  // A copy, because two fields follow from the other parameters and are filled in here: the
  // element size from T, and whether there is an Eigen row from the pointer. What Row puts there
  // is overwritten. DeclareMapping then uses the size to declare the plain copy of the same number
  // of bytes.
  MappingInfo withEigen = info;
  withEigen.recordBytes = sizeof(T);
  withEigen.hasEigen = eigen != nullptr;
  // The three lambdas run from main after this function has returned, hence the capture by value
  // of the member pointers and the callables.
  return DeclareMapping(
      withEigen,
      [=](benchmark::State& state, std::size_t n) {
        // Fetched before Repeat, so that any setup of the data stays out of the timing.
        const MappingData& d = TheMappingData();
        // The table's lambdas all take argument, input, count and output in this order and put
        // them into the order of the kernel call they wrap, which differs between mappings from
        // the left and from the right.
        Repeat(state, n, [&](std::size_t count) { batch(d.*argument, (d.*elements).data(), count, Out<T>()); });
      },
      [=](benchmark::State& state, std::size_t n) {
        const MappingData& d = TheMappingData();
        Repeat(state, n, [&](std::size_t count) {
          // Both pointers are taken once per pass, so that the loop below times the mapping and
          // the store and not the lookup of the arrays.
          const T* in = (d.*elements).data();
          T* out = Out<T>();
          // The single mapping returns its element by value and the loop stores it, so batch and
          // loop fill the same output from the same input.
          for (std::size_t i = 0; i < count; ++i) out[i] = single(d.*argument, in[i]);
        });
      },
      [=](benchmark::State& state, std::size_t n) {
        const MappingData& d = TheMappingData();
        // DeclareMapping registers this op only when hasEigen is set, so the pointer is not null
        // when it is called.
        Repeat(state, n, [&](std::size_t count) { eigen(d, count); });
      });
}

// The goals of one row, where a zero or an omitted argument means no goal. Row("box * GTransf",
// 3.0, 0.5) asks, at 10^5 elements, for a third of the loop's time and half of Eigen's: if the
// loop takes 300 us and Eigen 180 us, the batch may take 100 us by the first and 90 us by the
// second, so 90 us meets both.
MappingInfo Row(const char* name, double minSpeedUp = 0, double maxEigenRatio = 0, double maxCopyRatio = 0) {
  return {name, 0, false, minSpeedUp, maxEigenRatio, maxCopyRatio};
}

// Eigen's functions write plain coordinates, so they see the same buffer as doubles.
double* OutDoubles() { return static_cast<double*>(TheDestination()); }

// Passes the address of the first coordinate and lets Eigen read on from there as one run of
// doubles. This holds only while a GPosition consists of its coordinates and nothing else; a
// further member or padding would shift every element after the first. The array must not be
// empty, as element 0 is named.
void EigenPoints(const MappingData& d, std::size_t n) {
  counterpart::MapPoints(d.eigenTransf, &d.positions[0].m_x, static_cast<long>(n), OutDoubles());
}
// Takes the same transformation as EigenPoints but calls the mapping for vectors, to stand beside
// v * GTransf.
void EigenVectors(const MappingData& d, std::size_t n) {
  counterpart::MapVectors(d.eigenTransf, &d.vectors[0].m_x, static_cast<long>(n), OutDoubles());
}
// Directions go with a matrix instead of a transformation, since the row that uses this is u *
// GMatrix.
void EigenDirections(const MappingData& d, std::size_t n) {
  counterpart::MapDirections(d.eigenMatrix, &d.units[0].m_x, static_cast<long>(n), OutDoubles());
}
// Reads the same positions as EigenPoints, here under the 4x4 matrix, and stands beside G4x4 * p,
// the row with the matrix on the left; p * G4x4 has no Eigen row.
void EigenProjections(const MappingData& d, std::size_t n) {
  counterpart::ProjectPoints(d.eigen4x4, &d.positions[0].m_x, static_cast<long>(n), OutDoubles());
}
// In the plane an element is two doubles, so the requirement on the layout stated at EigenPoints
// applies to GPosition2d as well.
void EigenPoints2d(const MappingData& d, std::size_t n) {
  counterpart::MapPoints2d(d.eigenTransf2d, &d.positions2d[0].m_x, static_cast<long>(n), OutDoubles());
}
// Eigen has a box type of its own, so the input is a separate array, eigenBoxes, and the shared
// buffer is seen as AlignedBox3d. The buffer therefore has to hold n of these too, whatever the
// size of a GBox.
void EigenBoxes(const MappingData& d, std::size_t n) {
  counterpart::TransformBoxes(d.eigenTransf, d.eigenBoxes.data(), static_cast<long>(n),
                              static_cast<Eigen::AlignedBox3d*>(TheDestination()));
}

using D = MappingData;

// The goals: positions by a transformation 4 times the loop and at most Eigen's time at 10^5 elements, within 1.3
// times the copy of their bytes at 10^7; boxes by a transformation 3 times the loop and at most half a loop of
// Eigen's transformed at 10^5.
[[maybe_unused]] const bool kMappings[] = {
    Declare(
        Row("p *= GTransf", 4.0, 1.0, 1.3), &D::positions, &D::transf,
        [](const GTransf& t, const GPosition* in, std::size_t n, GPosition* out) { MapPositions(in, n, t, out); },
        [](const GTransf& t, GPosition p) { return p *= t; }, EigenPoints),
    Declare(
        Row("p *= GMatrix"), &D::positions, &D::matrix,
        [](const GMatrix& m, const GPosition* in, std::size_t n, GPosition* out) { MapPositions(in, n, m, out); },
        [](const GMatrix& m, GPosition p) { return p *= m; }),
    Declare(
        Row("p * G4x4"), &D::positions, &D::matrix4x4,
        [](const G4x4& m, const GPosition* in, std::size_t n, GPosition* out) { MapPositions(in, n, m, out); },
        [](const G4x4& m, const GPosition& p) { return p * m; }),
    Declare(
        Row("G4x4 * p"), &D::positions, &D::matrix4x4,
        [](const G4x4& m, const GPosition* in, std::size_t n, GPosition* out) { MapPositions(m, in, n, out); },
        [](const G4x4& m, const GPosition& p) { return m * p; }, EigenProjections),
    Declare(
        Row("p ^ GTransf"), &D::positions, &D::transf,
        [](const GTransf& t, const GPosition* in, std::size_t n, GPosition* out) {
          // The transformation is passed as it is and not inverted beforehand, so whatever the
          // call needs to apply the inverse counts in the batch's time, just as it counts in the
          // loop's time for the operator ^.
          MapPositionsByInverse(in, n, t, out);
        },
        [](const GTransf& t, const GPosition& p) { return p ^ t; }),
    Declare(
        Row("v * GTransf"), &D::vectors, &D::transf,
        [](const GTransf& t, const GVector* in, std::size_t n, GVector* out) { MapVectors(in, n, t, out); },
        [](const GTransf& t, const GVector& v) { return v * t; }, EigenVectors),
    Declare(
        Row("v *= GMatrix"), &D::vectors, &D::matrix,
        [](const GMatrix& m, const GVector* in, std::size_t n, GVector* out) { MapVectors(in, n, m, out); },
        [](const GMatrix& m, GVector v) { return v *= m; }),
    Declare(
        Row("v * G4x4"), &D::vectors, &D::matrix4x4,
        [](const G4x4& m, const GVector* in, std::size_t n, GVector* out) { MapVectors(in, n, m, out); },
        [](const G4x4& m, const GVector& v) { return v * m; }),
    Declare(
        Row("G4x4 * v"), &D::vectors, &D::matrix4x4,
        [](const G4x4& m, const GVector* in, std::size_t n, GVector* out) { MapVectors(m, in, n, out); },
        [](const G4x4& m, const GVector& v) { return m * v; }),
    Declare(
        Row("v ^ GTransf"), &D::vectors, &D::transf,
        [](const GTransf& t, const GVector* in, std::size_t n, GVector* out) { MapVectorsByInverse(in, n, t, out); },
        [](const GTransf& t, const GVector& v) { return v ^ t; }),
    Declare(
        Row("u * GMatrix"), &D::units, &D::matrix,
        [](const GMatrix& m, const GUnitVector* in, std::size_t n, GUnitVector* out) { MapUnitVectors(in, n, m, out); },
        [](const GMatrix& m, const GUnitVector& u) { return u * m; }, EigenDirections),
    Declare(
        Row("GMatrix * u"), &D::units, &D::matrix,
        [](const GMatrix& m, const GUnitVector* in, std::size_t n, GUnitVector* out) { MapUnitVectors(m, in, n, out); },
        [](const GMatrix& m, const GUnitVector& u) { return m * u; }),
    Declare(
        Row("u * GTransf"), &D::units, &D::transf,
        [](const GTransf& t, const GUnitVector* in, std::size_t n, GUnitVector* out) { MapUnitVectors(in, n, t, out); },
        [](const GTransf& t, const GUnitVector& u) { return u * t; }),
    Declare(
        Row("u * G4x4"), &D::units, &D::matrix4x4,
        [](const G4x4& m, const GUnitVector* in, std::size_t n, GUnitVector* out) { MapUnitVectors(in, n, m, out); },
        [](const G4x4& m, const GUnitVector& u) { return u * m; }),
    Declare(
        Row("G4x4 * u"), &D::units, &D::matrix4x4,
        [](const G4x4& m, const GUnitVector* in, std::size_t n, GUnitVector* out) { MapUnitVectors(m, in, n, out); },
        [](const G4x4& m, const GUnitVector& u) { return m * u; }),
    Declare(
        Row("u ^ GTransf"), &D::units, &D::transf,
        [](const GTransf& t, const GUnitVector* in, std::size_t n, GUnitVector* out) {
          // As for positions, the inverse is left to the call. This row has neither goals nor an
          // Eigen function, so it adds just a batch and a loop benchmark at each size, for the
          // record.
          MapUnitVectorsByInverse(in, n, t, out);
        },
        [](const GTransf& t, const GUnitVector& u) { return u ^ t; }),
    Declare(
        Row("p2d * GTransf2d"), &D::positions2d, &D::transf2d,
        [](const GTransf2d& t, const GPosition2d* in, std::size_t n, GPosition2d* out) { MapPositions(in, n, t, out); },
        [](const GTransf2d& t, const GPosition2d& p) { return p * t; }, EigenPoints2d),
    Declare(
        Row("p2d * GMatrix2d"), &D::positions2d, &D::matrix2d,
        [](const GMatrix2d& m, const GPosition2d* in, std::size_t n, GPosition2d* out) { MapPositions(in, n, m, out); },
        [](const GMatrix2d& m, const GPosition2d& p) { return p * m; }),
    Declare(
        Row("GMatrix2d * p2d"), &D::positions2d, &D::matrix2d,
        [](const GMatrix2d& m, const GPosition2d* in, std::size_t n, GPosition2d* out) { MapPositions(m, in, n, out); },
        [](const GMatrix2d& m, const GPosition2d& p) { return m * p; }),
    Declare(
        Row("box * GMatrix"), &D::boxes, &D::matrix,
        [](const GMatrix& m, const GBox* in, std::size_t n, GBox* out) { MapBoxes(in, n, m, out); },
        [](const GMatrix& m, const GBox& b) { return b * m; }),
    Declare(
        Row("GMatrix * box"), &D::boxes, &D::matrix,
        [](const GMatrix& m, const GBox* in, std::size_t n, GBox* out) { MapBoxes(m, in, n, out); },
        [](const GMatrix& m, const GBox& b) { return m * b; }),
    Declare(
        Row("box * GTransf", 3.0, 0.5), &D::boxes, &D::transf,
        [](const GTransf& t, const GBox* in, std::size_t n, GBox* out) { MapBoxes(in, n, t, out); },
        [](const GTransf& t, const GBox& b) { return b * t; }, EigenBoxes),
    Declare(
        Row("GTransf * box"), &D::boxes, &D::transf,
        [](const GTransf& t, const GBox* in, std::size_t n, GBox* out) { MapBoxes(t, in, n, out); },
        [](const GTransf& t, const GBox& b) { return t * b; }),
    Declare(
        Row("box * G4x4"), &D::boxes, &D::matrix4x4,
        [](const G4x4& m, const GBox* in, std::size_t n, GBox* out) { MapBoxes(in, n, m, out); },
        [](const G4x4& m, const GBox& b) { return b * m; }),
    Declare(
        Row("G4x4 * box"), &D::boxes, &D::matrix4x4,
        [](const G4x4& m, const GBox* in, std::size_t n, GBox* out) { MapBoxes(m, in, n, out); },
        [](const G4x4& m, const GBox& b) { return m * b; }),
    Declare(
        Row("box2d * GMatrix2d"), &D::boxes2d, &D::matrix2d,
        [](const GMatrix2d& m, const GBox2d* in, std::size_t n, GBox2d* out) { MapBoxes(in, n, m, out); },
        [](const GMatrix2d& m, const GBox2d& b) { return b * m; }),
    Declare(
        Row("GMatrix2d * box2d"), &D::boxes2d, &D::matrix2d,
        [](const GMatrix2d& m, const GBox2d* in, std::size_t n, GBox2d* out) { MapBoxes(m, in, n, out); },
        [](const GMatrix2d& m, const GBox2d& b) { return m * b; }),
    Declare(
        Row("box2d * GTransf2d"), &D::boxes2d, &D::transf2d,
        [](const GTransf2d& t, const GBox2d* in, std::size_t n, GBox2d* out) { MapBoxes(in, n, t, out); },
        [](const GTransf2d& t, const GBox2d& b) { return b * t; }),
};

}  // namespace
}  // namespace bench
