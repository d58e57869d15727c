// 3x3 and 2x2 matrices: products, transposes, tests, determinants, orthogonality and its repair, rotations and
// reflections.
#include <pybind11/pybind11.h>

#include "Quenril.h"
#include "families.h"
#include "messages.h"
#include "operators.h"
#include "value_type.h"

namespace quenril_python {

namespace {

// The members both matrices share.
template <std::size_t rows, typename M>
void BindMatrixMembers(py::class_<M>& matrix) {
  // The row count is passed by hand and must match M: it sets len() and ends iteration, so 3
  // yields m[0], m[1] and m[2].
  DefineIndexing<rows>(matrix);
  // Enters M as the right operand of both * and *=; a Python variable bound to the same object
  // sees the change made by *=.
  DefineBinaryAndInPlace<Operator::kTimes, M>(matrix);
  matrix.def("Transpose", &M::Transpose, reported)
      .def("IsEqual", &M::IsEqual, py::arg("b"), reported);
  DefineQueries(matrix, {{"IsIdentity", &M::IsIdentity}, {"IsNull", &M::IsNull}, {"IsEuclidean", &M::IsEuclidean}});
}

}  // namespace

void BindMatrix(py::module_& m) {
  // ClassOf fetches a class that must exist already, so BindValueTypes has to run before this
  // function, as the module's initialiser does.
  auto matrix = ClassOf<GMatrix>();
  auto matrix2d = ClassOf<GMatrix2d>();
  BindMatrixMembers<3>(matrix);
  BindMatrixMembers<2>(matrix2d);

  // pybind11 tries overloads in the order of registration, so three unit vectors meet this form
  // before the one for free vectors.
  m.def("BuildMatrix",
        py::overload_cast<const GUnitVector&, const GUnitVector&, const GUnitVector&, int>(&BuildMatrix),
        py::arg("a"), py::arg("b"), py::arg("c"), py::arg("asColumns"), reported);
  m.def("BuildMatrix", py::overload_cast<const GVector&, const GVector&, const GVector&, int>(&BuildMatrix),
        py::arg("a"), py::arg("b"), py::arg("c"), py::arg("asColumns"), reported);
  m.def("GetDeterminant", py::overload_cast<const GMatrix&>(&GetDeterminant), py::arg("m"), reported);
  // The kernel writes through two pointers, which Python has no match for, so the lambda returns
  // both values as a tuple. For rows (2, 0, 0), (0, 1, 0), (0, 0, 1) the first is |1 - 4| = 3 and
  // the second 0.
  m.def(
      "CheckOrthogonal",
      [](const GMatrix& matrix) {
        double lengthDeviation = 0, dotProduct = 0;
        CheckOrthogonal(matrix, &lengthDeviation, &dotProduct);
        return py::make_tuple(lengthDeviation, dotProduct);
      },
      py::arg("m"), reported, "(lengthDeviation, dotProduct): the largest |1 - |row|^2| and |row_i . row_j|.");
  // The template arguments select the 3x3 overload. Returning passes a fresh result and a status
  // to the kernel, so Python gets a new matrix; a status other than 0 raises KernelError, with the
  // text "MakeOrthogonal failed" if the kernel reported no message.
  m.def("MakeOrthogonal", Returning<GMatrix, const GMatrix&>(&MakeOrthogonal, "MakeOrthogonal"), py::arg("m"),
        reported, "One step of the polar iteration towards the nearest orthogonal matrix.");
  m.def("MakeOrthogonalIt", Returning<GMatrix, const GMatrix&>(&MakeOrthogonalIt, "MakeOrthogonalIt"),
        py::arg("m"), reported,
        "The polar iteration until no element changes by more than 1e-14; one that has not settled after 6 steps "
        "raises KernelError.");
  // The two forms differ in their number of arguments, two here and three below, so an int passed
  // for a float cannot lead to the wrong one.
  m.def("Rotation", py::overload_cast<double, const GUnitVector&>(&Rotation), py::arg("angle"), py::arg("axis"),
        reported);
  m.def("Rotation", py::overload_cast<double, double, const GUnitVector&>(&Rotation), py::arg("c"), py::arg("s"),
        py::arg("axis"), reported);
  m.def("Reflection", &Reflection, py::arg("n"), reported);

  m.def("BuildMatrix2d", py::overload_cast<const GUnitVector2d&, const GUnitVector2d&, int>(&BuildMatrix2d),
        py::arg("a"), py::arg("b"), py::arg("asColumns"), reported);
  m.def("BuildMatrix2d", py::overload_cast<const GVector2d&, const GVector2d&, int>(&BuildMatrix2d), py::arg("a"),
        py::arg("b"), py::arg("asColumns"), reported);
  // Shares its Python name with the 3x3 form above, as MakeOrthogonal does; the class of m selects
  // between them.
  m.def("GetDeterminant", py::overload_cast<const GMatrix2d&>(&GetDeterminant), py::arg("m"), reported);
  m.def("MakeOrthogonal", Returning<GMatrix2d, const GMatrix2d&>(&MakeOrthogonal, "MakeOrthogonal"), py::arg("m"),
        reported,
        "One step of the polar iteration towards the nearest orthogonal matrix.");
  // One number is an angle, two are c and s; the binding passes them on without checking that they
  // belong together.
  m.def("Rotation2d", py::overload_cast<double>(&Rotation2d), py::arg("angle"), reported);
  m.def("Rotation2d", py::overload_cast<double, double>(&Rotation2d), py::arg("c"), py::arg("s"), reported);
  m.def("Reflection2d", &Reflection2d, py::arg("n"), reported);
}

}  // namespace quenril_python
