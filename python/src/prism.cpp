// Right prisms: their positions in a numpy array that the Python object keeps alive, the builders, mappings and
// the range.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cstdint>
#include <optional>
#include <string>

#include "Quenril.h"
#include "arrays.h"
#include "families.h"
#include "fields.h"
#include "messages.h"
#include "points.h"
#include "value_type.h"

namespace quenril_python {

namespace {

// Passed to BindPointsType as the prism's exact equality. Positions go first through
// SamePositions, then the fields that only a prism has. The height is compared with plain ==,
// without tolerance, so 0.0 matches -0.0 while a NaN height makes the result false even for a
// prism against itself.
bool SamePrism(const GRtPrism& a, const GRtPrism& b) {
  return SamePositions(a, b) && Kind<GTransf>::Same(a.m_transf, b.m_transf) && a.m_height == b.m_height;
}

// A prism of a new array of count positions, which the builder fills: the builder's status raises.
template <typename Build>
Prism BuiltPrism(py::ssize_t count, Build build) {
  // The array has to exist before the builder runs, because the builder writes through m_points. A
  // polygon of 5 positions gets 5 rows, with m_numPoints at 0 until the builder sets it.
  Prism holder = WithNewPoints<GRtPrism>(count);
  long status = 0;
  build(holder.value, &status);
  // Checked before the return, so a refused build drops the holder and its array instead of
  // handing Python a partly filled prism.
  CheckStatus(status, "BuildRtPrism failed");
  return holder;
}

}  // namespace

void BindPrism(py::module_& m) {
  auto prism = BindPointsType<GRtPrism>(m, "RtPrism",
                                        "A closed polygon in the local plane z = const, extruded along local +z by "
                                        "height and placed by transf. Its positions are an (n, 3) float64 array that "
                                        "the prism keeps alive: the array given, or a converted copy of it.",
                                        &SamePrism);
  prism
      .def(py::init([](const GTransf& transf, py::handle points, std::optional<std::uint32_t> numPoints,
                       double height) {
             Prism holder;
             // SetPoints sets m_points, m_numPoints and the owning array together; assigning the
             // record's pointer alone would leave the array without an owner. A count above the
             // rows raises here, before a prism reaches Python.
             SetPoints(holder, points, numPoints);
             holder.value.m_transf = transf;
             holder.value.m_height = height;
             return holder;
           }),
           py::arg("transf") = GTransf{}, py::arg("points") = py::none(), py::arg("numPoints") = py::none(),
           py::arg("height") = 0.0, "numPoints defaults to the rows of points; more than its rows raise ValueError.")
      .def("__repr__",
           [](const Prism& self) {
             return "RtPrism(transf=" + ReprOf(self.value.m_transf) + ", points=" + PointsRepr(self) +
                    ", numPoints=" + std::to_string(self.value.m_numPoints) +
                    ", height=" + Kind<double>::Repr(self.value.m_height) + ")";
           });
  // Both accessors refer into the prism's own record, so changing a field of prism.transf changes
  // the prism.
  DefineRecordField(prism, "transf", &GRtPrism::m_transf);
  DefineRecordField(prism, "height", &GRtPrism::m_height);

  // The two BuildRtPrism overloads differ in argument count, three here and four below, so a call
  // with positional arguments fits just one of them.
  m.def(
      "BuildRtPrism",
      [](const GTransf& transf, py::handle positions, double height) {
        // The local array owns the memory that Records points into, which may be a converted copy
        // of the argument, so it must outlive the build call below.
        const py::array_t<double> array = RecordArray(positions, kPositionShape, "positions");
        return BuiltPrism(array.shape(0), [&](GRtPrism& value, long* status) {
          BuildRtPrism(transf, Records<GPosition>(array), Count(array), height, value, status);
        });
      },
      py::arg("transf"), py::arg("positions"), py::arg("height"), reported,
      "The prism of the local (n, 3) positions, copied, placed by transf; a refusal raises KernelError.");
  m.def(
      "BuildRtPrism",
      [](py::handle positions, const GUnitVector& normal, double front, double back) {
        const py::array_t<double> array = RecordArray(positions, kPositionShape, "positions");
        // The lambda captures by reference, which holds because BuiltPrism calls it before
        // returning and does not store it.
        return BuiltPrism(array.shape(0), [&](GRtPrism& value, long* status) {
          BuildRtPrism(Records<GPosition>(array), Count(array), normal, front, back, value, status);
        });
      },
      py::arg("positions"), py::arg("normal"), py::arg("front"), py::arg("back"), reported,
      "The prism over the world polygon of (n, 3) positions between the depths back and front along normal; a "
      "refusal raises KernelError.");
  m.def(
      "RtPrismRange", [](const Prism& self) { return RtPrismRange(Load(self)); }, py::arg("prism"), reported);
}

}  // namespace quenril_python
