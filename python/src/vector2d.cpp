// Positions, vectors and unit vectors of the plane: their members, their arithmetic and their functions.
#include <pybind11/operators.h>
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
  position.def(py::self * GTransf2d(), reported)
      .def(py::self * GMatrix2d(), reported)
      .def(py::self * G4x4(), reported)
      .def(py::self + GVector2d(), reported)
      .def(py::self - GVector2d(), reported)
      .def(py::self % GVector2d(), reported)
      .def("IsEqual", &GPosition2d::IsEqual, py::arg("other"), reported)
      .def("IsNull", &GPosition2d::IsNull, reported);
}

void BindVector2dMembers(py::class_<GVector2d>& vector) {
  DefineIndexing<2>(vector);
  DefineInPlaceAndOnCopy<Operator::kPlus, GVector2d>(vector);
  DefineInPlaceAndOnCopy<Operator::kMinus, GVector2d>(vector);
  DefineInPlaceAndOnCopy<Operator::kTimes, double>(vector);
  DefineInPlace<Operator::kDivided, double>(vector);
  DefineInPlace<Operator::kTimes, GMatrix2d>(vector);
  DefineInPlace<Operator::kTimes, GTransf2d>(vector);
  vector.def(py::self + GPosition2d(), reported)
      .def(py::self % py::self, reported)
      .def(py::self % GPosition2d(), reported)
      .def(py::self * py::self, reported)
      .def(py::self / double(), reported)
      .def(py::self * GMatrix2d(), reported)
      .def(py::self * GTransf2d(), reported)
      .def("GetLength", &GVector2d::GetLength, reported)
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
  DefineInPlaceAndOnCopy<Operator::kPlus, GVector2d>(unit);
  DefineInPlaceAndOnCopy<Operator::kMinus, GVector2d>(unit);
  unit.def(py::self * GMatrix2d(), reported).def(py::self * GTransf2d(), reported);
}

}  // namespace

void BindVector2d(py::module_& m) {
  auto position = ClassOf<GPosition2d>();
  auto vector = ClassOf<GVector2d>();
  auto unit = ClassOf<GUnitVector2d>();
  BindPosition2d(position);
  BindVector2dMembers(vector);
  BindUnitVector2d(unit);
  ClassOf<G4x4>().def(py::self * GPosition2d(), reported);
  ClassOf<GMatrix2d>()
      .def(py::self * GPosition2d(), reported)
      .def(py::self * GVector2d(), reported)
      .def(py::self * GUnitVector2d(), reported);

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
