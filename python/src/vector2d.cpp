// Positions, vectors and unit vectors of the plane: their members, their arithmetic and their functions.
#include <pybind11/pybind11.h>

#include "Quenril.h"
#include "families.h"
#include "messages.h"
#include "operators.h"
#include "value_type.h"

namespace quenril_python {

namespace {

// What the position, the vector and the unit vector of the plane share: indexing, the mappings and the moves by a
// vector (in place, and on a copy where C++ has no binary form).
template <typename T>
void BindVector2dLike(py::class_<T>& cls) {
  DefineIndexing<2>(cls);
  DefineBinaryAndInPlace<Operator::kTimes, GTransf2d, GMatrix2d>(cls);
  // These cover a vector on the right of the operator. Since T is the left operand, vector +
  // position needs its own definition in BindVector2d.
  DefineBinaryAndInPlace<Operator::kPlus, GVector2d>(cls);
  DefineBinaryAndInPlace<Operator::kMinus, GVector2d>(cls);
}

}  // namespace

// As in BindVector, the plane's classes, G4x4 and GMatrix2d must be registered first, or ClassOf
// throws.
void BindVector2d(py::module_& m) {
  auto position = ClassOf<GPosition2d>();
  BindVector2dLike(position);
  // An operand that the shared helper leaves out: among the plane's three types, just the position
  // takes a G4x4 on its right here.
  DefineBinaryAndInPlace<Operator::kTimes, G4x4>(position);
  DefineBinary<Operator::kModulo, GVector2d>(position);
  // The keyword is other here and w for the vector, while BindVector2dLike takes no keyword names,
  // so IsEqual is bound class by class.
  position.def("IsEqual", &GPosition2d::IsEqual, py::arg("other"), reported)
      .def("IsNull", &GPosition2d::IsNull, reported);

  auto vector = ClassOf<GVector2d>();
  BindVector2dLike(vector);
  DefineBinaryAndInPlace<Operator::kTimes, double>(vector);
  DefineBinaryAndInPlace<Operator::kDivided, double>(vector);
  // The left operand is the vector, so this belongs to its class; position + vector is already
  // defined on the position's. There is no in-place form.
  DefineBinary<Operator::kPlus, GPosition2d>(vector);
  DefineBinary<Operator::kModulo, GVector2d, GPosition2d>(vector);
  // The right operand's type selects the product: v * 2.0 takes the double form above, v * w this
  // one.
  DefineBinary<Operator::kTimes, GVector2d>(vector);
  vector.def("GetLength", &GVector2d::GetLength, reported)
      .def("IsNull", py::overload_cast<double>(&GVector2d::IsNull, py::const_), py::arg("tol"), reported)
      .def("IsNull", py::overload_cast<>(&GVector2d::IsNull, py::const_), reported)
      .def("IsColinear", &GVector2d::IsColinear, py::arg("w"), reported)
      .def("IsOrthogonal", &GVector2d::IsOrthogonal, py::arg("w"), reported)
      .def("IsEqual", &GVector2d::IsEqual, py::arg("w"), reported);

  auto unit = ClassOf<GUnitVector2d>();
  BindVector2dLike(unit);
  DefineBinary<Operator::kTimes, GPosition2d>(ClassOf<G4x4>());
  DefineBinary<Operator::kTimes, GPosition2d, GVector2d, GUnitVector2d>(ClassOf<GMatrix2d>());

  // The plain address compiles only while GDistance has a single overload; a second one would need
  // overload_cast, as below.
  m.def("GDistance", &GDistance, py::arg("a"), py::arg("b"), reported);
  // BindVector registers the same name for GPosition. Given the same module, pybind11 chains the
  // two as overloads and chooses by argument type; GiveAngle works alike.
  m.def("Interpolate", py::overload_cast<double, const GPosition2d&, const GPosition2d&>(&Interpolate), py::arg("t"),
        py::arg("a"), py::arg("b"), reported);
  m.def("GiveAngle", py::overload_cast<const GVector2d&, const GVector2d&>(&GiveAngle), py::arg("a"), py::arg("b"),
        reported);
  m.def("BuildUnitVector2d", py::overload_cast<double, double>(&BuildUnitVector2d), py::arg("x"), py::arg("y"),
        reported);
  // The lambda turns the status pointer of the C++ form into an exception, as for BuildUnitVector.
  m.def(
      "BuildUnitVector2d",
      [](double x, double y, double tol) {
        long status = 0;
        const GUnitVector2d u = BuildUnitVector2d(x, y, tol, &status);
        // Runs before u is returned, so a throw here keeps the result from the caller.
        CheckStatus(status, "BuildUnitVector2d: the vector is null");
        return u;
      },
      py::arg("x"), py::arg("y"), py::arg("tol"), reported,
      "With the caller's null length: a null vector raises KernelError.");
  // This form takes two arguments, like the one with x and y, so type rather than count separates
  // them: BuildUnitVector2d(3.0, 4.0) matches the numbers, two GPosition2d values match this one.
  m.def("BuildUnitVector2d", py::overload_cast<const GPosition2d&, const GPosition2d&>(&BuildUnitVector2d),
        py::arg("a"), py::arg("b"), reported);
  m.def("GetPerpVector2d", &GetPerpVector2d, py::arg("u"), reported);
}

}  // namespace quenril_python
