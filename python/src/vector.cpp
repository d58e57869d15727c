// Positions, vectors and unit vectors of 3D space: their members, operators and functions.
#include <pybind11/pybind11.h>

#include "Quenril.h"
#include "families.h"
#include "messages.h"
#include "operators.h"
#include "value_type.h"

namespace quenril_python {

namespace {

// x *= m, *= t and *= g4x4 in place, as position, vector and unit vector all have them.
template <typename T>
void DefineMappingsInPlace(py::class_<T>& cls) {
  DefineInPlace<Operator::kTimes, GTransf>(cls);
  DefineInPlace<Operator::kTimes, GMatrix>(cls);
  DefineInPlace<Operator::kTimes, G4x4>(cls);
}

void BindPosition(py::class_<GPosition>& position) {
  DefineIndexing<3>(position);
  DefineMappingsInPlace(position);
  DefineBinary<Operator::kTimes, GTransf>(position);
  DefineBinary<Operator::kTimes, GMatrix>(position);
  DefineBinary<Operator::kTimes, G4x4>(position);
  position.def("IsEqual", &GPosition::IsEqual, py::arg("other"), reported)
      .def("IsNull", &GPosition::IsNull, reported)
      .def("Convert2d", &GPosition::Convert2d, reported)
      .def("Convert3d", &GPosition::Convert3d, py::arg("p"), reported);
}

void BindVector3d(py::class_<GVector>& vector) {
  DefineIndexing<3>(vector);
  DefineMappingsInPlace(vector);
  DefineInPlace<Operator::kDivided, double>(vector);
  DefineBinary<Operator::kTimes, GMatrix>(vector);
  DefineBinary<Operator::kTimes, GTransf>(vector);
  DefineBinary<Operator::kTimes, G4x4>(vector);
  DefineBinary<Operator::kDivided, double>(vector);
  vector.def("IsNull", py::overload_cast<double>(&GVector::IsNull, py::const_), py::arg("tol"), reported)
      .def("IsNull", py::overload_cast<>(&GVector::IsNull, py::const_), reported)
      .def("IsEqual", &GVector::IsEqual, py::arg("w"), reported)
      .def("IsColinear", &GVector::IsColinear, py::arg("w"), reported)
      .def("IsOrthogonal", &GVector::IsOrthogonal, py::arg("w"), reported)
      .def("Convert2d", &GVector::Convert2d, reported)
      .def("Convert3d", &GVector::Convert3d, py::arg("v"), reported);
}

void BindUnitVector(py::class_<GUnitVector>& unit) {
  DefineIndexing<3>(unit);
  DefineMappingsInPlace(unit);
  DefineBinaryAndInPlace<Operator::kPlus, GVector>(unit);
  DefineBinaryAndInPlace<Operator::kMinus, GVector>(unit);
  DefineBinary<Operator::kTimes, GTransf>(unit);
  DefineBinary<Operator::kTimes, GMatrix>(unit);
  DefineBinary<Operator::kTimes, G4x4>(unit);
  unit.def("IsNull", &GUnitVector::IsNull, reported)
      .def("IsEqual", &GUnitVector::IsEqual, py::arg("v"), reported)
      .def("IsColinear", &GUnitVector::IsColinear, py::arg("v"), reported)
      .def("IsOrthogonal", &GUnitVector::IsOrthogonal, py::arg("v"), reported)
      .def("Convert2d", &GUnitVector::Convert2d, reported)
      .def("Convert3d", &GUnitVector::Convert3d, py::arg("u"), reported);
}

}  // namespace

void BindVector(py::module_& m) {
  auto position = ClassOf<GPosition>();
  auto vector = ClassOf<GVector>();
  auto unit = ClassOf<GUnitVector>();
  BindPosition(position);
  BindVector3d(vector);
  BindUnitVector(unit);
  DefineBinary<Operator::kTimes, GPosition>(ClassOf<G4x4>());
  DefineBinary<Operator::kTimes, GVector>(ClassOf<G4x4>());
  DefineBinary<Operator::kTimes, GUnitVector>(ClassOf<G4x4>());
  DefineBinary<Operator::kTimes, GUnitVector>(ClassOf<GMatrix>());

  m.def("Interpolate", py::overload_cast<double, const GPosition&, const GPosition&>(&Interpolate), py::arg("t"),
        py::arg("a"), py::arg("b"), reported);
  m.def("GiveAngle", py::overload_cast<const GVector&, const GVector&>(&GiveAngle), py::arg("a"), py::arg("b"),
        reported);
  m.def("BuildUnitVector", py::overload_cast<double, double, double>(&BuildUnitVector), py::arg("x"), py::arg("y"),
        py::arg("z"), reported);
  m.def(
      "BuildUnitVector",
      [](double x, double y, double z, double tol) {
        long status = 0;
        const GUnitVector u = BuildUnitVector(x, y, z, tol, &status);
        CheckStatus(status, "BuildUnitVector: the vector is null");
        return u;
      },
      py::arg("x"), py::arg("y"), py::arg("z"), py::arg("tol"), reported,
      "With the caller's null length: a null vector raises KernelError.");
  m.def("BuildUnitVector", py::overload_cast<const GPosition&, const GPosition&>(&BuildUnitVector), py::arg("a"),
        py::arg("b"), reported);
  m.def("GetPerpVector", &GetPerpVector, py::arg("u"), reported);
  m.def("ModifyOrthoVector", py::overload_cast<const GVector&, GUnitVector&>(&ModifyOrthoVector), py::arg("a"),
        py::arg("u"), reported, "Turns u, in place, perpendicular to a.");
  m.def("ModifyOrthoVector", py::overload_cast<const GVector&, GVector&>(&ModifyOrthoVector), py::arg("a"),
        py::arg("b"), reported, "Turns b, in place, perpendicular to a, keeping its length.");
}

}  // namespace quenril_python
