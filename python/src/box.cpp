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
  DefineBinaryAndInPlace<Operator::kAnd, Box>(box);
  DefineBinaryAndInPlace<Operator::kOr, Box>(box);
  DefineBinaryAndInPlace<Operator::kTimes, double, Matrix, Transf>(box);
  DefineBinaryAndInPlace<Operator::kDivided, double>(box);
  DefineBinaryAndInPlace<Operator::kPlus, Vector>(box);
  DefineBinaryAndInPlace<Operator::kMinus, Vector>(box);
  DefineBinary<Operator::kShiftRight, Position, Box>(box);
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

// build(n, points) for an (n, 3) or (n, 2) array of positions.
template <typename Box, typename Position>
void DefineBoundingBoxOfArray(py::module_& m, const char* name, Box (*build)(unsigned long, Position*),
                              const std::vector<py::ssize_t>& shape) {
  m.def(
      name,
      [build, shape](py::handle points) {
        const py::array_t<double> array = RecordArray(points, shape, "points");
        return build(Count(array), const_cast<Position*>(Records<Position>(array)));  // only read
      },
      py::arg("points"), reported, "The bounding box of an array of positions, one a row.");
}

}  // namespace

void BindBox(py::module_& m) {
  auto box = ClassOf<GBox>();
  BindBoxMembers<GBox, GPosition, GVector, GMatrix, GTransf, 8>(box);
  DefineBinaryAndInPlace<Operator::kTimes, G4x4>(box);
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
  DefineBoundingBoxOfArray<GBox, GPosition>(m, "BuildBox", &BuildBox, kPositionShape);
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
  DefineBoundingBoxOfArray<GBox2d, GPosition2d>(m, "BuildBox2d", &BuildBox2d, kPosition2dShape);
}

}  // namespace quenril_python
