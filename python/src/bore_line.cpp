// Bore lines and bore cones: builders, tests, scaling and mappings, the cut to a box, the ranges and the batch box
// test.
#include <pybind11/pybind11.h>

#include "Quenril.h"
#include "batch.h"
#include "families.h"
#include "messages.h"
#include "operators.h"
#include "value_type.h"

namespace quenril_python {

namespace {

void BindBoreLineMembers(py::class_<GBoreLine>& line) {
  DefineBinaryAndInPlace<Operator::kTimes, double, GMatrix, GTransf, G4x4>(line);
  DefineBinaryAndInPlace<Operator::kDivided, double>(line);
  DefineBinaryAndInPlace<Operator::kPlus, GVector>(line);
  DefineBinaryAndInPlace<Operator::kMinus, GVector>(line);
  DefineBinary<Operator::kShiftRight, GPosition, double>(line);
  DefineBinary<Operator::kAnd, GBox>(line);
  // Evaluate is overloaded, so each cast names the parameter that selects one, and py::const_
  // picks the const member. In Python a number goes to the first and a GPosition to the second.
  line.def("Evaluate", py::overload_cast<double>(&GBoreLine::Evaluate, py::const_), py::arg("t"), reported)
      .def("Evaluate", py::overload_cast<const GPosition&>(&GBoreLine::Evaluate, py::const_), py::arg("p"), reported)
      .def("IsEqual", &GBoreLine::IsEqual, py::arg("other"), reported)
      .def("IsNull", &GBoreLine::IsNull, reported)
      .def("IsInfinite", &GBoreLine::IsInfinite, reported)
      .def("MakeInfinite", &GBoreLine::MakeInfinite, reported)
      .def(
          "hits", [](const GBoreLine& self, const GBox& box) { return self && box; }, py::arg("box"), reported,
          "line && box: whether the line meets the box widened by the larger of its radius and the relative "
          "tolerance.")
      .def("ClipWPlane", &GBoreLine::ClipWPlane, py::arg("a"), py::arg("b"), py::arg("c"), py::arg("d"), reported);
  // Here the line is the right operand and Python asks the left one first, so these products are
  // defined on the matrix classes, not on the line.
  DefineBinary<Operator::kTimes, GBoreLine>(ClassOf<GMatrix>());
  DefineBinary<Operator::kTimes, GBoreLine>(ClassOf<G4x4>());
}

}  // namespace

void BindBoreLine(py::module_& m) {
  auto line = ClassOf<GBoreLine>();
  BindBoreLineMembers(line);
  // Two overloads share this Python name and differ in their number of arguments: point and
  // direction alone, or those two with front, back and radius.
  m.def("BuildBoreLine", py::overload_cast<const GPosition&, const GUnitVector&>(&BuildBoreLine), py::arg("point"),
        py::arg("direction"), reported);
  m.def("BuildBoreLine",
        py::overload_cast<const GPosition&, const GUnitVector&, double, double, double>(&BuildBoreLine),
        py::arg("point"), py::arg("direction"), py::arg("front"), py::arg("back"), py::arg("radius"), reported);
  // The address is taken without a cast, which compiles only while the function has a single
  // overload; a second one would need overload_cast, as above.
  m.def("BoreLineRange", &BoreLineRange, py::arg("line"), reported);
  // boxes may be anything numpy can turn into numbers of shape (n, 2, 3), nested lists included. A
  // wrong shape or dtype raises before the GIL is released, and an array with n = 0 gives an empty
  // result.
  m.def("HitBoxes", &HitBoxesOf<GBoreLine>, py::arg("line"), py::arg("boxes"), reported,
        "hits[i] = line && boxes[i] for an (n, 2, 3) array of boxes: an (n,) array of bools.");

  auto cone = ClassOf<GBoreCone>();
  // The cone gets its products in place only, with GTransf and G4x4, whereas the line also takes
  // GMatrix and a plain number.
  DefineInPlace<Operator::kTimes, GTransf, G4x4>(cone);
  m.def("BuildBoreCone", Returning<GBoreCone, const GBoreLine&, const GPosition&>(&BuildBoreCone, "BuildBoreCone"),
        py::arg("line"), py::arg("eye"), reported);
  m.def("BoreConeRange", &BoreConeRange, py::arg("cone"), reported);
}

}  // namespace quenril_python
