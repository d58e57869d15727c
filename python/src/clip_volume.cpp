// Clip volumes: builders, the point and box tests, mappings, scaling, the range and the batch box test.
#include <pybind11/pybind11.h>

#include "Quenril.h"
#include "arrays.h"
#include "batch.h"
#include "families.h"
#include "messages.h"
#include "operators.h"
#include "value_type.h"

namespace quenril_python {

// Attaches operators and methods to the Python class that ClassOf returns for the clip volume,
// then adds its free functions to the module. Arrays coming from Python pass through RecordArray
// with the row shape they must have before the kernel receives a pointer to them. Where a kernel
// function reports a status, CheckStatus runs before the result is returned, so a failure surfaces
// as an exception. The two BuildClipVolume overloads are told apart by their number of arguments.
void BindClipVolume(py::module_& m) {
  auto volume = ClassOf<GClipVolume>();
  DefineBinaryAndInPlace<Operator::kTimes, GMatrix, GTransf, double>(volume);
  DefineBinaryAndInPlace<Operator::kDivided, double>(volume);
  DefineBinaryAndInPlace<Operator::kPlus, GVector>(volume);
  DefineBinaryAndInPlace<Operator::kMinus, GVector>(volume);
  DefineBinary<Operator::kShiftRight, GBox>(volume);
  volume.def(
          "hits", [](const GClipVolume& self, const GBox& box) { return self && box; }, py::arg("box"), reported,
          "volume && box: whether the box meets the volume (conservative near its edges).");
  // Python asks the left operand first, so matrix * volume is defined on the matrix's class, not
  // on the volume's.
  DefineBinary<Operator::kTimes, GClipVolume>(ClassOf<GMatrix>());

  m.def("HitBoxes", &HitBoxesOf<GClipVolume>, py::arg("volume"), py::arg("boxes"), reported,
        "hits[i] = volume && boxes[i] for an (n, 2, 3) array of boxes: an (n,) array of bools.");
  m.def(
      "IsPtInClipVolume",
      [](const GClipVolume& self, const GPosition& p) {
        // The kernel writes both values. The status is checked first, since after a failure inside
        // could still hold 0, which callers read as outside.
        int inside = 0;
        long status = 0;
        IsPtInClipVolume(self, p, &inside, &status);
        CheckStatus(status, "IsPtInClipVolume failed");
        return inside;
      },
      py::arg("volume"), py::arg("p"), reported, "0 outside, 1 inside, 2 on the boundary.");
  m.def(
      "BuildClipVolume",
      [](py::handle planes) {
        const py::array_t<double> array = RecordArray(planes, kPlaneShape, "planes");
        // The builder takes flat doubles, four to a plane: plane 2 starts at double 8.
        return BuildClipVolume(static_cast<unsigned int>(Count(array)), array.data());
      },
      py::arg("planes"), reported, "The volume of the planes (a, b, c, d) of an (n, 4) array, normalised.");
  m.def(
      "BuildClipVolume",
      [](py::handle points, py::handle normals) {
        const py::array_t<double> at = RecordArray(points, kPositionShape, "points");
        const py::array_t<double> towards = RecordArray(normals, kPositionShape, "normals");
        // The builder gets a single count for both arrays. With 6 points and 5 normals it would
        // read a sixth normal past the end of the second array.
        if (Count(at) != Count(towards)) throw py::value_error("points and normals must have as many rows");
        return BuildClipVolume(static_cast<unsigned int>(Count(at)), Records<GPosition>(at),
                               Records<GUnitVector>(towards));
      },
      py::arg("points"), py::arg("normals"), reported,
      "Plane k through points[k] with the inward normal normals[k], both (n, 3) arrays.");
  m.def(
      "ConvertGBoxToGClipVolume",
      [](GBox box) {
        // The converter takes the address of the box, which is this function's own copy, so the
        // caller's Python object stays out of its reach.
        GClipVolume result{};
        CheckStatus(ConvertGBoxToGClipVolume(&box, &result), "ConvertGBoxToGClipVolume failed");
        return result;
      },
      py::arg("box"), reported, "The six faces of the box, normals inward.");
  m.def("ClipVolumeRange", &ClipVolumeRange, py::arg("volume"), reported);
}

}  // namespace quenril_python
