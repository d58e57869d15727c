// The batch mappings from numpy: an array of positions, vectors, unit vectors or boxes in, a new array of their
// images out, each element as its single mapping gives it, the GIL released while the kernel runs.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <vector>

#include "Quenril.h"
#include "arrays.h"
#include "families.h"
#include "messages.h"

namespace quenril_python {

namespace {

// Binds the kernel's batch mappings as overloads under shared Python names. A call goes through
// pybind11's overload resolution to a lambda made by DefineLeft or DefineRight, which puts the
// arguments in the order of the C++ batch function and passes it to Mapped; Mapped turns the
// Python object into records, allocates the result and runs the kernel. A shape describes one
// record without the leading count, so {2, 2} here stands for an (n, 2, 2) array. The lambdas keep
// references to these shape vectors, so the vectors must live as long as the bound functions.
const std::vector<py::ssize_t> kBox2dShape = {2, 2};

// The images of the records of elements under map(in, count, out), in a new array of the same shape.
template <typename Record, typename Map>
py::array_t<double> Mapped(py::handle elements, const std::vector<py::ssize_t>& shape, const char* what, Map map) {
  // Held in a local for the whole call, because source points into its buffer while the kernel
  // reads it.
  const py::array_t<double> in = RecordArray(elements, shape, what);
  // One count serves both the allocation and the kernel call, so the two cannot disagree; five
  // positions count as 5 records, not 15 doubles.
  const unsigned long count = Count(in);
  py::array_t<double> out = NewRecordArray(static_cast<py::ssize_t>(count), shape);
  // Both pointers are taken while the GIL is still held, so the block below needs no Python
  // object.
  const Record* const source = Records<Record>(in);
  Record* const destination = Records<Record>(out);
  {
    // Other Python threads may run from here, so map must not touch Python objects. The inner
    // scope ends before the return, which takes the GIL back before the arrays' reference counts
    // change and before the guard in reported issues its warnings.
    py::gil_scoped_release release;
    map(source, count, destination);
  }
  return out;
}

// name(elements, x) and, where x acts first, name(x, elements), for the record type and each type of x.
template <typename Record, typename X>
void DefineRight(py::module_& m, const char* name, void (*batch)(const Record*, unsigned long, const X&, Record*),
                 const std::vector<py::ssize_t>& shape, const char* what, const char* doc) {
  // The lambda outlives this function. It copies the pointers batch and what, but &shape refers to
  // the caller's vector itself, so pass a vector that is never destroyed and a string literal, not
  // temporaries.
  m.def(
      name,
      [batch, &shape, what](py::handle elements, const X& x) {
        // Capturing by reference is enough here, as Mapped calls the inner lambda before it
        // returns.
        return Mapped<Record>(elements, shape, what,
                              [&](const Record* in, unsigned long n, Record* out) { batch(in, n, x, out); });
      },
      py::arg(what), py::arg("x"), reported, doc);
}
template <typename Record, typename X>
void DefineLeft(py::module_& m, const char* name, void (*batch)(const X&, const Record*, unsigned long, Record*),
                const std::vector<py::ssize_t>& shape, const char* what, const char* doc) {
  m.def(
      name,
      [batch, &shape, what](const X& x, py::handle elements) {
        return Mapped<Record>(elements, shape, what,
                              [&](const Record* in, unsigned long n, Record* out) { batch(x, in, n, out); });
      },
      py::arg("x"), py::arg(what), reported, doc);
}

}  // namespace

// The matrix-first forms come first: an array given first is no matrix, so pybind11 goes on to the array-first ones.
void BindMappings(py::module_& m) {
  const char* positions = "The images of an (n, 3) array of positions, each as its single mapping gives it.";
  // The explicit Record and X fix the type of the function pointer, which selects one C++ overload
  // of MapPositions. When both arguments are given by keyword their order is not seen, so
  // registration order decides: points=a, x=m with a G4x4 takes this matrix-first form.
  DefineLeft<GPosition, G4x4>(m, "MapPositions", &MapPositions, kPositionShape, "points", positions);
  DefineRight<GPosition, GTransf>(m, "MapPositions", &MapPositions, kPositionShape, "points", positions);
  DefineRight<GPosition, GMatrix>(m, "MapPositions", &MapPositions, kPositionShape, "points", positions);
  DefineRight<GPosition, G4x4>(m, "MapPositions", &MapPositions, kPositionShape, "points", positions);
  // The plane shares the name MapPositions. The elements parameter is a py::handle, which accepts
  // any object, so the class of x selects the overload and the array's shape plays no part in it.
  const char* plane = "The images of an (n, 2) array of positions of the plane, each as its single mapping gives it.";
  DefineLeft<GPosition2d, GMatrix2d>(m, "MapPositions", &MapPositions, kPosition2dShape, "points", plane);
  DefineRight<GPosition2d, GTransf2d>(m, "MapPositions", &MapPositions, kPosition2dShape, "points", plane);
  DefineRight<GPosition2d, GMatrix2d>(m, "MapPositions", &MapPositions, kPosition2dShape, "points", plane);
  // A name of its own is needed: the argument types equal those of the forward mapping by a
  // GTransf, so overloading could not tell them apart.
  DefineRight<GPosition, GTransf>(m, "MapPositionsByInverse", &MapPositionsByInverse, kPositionShape, "points",
                                  "The images of an (n, 3) array of positions by the inverse of x, each as p ^ x.");

  const char* vectors = "The images of an (n, 3) array of vectors, each as its single mapping gives it.";
  // Vectors have the same row shape as positions, and an array does not say which it holds; the
  // function's name decides how the rows are read.
  DefineLeft<GVector, G4x4>(m, "MapVectors", &MapVectors, kPositionShape, "vectors", vectors);
  DefineRight<GVector, GTransf>(m, "MapVectors", &MapVectors, kPositionShape, "vectors", vectors);
  DefineRight<GVector, GMatrix>(m, "MapVectors", &MapVectors, kPositionShape, "vectors", vectors);
  DefineRight<GVector, G4x4>(m, "MapVectors", &MapVectors, kPositionShape, "vectors", vectors);
  DefineRight<GVector, GTransf>(m, "MapVectorsByInverse", &MapVectorsByInverse, kPositionShape, "vectors",
                                "The images of an (n, 3) array of vectors by the inverse of x, each as v ^ x.");

  const char* units = "The images of an (n, 3) array of unit vectors, mapped and normalised as one at a time.";
  DefineLeft<GUnitVector, GMatrix>(m, "MapUnitVectors", &MapUnitVectors, kPositionShape, "units", units);
  DefineLeft<GUnitVector, G4x4>(m, "MapUnitVectors", &MapUnitVectors, kPositionShape, "units", units);
  DefineRight<GUnitVector, GMatrix>(m, "MapUnitVectors", &MapUnitVectors, kPositionShape, "units", units);
  DefineRight<GUnitVector, GTransf>(m, "MapUnitVectors", &MapUnitVectors, kPositionShape, "units", units);
  DefineRight<GUnitVector, G4x4>(m, "MapUnitVectors", &MapUnitVectors, kPositionShape, "units", units);
  DefineRight<GUnitVector, GTransf>(m, "MapUnitVectorsByInverse", &MapUnitVectorsByInverse, kPositionShape, "units",
                                    "The images of an (n, 3) array of unit vectors by the inverse of x, as u ^ x.");

  const char* boxes = "The images of an (n, 2, 3) array of boxes, each as its single mapping gives it.";
  // Boxes accept a GMatrix, a GTransf or a G4x4 on either side; one record is two rows of three
  // doubles.
  DefineLeft<GBox, GMatrix>(m, "MapBoxes", &MapBoxes, kBoxShape, "boxes", boxes);
  DefineLeft<GBox, GTransf>(m, "MapBoxes", &MapBoxes, kBoxShape, "boxes", boxes);
  DefineLeft<GBox, G4x4>(m, "MapBoxes", &MapBoxes, kBoxShape, "boxes", boxes);
  DefineRight<GBox, GMatrix>(m, "MapBoxes", &MapBoxes, kBoxShape, "boxes", boxes);
  DefineRight<GBox, GTransf>(m, "MapBoxes", &MapBoxes, kBoxShape, "boxes", boxes);
  DefineRight<GBox, G4x4>(m, "MapBoxes", &MapBoxes, kBoxShape, "boxes", boxes);
  const char* boxes2d = "The images of an (n, 2, 2) array of boxes of the plane, each as its single mapping gives it.";
  // In the plane a GMatrix2d may stand on either side, a GTransf2d only second, as for positions
  // of the plane.
  DefineLeft<GBox2d, GMatrix2d>(m, "MapBoxes", &MapBoxes, kBox2dShape, "boxes", boxes2d);
  DefineRight<GBox2d, GMatrix2d>(m, "MapBoxes", &MapBoxes, kBox2dShape, "boxes", boxes2d);
  DefineRight<GBox2d, GTransf2d>(m, "MapBoxes", &MapBoxes, kBox2dShape, "boxes", boxes2d);
}

}  // namespace quenril_python
