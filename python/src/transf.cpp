// Transformations of 3D space and of the plane: composition, inversion, tests, builders, rotation angles, mappings
// by the inverse, frames, mirror planes, repair, and the decomposition of a 4x4 matrix into a transformation of the
// plane.
#include <pybind11/pybind11.h>

#include <string>

#include "Quenril.h"
#include "families.h"
#include "messages.h"
#include "operators.h"
#include "value_type.h"

namespace quenril_python {

namespace {

// What the transformations of 3D space and of the plane share: composition, the tests, the mappings by the inverse
// of the dimension's position, vector and unit vector, and the builders of the same names (suffix "" or "2d").
template <typename Transf, typename Matrix, typename Vector, typename Position, typename Unit>
void BindTransfLike(py::module_& m, const std::string& suffix,
                    Transf (*build)(const Matrix&, const Vector&, double, int, int, int), Transf (*scale)(double),
                    Transf (*scaleAbout)(double, const Position&), Transf (*translate)(const Vector&)) {
  // ClassOf fetches a class that BindValueTypes has already made, so that function must run before
  // this one.
  auto transf = ClassOf<Transf>();
  DefineBinaryAndInPlace<Operator::kTimes, Transf>(transf);
  transf.def("Inverse", &Transf::Inverse, reported)
      .def("IsEqual", &Transf::IsEqual, py::arg("other"), reported);
  DefineQueries(transf, {{"IsIdentity", &Transf::IsIdentity},
                         {"IsNull", &Transf::IsNull},
                         {"IsInvertible", &Transf::IsInvertible}});
  // The operator is added to the left operand's class, so Python writes p ^ t. With scaling 2, the
  // identity matrix and translation (1, 0, 0), t maps (1, 0, 0) to (3, 0, 0), and (3, 0, 0) ^ t
  // leads back to (1, 0, 0).
  DefineBinary<Operator::kXor, Transf>(ClassOf<Position>());
  DefineBinary<Operator::kXor, Transf>(ClassOf<Vector>());
  DefineBinary<Operator::kXor, Transf>(ClassOf<Unit>());
  // The joined name is a temporary that lives to the end of the statement, which is enough because
  // pybind11 copies the name. Only the module's functions take the suffix; the methods above have
  // the same names in both dimensions.
  m.def(("BuildTransf" + suffix).c_str(), build, py::arg("matrix"), py::arg("translation"), py::arg("scaling"),
        py::arg("hasRotation"), py::arg("hasReflection"), py::arg("hasShear"), reported);
  m.def(("ScaleTransf" + suffix).c_str(), scale, py::arg("s"), reported);
  // Shares its name with the builder above; the second argument, the position, selects this one.
  m.def(("ScaleTransf" + suffix).c_str(), scaleAbout, py::arg("s"), py::arg("p"), reported);
  m.def(("TranslateTransf" + suffix).c_str(), translate, py::arg("v"), reported);
}

void BindTransf3d(py::module_& m) {
  // ScaleTransf is passed twice on purpose: the parameter types of BindTransfLike pick the
  // overload, first the one taking a double, then the one taking a double and a position. This
  // works because the template arguments are written out, which fixes those types.
  BindTransfLike<GTransf, GMatrix, GVector, GPosition, GUnitVector>(m, "", &BuildTransf, &ScaleTransf, &ScaleTransf,
                                                                    &TranslateTransf);
  ClassOf<GTransf>()
      .def(
          "assign",
          [](py::object self, const G4x4& g) {
            // The cast to a reference makes the assignment write into the object that Python
            // already holds; a cast to a value would change only a temporary. Returning self keeps
            // the identity, so other names for the same transformation see the change.
            self.cast<GTransf&>() = g;
            return self;
          },
          py::arg("g"), reported,
          "The C++ assignment t = g: ConvertG4x4ToGTransf(g, t), the null transformation for a matrix that does not "
          "decompose. Returns this transformation.")
      .def("Convert2d", &GTransf::Convert2d, reported)
      .def("Convert3d", &GTransf::Convert3d, py::arg("t"), reported);

  // Four overloads share this name, told apart by argument count and by the type of the second
  // argument. RotateTransf(0.0, 1.0, axis) has three arguments like the angle, axis and p form,
  // but 1.0 is not a unit vector, so it reaches the cosine and sine form.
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
        // The kernel returns its status and writes the results through these addresses. The tuple
        // is built only after CheckStatus, so a failure raises instead of returning the initial
        // zeros.
        double x = 0, y = 0, z = 0;
        GPosition position{};
        CheckStatus(GetRotAngles(t, &x, &y, &z, position), "GetRotAngles failed");
        return py::make_tuple(x, y, z, position);
      },
      py::arg("t"), reported, "(angleX, angleY, angleZ, position): the rotation angles and the translation.");

  // The second positional argument changes meaning with the count: it is the x axis when a y axis
  // follows and the z axis when it stands alone, as in the overload below.
  m.def("CoordinateTransf",
        py::overload_cast<const GPosition&, const GUnitVector&, const GUnitVector&>(&CoordinateTransf),
        py::arg("origin"), py::arg("xAxis"), py::arg("yAxis"), reported);
  m.def("CoordinateTransf", py::overload_cast<const GPosition&, const GUnitVector&>(&CoordinateTransf),
        py::arg("origin"), py::arg("zAxis"), reported);
  // The parameter types are spelled out after the result type. The old and the new frame have the
  // same types, so swapped frames would still be accepted; the argument names are what tells them
  // apart in a call.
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
        // The return value is the status, and normal and translation are outputs passed by
        // reference, to be read only once this check has passed.
        CheckStatus(GetMirrorPlaneNormal(t, normal, translation), "GetMirrorPlaneNormal: the matrix mirrors nothing");
        return py::make_tuple(normal, translation);
      },
      py::arg("t"), reported, "(normal, translation); a matrix that mirrors nothing raises KernelError.");
  m.def(
      "GTransfHealer",
      [](const GTransf& in) {
        // The result goes into a separate object and the input is const, so the caller's
        // transformation stays as it was. healed reaches Python as an int, not a bool.
        GTransf out{};
        int healed = 0;
        long status = 0;
        // Here the status comes back through the last argument and not as the return value, so it
        // needs its own variable.
        GTransfHealer(in, out, &healed, &status);
        CheckStatus(status, "GTransfHealer failed");
        return py::make_tuple(out, healed);
      },
      py::arg("t"), reported, "(out, healed): the transformation with its matrix made orthonormal, and whether it was.");
}

void BindTransfOfThePlane(py::module_& m) {
  BindTransfLike<GTransf2d, GMatrix2d, GVector2d, GPosition2d, GUnitVector2d>(m, "2d", &BuildTransf2d, &ScaleTransf2d,
                                                                              &ScaleTransf2d, &TranslateTransf2d);
  m.def("RotateTransf2d", py::overload_cast<double>(&RotateTransf2d), py::arg("angle"), reported);
  m.def("RotateTransf2d", py::overload_cast<double, const GPosition2d&>(&RotateTransf2d), py::arg("angle"),
        py::arg("p"), reported);
  // With two arguments the type of the second decides: RotateTransf2d(0.0, 1.0) is the cosine and
  // sine of a quarter turn, while a position as second argument selects the angle form above.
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
        long status = 0;  // never written
        return GiveRotAngle(t, &status);
      },
      py::arg("t"), reported);
  // ByStatus wraps a kernel function that returns a status and fills an output argument, so that
  // Python gets the transformation as the result.
  m.def("ConvertG4x4ToGTransf2d",
        ByStatus<GTransf2d, const G4x4&>(&ConvertG4x4ToGTransf2d,
                                         "ConvertG4x4ToGTransf2d: the matrix is not a similarity of the plane"),
        py::arg("g"), reported, "The transformation the matrix expresses; one of any other kind raises KernelError.");
}

}  // namespace

// Both halves only add to classes made by BindValueTypes. Their module functions do not collide:
// those of the plane end in 2d, apart from GiveRotAngle, which has no counterpart of that name in
// space.
void BindTransf(py::module_& m) {
  BindTransf3d(m);
  BindTransfOfThePlane(m);
}

}  // namespace quenril_python
