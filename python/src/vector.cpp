// Positions, vectors and unit vectors of 3D space: their members, operators and functions.
#include <pybind11/pybind11.h>

#include "Quenril.h"
#include "families.h"
#include "messages.h"
#include "operators.h"
#include "value_type.h"

namespace quenril_python {

namespace {

// What the position, the vector and the unit vector share: indexing, the mappings (in place, and on a copy where C++
// has no binary form), IsEqual and the conversions to and from the plane; the arguments are named as in C++.
template <typename T>
void BindVectorLike(py::class_<T>& cls, const char* other, const char* planar) {
  // Three is the number of coordinates that indexing covers in space; the plane's types use 2.
  DefineIndexing<3>(cls);
  DefineBinaryAndInPlace<Operator::kTimes, GTransf, GMatrix, G4x4>(cls);
  // The keyword names come from the caller, as they differ by type: a GVector takes IsEqual(w=...)
  // and Convert3d(v=...), a GPosition IsEqual(other=...) and Convert3d(p=...).
  cls.def("IsEqual", &T::IsEqual, py::arg(other), reported)
      .def("Convert2d", &T::Convert2d, reported)
      .def("Convert3d", &T::Convert3d, py::arg(planar), reported);
}

}  // namespace

// The three classes must already be registered when this runs: ClassOf looks each one up by its
// C++ type, which throws for an unbound type. It borrows the existing Python class, so definitions
// made through the local handles stay on that class. The module itself receives just the free
// functions.
void BindVector(py::module_& m) {
  auto position = ClassOf<GPosition>();
  BindVectorLike(position, "other", "p");
  position.def("IsNull", &GPosition::IsNull, reported);

  auto vector = ClassOf<GVector>();
  BindVectorLike(vector, "w", "v");
  DefineBinaryAndInPlace<Operator::kDivided, double>(vector);
  // overload_cast picks one C++ overload by its parameters, and py::const_ is needed because the
  // member is const. In Python, the number of arguments decides between the two.
  vector.def("IsNull", py::overload_cast<double>(&GVector::IsNull, py::const_), py::arg("tol"), reported)
      .def("IsNull", py::overload_cast<>(&GVector::IsNull, py::const_), reported)
      .def("IsColinear", &GVector::IsColinear, py::arg("w"), reported)
      .def("IsOrthogonal", &GVector::IsOrthogonal, py::arg("w"), reported);

  auto unit = ClassOf<GUnitVector>();
  BindVectorLike(unit, "v", "u");
  DefineBinaryAndInPlace<Operator::kPlus, GVector>(unit);
  DefineBinaryAndInPlace<Operator::kMinus, GVector>(unit);
  unit.def("IsNull", &GUnitVector::IsNull, reported)
      .def("IsColinear", &GUnitVector::IsColinear, py::arg("v"), reported)
      .def("IsOrthogonal", &GUnitVector::IsOrthogonal, py::arg("v"), reported);

  // Python asks the left operand first, so matrix * vector is defined on the matrix's class. The
  // ClassOf handle can be a temporary, as it refers to the shared class object.
  DefineBinary<Operator::kTimes, GPosition, GVector, GUnitVector>(ClassOf<G4x4>());
  DefineBinary<Operator::kTimes, GUnitVector>(ClassOf<GMatrix>());

  m.def("Interpolate", py::overload_cast<double, const GPosition&, const GPosition&>(&Interpolate), py::arg("t"),
        py::arg("a"), py::arg("b"), reported);
  m.def("GiveAngle", py::overload_cast<const GVector&, const GVector&>(&GiveAngle), py::arg("a"), py::arg("b"),
        reported);
  m.def("BuildUnitVector", py::overload_cast<double, double, double>(&BuildUnitVector), py::arg("x"), py::arg("y"),
        py::arg("z"), reported);
  // The C++ form returns its status through a pointer, which the lambda hides from Python. The
  // overloads differ in argument count: three numbers, four with tol, or two positions.
  m.def(
      "BuildUnitVector",
      [](double x, double y, double z, double tol) {
        // Set before the call, so that CheckStatus never reads an indeterminate value.
        long status = 0;
        const GUnitVector u = BuildUnitVector(x, y, z, tol, &status);
        // Checked before the return, so that when this throws, no vector reaches the caller.
        CheckStatus(status, "BuildUnitVector: the vector is null");
        return u;
      },
      py::arg("x"), py::arg("y"), py::arg("z"), py::arg("tol"), reported,
      "With the caller's null length: a null vector raises KernelError.");
  m.def("BuildUnitVector", py::overload_cast<const GPosition&, const GPosition&>(&BuildUnitVector), py::arg("a"),
        py::arg("b"), reported);
  m.def("GetPerpVector", &GetPerpVector, py::arg("u"), reported);
  // The non-const reference binds to the value held by the Python object, which is how the change
  // becomes visible to the caller. The type of the second argument selects this overload or the
  // next.
  m.def("ModifyOrthoVector", py::overload_cast<const GVector&, GUnitVector&>(&ModifyOrthoVector), py::arg("a"),
        py::arg("u"), reported, "Turns u, in place, perpendicular to a.");
  m.def("ModifyOrthoVector", py::overload_cast<const GVector&, GVector&>(&ModifyOrthoVector), py::arg("a"),
        py::arg("b"), reported, "Turns b, in place, perpendicular to a, keeping its length.");
}

}  // namespace quenril_python
