// Positions, vectors and unit vectors of the plane: their members, their arithmetic and their functions.
#include <pybind11/pybind11.h>

#include "Quenril.h"
#include "families.h"
#include "messages.h"
#include "operators.h"
#include "value_type.h"

namespace quenril_python {

namespace {

void BindPosition2d(py::class_<GPosition2d>& position) {
  DefineIndexing<2>(position);
  DefineInPlace<Operator::kTimes, GTransf2d>(position);
  DefineInPlace<Operator::kTimes, GMatrix2d>(position);
  DefineInPlace<Operator::kTimes, G4x4>(position);
  DefineInPlace<Operator::kPlus, GVector2d>(position);
  DefineInPlace<Operator::kMinus, GVector2d>(position);
  DefineBinary<Operator::kTimes, GTransf2d>(position);
  DefineBinary<Operator::kTimes, GMatrix2d>(position);
  DefineBinary<Operator::kTimes, G4x4>(position);
  DefineBinary<Operator::kPlus, GVector2d>(position);
  DefineBinary<Operator::kMinus, GVector2d>(position);
  DefineBinary<Operator::kModulo, GVector2d>(position);
  position.def("IsEqual", &GPosition2d::IsEqual, py::arg("other"), reported)
      .def("IsNull", &GPosition2d::IsNull, reported);
}

void BindVector2dMembers(py::class_<GVector2d>& vector) {
  DefineIndexing<2>(vector);
  DefineBinaryAndInPlace<Operator::kPlus, GVector2d>(vector);
  DefineBinaryAndInPlace<Operator::kMinus, GVector2d>(vector);
  DefineBinaryAndInPlace<Operator::kTimes, double>(vector);
  DefineInPlace<Operator::kDivided, double>(vector);
  DefineInPlace<Operator::kTimes, GMatrix2d>(vector);
  DefineInPlace<Operator::kTimes, GTransf2d>(vector);
  DefineBinary<Operator::kPlus, GPosition2d>(vector);
  DefineBinary<Operator::kModulo, GVector2d>(vector);
  DefineBinary<Operator::kModulo, GPosition2d>(vector);
  DefineBinary<Operator::kTimes, GVector2d>(vector);
  DefineBinary<Operator::kDivided, double>(vector);
  DefineBinary<Operator::kTimes, GMatrix2d>(vector);
  DefineBinary<Operator::kTimes, GTransf2d>(vector);
  vector.def("GetLength", &GVector2d::GetLength, reported)
      .def("IsNull", py::overload_cast<double>(&GVector2d::IsNull, py::const_), py::arg("tol"), reported)
      .def("IsNull", py::overload_cast<>(&GVector2d::IsNull, py::const_), reported)
      .def("IsColinear", &GVector2d::IsColinear, py::arg("w"), reported)
      .def("IsOrthogonal", &GVector2d::IsOrthogonal, py::arg("w"), reported)
      .def("IsEqual", &GVector2d::IsEqual, py::arg("w"), reported);
}

void BindUnitVector2d(py::class_<GUnitVector2d>& unit) {
  DefineIndexing<2>(unit);
  DefineInPlace<Operator::kTimes, GMatrix2d>(unit);
  DefineInPlace<Operator::kTimes, GTransf2d>(unit);
  DefineBinaryAndInPlace<Operator::kPlus, GVector2d>(unit);
  DefineBinaryAndInPlace<Operator::kMinus, GVector2d>(unit);
  DefineBinary<Operator::kTimes, GMatrix2d>(unit);
  DefineBinary<Operator::kTimes, GTransf2d>(unit);
}

}  // namespace

void BindVector2d(py::module_& m) {
  auto position = ClassOf<GPosition2d>();
  auto vector = ClassOf<GVector2d>();
  auto unit = ClassOf<GUnitVector2d>();
  BindPosition2d(position);
  BindVector2dMembers(vector);
  BindUnitVector2d(unit);
  DefineBinary<Operator::kTimes, GPosition2d>(ClassOf<G4x4>());
  DefineBinary<Operator::kTimes, GPosition2d>(ClassOf<GMatrix2d>());
  DefineBinary<Operator::kTimes, GVector2d>(ClassOf<GMatrix2d>());
  DefineBinary<Operator::kTimes, GUnitVector2d>(ClassOf<GMatrix2d>());

  m.def("GDistance", &GDistance, py::arg("a"), py::arg("b"), reported);
  m.def("Interpolate", py::overload_cast<double, const GPosition2d&, const GPosition2d&>(&Interpolate), py::arg("t"),
        py::arg("a"), py::arg("b"), reported);
  m.def("GiveAngle", py::overload_cast<const GVector2d&, const GVector2d&>(&GiveAngle), py::arg("a"), py::arg("b"),
        reported);
  m.def("BuildUnitVector2d", py::overload_cast<double, double>(&BuildUnitVector2d), py::arg("x"), py::arg("y"),
        reported);
  m.def(
      "BuildUnitVector2d",
      [](double x, double y, double tol) {
        long status = 0;
        const GUnitVector2d u = BuildUnitVector2d(x, y, tol, &status);
        CheckStatus(status, "BuildUnitVector2d: the vector is null");
        return u;
      },
      py::arg("x"), py::arg("y"), py::arg("tol"), reported,
      "With the caller's null length: a null vector raises KernelError.");
  m.def("BuildUnitVector2d", py::overload_cast<const GPosition2d&, const GPosition2d&>(&BuildUnitVector2d),
        py::arg("a"), py::arg("b"), reported);
  m.def("GetPerpVector2d", &GetPerpVector2d, py::arg("u"), reported);
}

}  // namespace quenril_python
