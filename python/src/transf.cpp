// Transformations of 3D space: composition, inversion, tests, builders, rotation angles, mappings by the inverse,
// frames, mirror planes and repair.
#include <pybind11/pybind11.h>

#include "Quenril.h"
#include "families.h"
#include "messages.h"
#include "operators.h"
#include "value_type.h"

namespace quenril_python {

void BindTransf(py::module_& m) {
  auto transf = ClassOf<GTransf>();
  DefineInPlace<Operator::kTimes, GTransf>(transf);
  DefineBinary<Operator::kTimes, GTransf>(transf);
  transf.def("Inverse", &GTransf::Inverse, reported)
      .def("IsEqual", &GTransf::IsEqual, py::arg("other"), reported)
      .def("IsIdentity", &GTransf::IsIdentity, reported)
      .def("IsNull", &GTransf::IsNull, reported)
      .def("IsInvertible", &GTransf::IsInvertible, reported)
      .def(
          "assign",
          [](py::object self, const G4x4& g) {
            self.cast<GTransf&>() = g;
            return self;
          },
          py::arg("g"), reported,
          "The C++ assignment t = g: ConvertG4x4ToGTransf(g, t), the null transformation for a matrix that does not "
          "decompose. Returns this transformation.")
      .def("Convert2d", &GTransf::Convert2d, reported)
      .def("Convert3d", &GTransf::Convert3d, py::arg("t"), reported);
  DefineBinary<Operator::kXor, GTransf>(ClassOf<GPosition>());
  DefineBinary<Operator::kXor, GTransf>(ClassOf<GVector>());
  DefineBinary<Operator::kXor, GTransf>(ClassOf<GUnitVector>());

  m.def("BuildTransf", &BuildTransf, py::arg("matrix"), py::arg("translation"), py::arg("scaling"),
        py::arg("hasRotation"), py::arg("hasReflection"), py::arg("hasShear"), reported);
  m.def("ScaleTransf", py::overload_cast<double>(&ScaleTransf), py::arg("s"), reported);
  m.def("ScaleTransf", py::overload_cast<double, const GPosition&>(&ScaleTransf), py::arg("s"), py::arg("p"),
        reported);
  m.def("TranslateTransf", &TranslateTransf, py::arg("v"), reported);
  m.def("RotateTransf", py::overload_cast<double, const GUnitVector&>(&RotateTransf), py::arg("angle"),
        py::arg("axis"), reported);
  m.def("RotateTransf", py::overload_cast<double, const GUnitVector&, const GPosition&>(&RotateTransf),
        py::arg("angle"), py::arg("axis"), py::arg("p"), reported);
  m.def("RotateTransf", py::overload_cast<double, double, const GUnitVector&>(&RotateTransf), py::arg("cosine"),
        py::arg("sine"), py::arg("axis"), reported);
  m.def("RotateTransf", py::overload_cast<double, double, const GUnitVector&, const GPosition&>(&RotateTransf),
        py::arg("cosine"), py::arg("sine"), py::arg("axis"), py::arg("p"), reported);
  m.def("ReflectTransf", py::overload_cast<const GUnitVector&>(&ReflectTransf), py::arg("normal"), reported);
  m.def("ReflectTransf", py::overload_cast<const GUnitVector&, const GPosition&>(&ReflectTransf), py::arg("normal"),
        py::arg("p"), reported);
  m.def(
      "GetRotAngles",
      [](const GTransf& t) {
        double x = 0, y = 0, z = 0;
        GPosition position{};
        CheckStatus(GetRotAngles(t, &x, &y, &z, position), "GetRotAngles failed");
        return py::make_tuple(x, y, z, position);
      },
      py::arg("t"), reported, "(angleX, angleY, angleZ, position): the rotation angles and the translation.");

  m.def("CoordinateTransf",
        py::overload_cast<const GPosition&, const GUnitVector&, const GUnitVector&>(&CoordinateTransf),
        py::arg("origin"), py::arg("xAxis"), py::arg("yAxis"), reported);
  m.def("CoordinateTransf", py::overload_cast<const GPosition&, const GUnitVector&>(&CoordinateTransf),
        py::arg("origin"), py::arg("zAxis"), reported);
  m.def("OldToNewTransf",
        Returning<GTransf, const GPosition&, const GUnitVector&, const GUnitVector&, const GPosition&,
                   const GUnitVector&, const GUnitVector&>(&OldToNewTransf, "OldToNewTransf"),
        py::arg("oldOrigin"), py::arg("oldXAxis"), py::arg("oldYAxis"), py::arg("newOrigin"), py::arg("newXAxis"),
        py::arg("newYAxis"), reported, "Axes that are not unit vectors or not orthogonal raise KernelError.");
  m.def(
      "GetMirrorPlaneNormal",
      [](const GTransf& t) {
        GUnitVector normal{};
        GVector translation{};
        CheckStatus(GetMirrorPlaneNormal(t, normal, translation), "GetMirrorPlaneNormal: the matrix mirrors nothing");
        return py::make_tuple(normal, translation);
      },
      py::arg("t"), reported, "(normal, translation); a matrix that mirrors nothing raises KernelError.");
  m.def(
      "GTransfHealer",
      [](const GTransf& in) {
        GTransf out{};
        int healed = 0;
        long status = 0;
        GTransfHealer(in, out, &healed, &status);
        CheckStatus(status, "GTransfHealer failed");
        return py::make_tuple(out, healed);
      },
      py::arg("t"), reported, "(out, healed): the transformation with its matrix made orthonormal, and whether it was.");
}

}  // namespace quenril_python
