// 4x4 homogeneous matrices: products, inversion, tests, builders and the decomposition into a transformation.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <array>

#include "Quenril.h"
#include "families.h"
#include "messages.h"
#include "operators.h"
#include "value_type.h"

namespace quenril_python {

// Attaches products, tests and inversion to the Python class of the 4x4 matrix, then adds the
// builders and decompositions to the module. Most builders are sets of C++ overloads bound under
// one Python name, which pybind11 tells apart by the number and types of the arguments. The
// wrappers Returning and ByStatus adapt kernel functions to return their result, and carry the
// name or message that goes with a failure. The classes of both the matrix and the transformation
// must already be registered when this runs.
void BindG4x4(py::module_& m) {
  auto g4x4 = ClassOf<G4x4>();
  DefineBinaryAndInPlace<Operator::kTimes, G4x4, GTransf>(g4x4);
  g4x4.def(
          "assign",
          [](py::object self, const GTransf& t) {
            // The cast yields a reference to the wrapped matrix, so the assignment changes it in
            // place. Taking self as a Python object lets the same object be returned instead of a
            // copy: g.assign(t) is g.
            self.cast<G4x4&>() = t;
            return self;
          },
          py::arg("t"), reported,
          "The C++ assignment g = t: the matrix that maps every position as t does. Returns this matrix.")
      .def("Inverse", &G4x4::Inverse, reported)
      .def("IsEqual", &G4x4::IsEqual, py::arg("other"), reported)
      .def("IsInvertible", &G4x4::IsInvertible, reported)
      .def("IsValid", &G4x4::IsValid, reported)
      .def("HasReflection", &G4x4::HasReflection, reported)
      .def("HasRotation", &G4x4::HasRotation, reported);
  // The left operand decides where the operator lives, so t * g belongs to the transformation's
  // class although its result is a G4x4.
  DefineBinary<Operator::kTimes, G4x4>(ClassOf<GTransf>());

  // The array caster from pybind11/stl.h accepts a sequence of exactly 16 numbers, so a list of 15
  // is refused before values.data() is read.
  m.def(
      "Build4x4", [](const std::array<double, 16>& values) { return Build4x4(values.data()); }, py::arg("values"),
      reported);
  // The template arguments name the result and the parameters, which selects one C++ overload. The
  // bare address of Scale4x4 would be ambiguous.
  m.def("Scale4x4", Returning<G4x4, double>(&Scale4x4, "Scale4x4"), py::arg("s"), reported);
  m.def("Scale4x4", Returning<G4x4, double, const GPosition&>(&Scale4x4, "Scale4x4"), py::arg("s"), py::arg("p"),
        reported);
  m.def("Scale4x4", Returning<G4x4, double, double, double>(&Scale4x4, "Scale4x4"), py::arg("sx"), py::arg("sy"),
        py::arg("sz"), reported);
  m.def("Scale4x4", Returning<G4x4, double, double, double, const GPosition&>(&Scale4x4, "Scale4x4"),
        py::arg("sx"), py::arg("sy"), py::arg("sz"), py::arg("p"), reported);
  m.def("Translate4x4", Returning<G4x4, const GVector&>(&Translate4x4, "Translate4x4"), py::arg("v"), reported);
  m.def("Rotate4x4", Returning<G4x4, double, const GUnitVector&>(&Rotate4x4, "Rotate4x4"), py::arg("angle"),
        py::arg("axis"), reported);
  m.def("Rotate4x4", Returning<G4x4, double, const GUnitVector&, const GPosition&>(&Rotate4x4, "Rotate4x4"),
        py::arg("angle"), py::arg("axis"), py::arg("p"), reported);
  // This form has three arguments, as does (angle, axis, p). The second one decides: a number
  // means cosine and sine, a unit vector means an angle. Rotate4x4(0.0, 1.0, axis) is thus a
  // quarter turn.
  m.def("Rotate4x4", Returning<G4x4, double, double, const GUnitVector&>(&Rotate4x4, "Rotate4x4"),
        py::arg("cosine"), py::arg("sine"), py::arg("axis"), reported);
  m.def("Rotate4x4",
        Returning<G4x4, double, double, const GUnitVector&, const GPosition&>(&Rotate4x4, "Rotate4x4"),
        py::arg("cosine"), py::arg("sine"), py::arg("axis"), py::arg("p"), reported);
  m.def("Reflect4x4", Returning<G4x4, const GUnitVector&>(&Reflect4x4, "Reflect4x4"), py::arg("normal"), reported);
  m.def("Reflect4x4", Returning<G4x4, const GUnitVector&, const GPosition&>(&Reflect4x4, "Reflect4x4"),
        py::arg("normal"), py::arg("p"), reported);
  m.def("Coordinate4x4",
        Returning<G4x4, const GPosition&, const GUnitVector&, const GUnitVector&>(&Coordinate4x4, "Coordinate4x4"),
        py::arg("origin"), py::arg("xAxis"), py::arg("yAxis"), reported);
  m.def("Inverse", Returning<G4x4, G4x4&>(&Inverse, "Inverse"), py::arg("source"), reported,
        "source.Inverse(); a singular source raises KernelError.");
  m.def("ConvertG4x4ToGTransf",
        ByStatus<GTransf, const G4x4&>(&ConvertG4x4ToGTransf, "ConvertG4x4ToGTransf: the matrix is not a similarity"),
        py::arg("g"), reported, "The transformation the matrix expresses; one of any other kind raises KernelError.");
  m.def(
      "GetRotationAngles",
      [](G4x4& g) {
        double x = 0, y = 0, z = 0;
        // The status is checked before the tuple is made, so a matrix that cannot be decomposed
        // does not come back as three zero angles.
        CheckStatus(GetRotationAngles(g, &x, &y, &z), "GetRotationAngles: the matrix is not a similarity");
        return py::make_tuple(x, y, z);
      },
      py::arg("g"), reported, "(angleX, angleY, angleZ); a matrix that does not decompose raises KernelError.");
}

}  // namespace quenril_python
