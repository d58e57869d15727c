// Axis-aligned boxes of 3D space and of the plane: builders, tests, set operations, scaling, mappings and clipping.
#include <pybind11/pybind11.h>

#include "Quenril.h"
#include "arrays.h"
#include "families.h"
#include "messages.h"
#include "operators.h"
#include "value_type.h"

namespace quenril_python {

namespace {

// The members and operators that the box of 3D space and the box of the plane share: Position, Vector, Matrix and
// Transf are the box's own dimension's types, corners its number of corners.
template <typename Box, typename Position, typename Vector, typename Matrix, typename Transf, py::ssize_t corners>
void BindBoxMembers(py::class_<Box>& box) {
  DefineIndexing<2>(box);
  DefineInPlace<Operator::kAnd, Box>(box);
  DefineInPlace<Operator::kOr, Box>(box);
  DefineInPlace<Operator::kTimes, double>(box);
  DefineInPlace<Operator::kDivided, double>(box);
  DefineInPlace<Operator::kTimes, Matrix>(box);
  DefineInPlace<Operator::kTimes, Transf>(box);
  DefineBinaryAndInPlace<Operator::kPlus, Vector>(box);
  DefineBinaryAndInPlace<Operator::kMinus, Vector>(box);
  DefineBinary<Operator::kAnd, Box>(box);
  DefineBinary<Operator::kOr, Box>(box);
  DefineBinary<Operator::kTimes, double>(box);
  DefineBinary<Operator::kDivided, double>(box);
  DefineBinary<Operator::kTimes, Matrix>(box);
  DefineBinary<Operator::kTimes, Transf>(box);
  DefineBinary<Operator::kShiftRight, Position>(box);
  DefineBinary<Operator::kShiftRight, Box>(box);
  DefineBinary<Operator::kShiftLeft, Box>(box);
  DefineReflected<Operator::kTimes, double>(box);
  box.def("IsNull", &Box::IsNull, reported)
      .def("IsEqual", &Box::IsEqual, py::arg("other"), reported)
      .def("IsIntersectTol", &Box::IsIntersectTol, py::arg("other"), py::arg("tol"), reported)
      .def("Distance", &Box::Distance, py::arg("other"), reported)
      .def(
          "GiveCorners",
          [](const Box& self) {
            py::array_t<double> array = NewRecordArray(corners, {sizeof(Position) / sizeof(double)});
            self.GiveCorners(Records<Position>(array));
            return array;
          },
          reported, "The corners in corner order, as an array of positions.");
  DefineBinary<Operator::kShiftLeft, Box>(ClassOf<Position>());
  DefineBinary<Operator::kTimes, Box>(ClassOf<Matrix>());
}

}  // namespace

void BindBox(py::module_& m) {
  auto box = ClassOf<GBox>();
  BindBoxMembers<GBox, GPosition, GVector, GMatrix, GTransf, 8>(box);
  DefineInPlace<Operator::kTimes, G4x4>(box);
  DefineBinary<Operator::kTimes, G4x4>(box);
  box.def("ClipWPlane", &GBox::ClipWPlane, py::arg("a"), py::arg("b"), py::arg("c"), py::arg("d"), reported)
      .def("Convert2d", &GBox::Convert2d, reported)
      .def("Convert3d", &GBox::Convert3d, py::arg("box"), reported);
  DefineBinary<Operator::kTimes, GBox>(ClassOf<GTransf>());
  DefineBinary<Operator::kTimes, GBox>(ClassOf<G4x4>());

  m.def("BuildBox", py::overload_cast<const GPosition&, const GPosition&>(&BuildBox), py::arg("p1"), py::arg("p2"),
        reported);
  m.def("BuildBox", py::overload_cast<const GPosition&>(&BuildBox), py::arg("p"), reported);
  m.def("BuildBox", py::overload_cast<double, double, double, double, double, double>(&BuildBox), py::arg("x1"),
        py::arg("y1"), py::arg("z1"), py::arg("x2"), py::arg("y2"), py::arg("z2"), reported);
  // Last, so that a position is not taken for an array.
  m.def(
      "BuildBox",
      [](py::handle points) {
        py::array_t<double> array = RecordArray(points, kPositionShape, "points");
        return BuildBox(Count(array), const_cast<GPosition*>(Records<GPosition>(array)));
      },
      py::arg("points"), reported, "The bounding box of an array of positions, shape (n, 3).");
}

void BindBox2d(py::module_& m) {
  auto box = ClassOf<GBox2d>();
  BindBoxMembers<GBox2d, GPosition2d, GVector2d, GMatrix2d, GTransf2d, 4>(box);

  m.def("BuildBox2d", py::overload_cast<const GPosition2d&, const GPosition2d&>(&BuildBox2d), py::arg("p1"),
        py::arg("p2"), reported);
  m.def("BuildBox2d", py::overload_cast<double, double, double, double>(&BuildBox2d), py::arg("x1"), py::arg("y1"),
        py::arg("x2"), py::arg("y2"), reported);
  m.def("BuildBox2d", py::overload_cast<const GPosition2d&, int>(&BuildBox2d), py::arg("p"), py::arg("ignored"),
        reported);
  m.def("BuildBox2d", py::overload_cast<double, double>(&BuildBox2d), py::arg("x"), py::arg("y"), reported);
  // Last, so that a position is not taken for an array.
  m.def(
      "BuildBox2d",
      [](py::handle points) {
        py::array_t<double> array = RecordArray(points, kPosition2dShape, "points");
        return BuildBox2d(Count(array), const_cast<GPosition2d*>(Records<GPosition2d>(array)));
      },
      py::arg("points"), reported, "The bounding box of an array of 2D positions, shape (n, 2).");
}

}  // namespace quenril_python
