// The classes of the value types, all made before any family adds its methods, operators and functions to them.
#include <pybind11/pybind11.h>

#include "families.h"
#include "fields.h"
#include "value_type.h"

namespace quenril_python {

// Makes each class first and then adds the constructors that link two of them, because ClassOf and
// the implicit conversions need classes that are already registered. A new value type belongs
// here, ahead of the code that extends it.
void BindValueTypes(py::module_& m) {
  BindValueType<GPosition>(m, "A point of 3D space; the null position is (1e30, 1e30, 1e30).");
  BindValueType<GVector>(m, "A free vector of 3D space.");
  // The vector (3, 0, 4) becomes a unit vector object with fields (3, 0, 4) and length 5, not
  // (0.6, 0, 0.8), so a caller with an arbitrary vector has to normalise it separately.
  BindValueType<GUnitVector>(m, "A direction of 3D space, or the null unit vector (0, 0, 0).")
      .def(py::init([](const GVector& v) { return GUnitVector{v.m_x, v.m_y, v.m_z}; }), py::arg("vector"),
           "The three fields as given, not normalised (BuildUnitVector normalises).");
  ClassOf<GVector>().def(py::init([](const GUnitVector& u) { return static_cast<GVector>(u); }), py::arg("unit"),
                         "The unit vector's fields as a free vector, as its C++ conversion gives them.");
  // pybind11 converts by calling GVector(unit), so the constructor added just above is required.
  // Functions that take a GVector then accept a GUnitVector too; the opposite direction stays an
  // explicit call.
  py::implicitly_convertible<GUnitVector, GVector>();

  BindValueType<GPosition2d>(m, "A point of the plane; the null position is (1e30, 1e30).");
  BindValueType<GVector2d>(m, "A free vector of the plane.");
  BindValueType<GUnitVector2d>(m, "A direction of the plane, or the null unit vector (0, 0).");
  ClassOf<GVector2d>().def(py::init([](const GUnitVector2d& u) { return static_cast<GVector2d>(u); }),
                           py::arg("unit"), "The unit vector's fields as a free vector, as its C++ conversion gives.");
  py::implicitly_convertible<GUnitVector2d, GVector2d>();

  // Positions multiply from the left as rows, so (1, 0, 0) picks out row 0, matrix[0 .. 2];
  // element (1, 2) is matrix[5].
  BindValueType<GMatrix>(m, "A 3x3 matrix; element (i, j) is matrix[3 * i + j], row i the image of axis i.");
  BindValueType<GMatrix2d>(m, "A 2x2 matrix; element (i, j) is matrix[2 * i + j].");
  BindValueType<GTransf>(m, "p maps to scaling * (p x matrix) + translation; the flags summarise the matrix.");
  BindValueType<G4x4>(m, "A 4x4 homogeneous matrix: linear part 0-2, 4-6, 8-10, translation 12-14, projective terms "
                         "3, 7, 11, weight 15.");
  BindValueType<GTransf2d>(m, "The plane's transformation: p maps to scaling * (p x matrix) + translation.");
  // The null box has its lower corner above its upper one, so taking in x = 5 by minimum and
  // maximum gives 5 for both bounds.
  BindValueType<GBox>(m, "An axis-aligned box; the null (empty) box is (1e30, 1e30, 1e30)-(-1e30, -1e30, -1e30).");
  BindValueType<GBox2d>(m, "An axis-aligned box of the plane; the null box is (1e30, 1e30)-(-1e30, -1e30).");
  BindValueType<GBoreLine>(m, "The capped cylinder of the given radius around point + t * direction, back <= t <= "
                              "front.");
  BindValueType<GBoreCone>(m, "The rays from eyePoint through the bore line's cross-section at its point.");
  BindValueType<GClipVolume>(m, "A convex region of up to six planes (a, b, c, d) with inward normals, planes[0 .. "
                                "numPlanes - 1].");
}

}  // namespace quenril_python
