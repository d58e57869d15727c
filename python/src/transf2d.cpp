// Transformations of the plane: composition, inversion, tests, builders, the rotation angle, the decomposition of a
// 4x4 matrix and the mappings by the inverse.
#include <pybind11/pybind11.h>

#include "Quenril.h"
#include "families.h"
#include "messages.h"
#include "operators.h"
#include "value_type.h"

namespace quenril_python {

// Adds the operators, tests and inverse to the existing GTransf2d class, the mappings by the
// inverse to the plane's position and vector classes, and the builders to the module. It fetches
// the classes through ClassOf, so BindValueTypes has to run first. Kernel functions that return
// their result are bound directly, and the conversion from a 4x4 matrix turns a returned status
// into an exception.
void BindTransf2d(py::module_& m) {
  auto transf = ClassOf<GTransf2d>();
  DefineInPlace<Operator::kTimes, GTransf2d>(transf);
  DefineBinary<Operator::kTimes, GTransf2d>(transf);
  transf.def("Inverse", &GTransf2d::Inverse, reported)
      .def("IsEqual", &GTransf2d::IsEqual, py::arg("other"), reported)
      .def("IsIdentity", &GTransf2d::IsIdentity, reported)
      .def("IsNull", &GTransf2d::IsNull, reported)
      .def("IsInvertible", &GTransf2d::IsInvertible, reported);
  // The left operand's class gets the operator, giving p ^ t in Python. If t has scaling 2, the
  // identity matrix and translation (0, 4), it maps (1, 1) to (2, 6), and (2, 6) ^ t undoes that.
  DefineBinary<Operator::kXor, GTransf2d>(ClassOf<GPosition2d>());
  DefineBinary<Operator::kXor, GTransf2d>(ClassOf<GVector2d>());
  DefineBinary<Operator::kXor, GTransf2d>(ClassOf<GUnitVector2d>());

  m.def("BuildTransf2d", &BuildTransf2d, py::arg("matrix"), py::arg("translation"), py::arg("scaling"),
        py::arg("hasRotation"), py::arg("hasReflection"), py::arg("hasShear"), reported);
  // An overloaded kernel function has no single address, so overload_cast names the parameter
  // types wanted. BuildTransf2d and CoordinateTransf2d are bound by plain address.
  m.def("ScaleTransf2d", py::overload_cast<double>(&ScaleTransf2d), py::arg("s"), reported);
  m.def("ScaleTransf2d", py::overload_cast<double, const GPosition2d&>(&ScaleTransf2d), py::arg("s"), py::arg("p"),
        reported);
  m.def("TranslateTransf2d", &TranslateTransf2d, py::arg("v"), reported);
  m.def("RotateTransf2d", py::overload_cast<double>(&RotateTransf2d), py::arg("angle"), reported);
  m.def("RotateTransf2d", py::overload_cast<double, const GPosition2d&>(&RotateTransf2d), py::arg("angle"),
        py::arg("p"), reported);
  m.def("RotateTransf2d", py::overload_cast<double, double>(&RotateTransf2d), py::arg("cosine"), py::arg("sine"),
        reported);
  m.def("RotateTransf2d", py::overload_cast<double, double, const GPosition2d&>(&RotateTransf2d), py::arg("cosine"),
        py::arg("sine"), py::arg("p"), reported);
  m.def("ReflectTransf2d", py::overload_cast<const GUnitVector2d&>(&ReflectTransf2d), py::arg("u"), reported);
  m.def("ReflectTransf2d", py::overload_cast<const GUnitVector2d&, const GPosition2d&>(&ReflectTransf2d),
        py::arg("u"), py::arg("p"), reported);
  m.def("CoordinateTransf2d", &CoordinateTransf2d, py::arg("origin"), py::arg("xAxis"), py::arg("yAxis"), reported);
  m.def(
      "GiveRotAngle",
      [](const GTransf2d& t) {
        long status = 0;
        return GiveRotAngle(t, &status);
      },
      py::arg("t"), reported);
  m.def(
      "ConvertG4x4ToGTransf2d",
      [](const G4x4& g) {
        // Filled by the kernel and returned only when the status passes. A matrix that stretches x
        // by 2 and y by 3 is not a similarity, for instance.
        GTransf2d t{};
        CheckStatus(ConvertG4x4ToGTransf2d(g, t), "ConvertG4x4ToGTransf2d: the matrix is not a similarity of the plane");
        return t;
      },
      py::arg("g"), reported, "The transformation the matrix expresses; one of any other kind raises KernelError.");
}

}  // namespace quenril_python
