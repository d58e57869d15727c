// Point fences and point frustums: their positions in a numpy array that the Python object keeps alive, the
// builders, planes, tests, mappings, ranges and the batch box test.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cstdint>
#include <optional>
#include <string>

#include "Quenril.h"
#include "arrays.h"
#include "batch.h"
#include "families.h"
#include "fields.h"
#include "messages.h"
#include "points.h"
#include "value_type.h"

namespace quenril_python {

namespace {

// The fields of a fence exactly alike, its positions compared by value.
bool SameFence(const GPtFence& a, const GPtFence& b) {
  // The depths are compared with ==, so 0.0 matches -0.0, and a NaN depth makes a fence differ
  // even from itself.
  return SamePositions(a, b) && Kind<GUnitVector>::Same(a.m_direction, b.m_direction) && a.m_front == b.m_front &&
         a.m_back == b.m_back;
}

// Functions that hand an existing fence to the kernel take its record from Load(self), while the
// constructor and __repr__ work on the value member directly. Keep to Load when adding another
// kernel call.
void BindPtFence(py::module_& m) {
  auto fence = BindPointsType<GPtFence>(
      m, "PtFence",
      "A closed polygon swept along direction between the depths back and front. Its positions are an (n, 3) float64 "
      "array that the fence keeps alive and the kernel writes into (a mapping moves them): the array given, or a "
      "converted copy of it.",
      &SameFence);
  // pybind11 turns default arguments into Python objects while the constructor is being defined,
  // so the class of GUnitVector has to be registered before this runs.
  fence
      .def(py::init([](std::optional<std::uint32_t> numPoints, py::handle points, const GUnitVector& direction,
                       double front, double back) {
             Fence holder;
             // SetPoints settles the array and the count together, so a numPoints larger than the
             // array is refused before any fence reaches Python.
             SetPoints(holder, points, numPoints);
             holder.value.m_direction = direction;
             holder.value.m_front = front;
             holder.value.m_back = back;
             return holder;
           }),
           py::arg("numPoints") = py::none(), py::arg("points") = py::none(), py::arg("direction") = GUnitVector{},
           py::arg("front") = 0.0, py::arg("back") = 0.0,
           "numPoints defaults to the rows of points; more than its rows raise ValueError.")
      .def("__repr__",
           [](const Fence& self) {
             return "PtFence(numPoints=" + std::to_string(self.value.m_numPoints) +
                    ", points=" + PointsRepr(self) + ", direction=" + ReprOf(self.value.m_direction) +
                    ", front=" + Kind<double>::Repr(self.value.m_front) +
                    ", back=" + Kind<double>::Repr(self.value.m_back) + ")";
           })
      .def(
          "FindPlanes",
          [](const Fence& self) {
            const GPtFence value = Load(self);
            // There is one plane more than there are positions: a fence of 4 positions gives 5
            // rows in each array. The kernel writes straight into the new numpy memory, which is
            // then returned without another copy. Normals use the shape of positions because both
            // are three doubles a row.
            py::array_t<double> points = NewRecordArray(value.m_numPoints + 1, kPositionShape);
            py::array_t<double> normals = NewRecordArray(value.m_numPoints + 1, kPositionShape);
            value.FindPlanes(Records<GPosition>(points), Records<GUnitVector>(normals));
            return py::make_tuple(points, normals);
          },
          reported, "(planePoints, planeNormals): the numPoints + 1 planes, as two (numPoints + 1, 3) arrays.")
      .def(
          "hits", [](const Fence& self, const GBox& box) { return Load(self) && box; }, py::arg("box"), reported,
          "fence && box: whether the box meets the fence (conservative near its edges).");
  DefineRecordField(fence, "direction", &GPtFence::m_direction);
  DefineRecordField(fence, "front", &GPtFence::m_front);
  DefineRecordField(fence, "back", &GPtFence::m_back);

  m.def(
      "HitBoxes",
      [](const Fence& self, py::handle boxes) {
        const py::object keep = self.points;  // alive while the GIL is released, whatever another thread does
        return HitBoxesOf(Load(self), boxes);
      },
      py::arg("fence"), py::arg("boxes"), reported,
      "hits[i] = fence && boxes[i] for an (n, 2, 3) array of boxes: an (n,) array of bools.");
  m.def(
      "BuildPtFence",
      [](py::handle positions, const GUnitVector& direction, double front, double back) {
        const py::array_t<double> array = RecordArray(positions, kPositionShape, "positions");
        // The room for the positions is allocated before the kernel call, since BuildPtFence
        // writes through the record in holder. The fence therefore does not share memory with the
        // caller's array, and later changes to that array leave it as it was.
        Fence holder = WithNewPoints<GPtFence>(array.shape(0));
        long status = 0;
        BuildPtFence(Count(array), Records<GPosition>(array), direction, front, back, holder.value, &status);
        CheckStatus(status, "BuildPtFence failed");
        return holder;
      },
      py::arg("positions"), py::arg("direction"), py::arg("front"), py::arg("back"), reported,
      "A fence of its own copy of the (n, 3) positions; a refusal raises KernelError.");
  m.def(
      "IsPtInPtFence",
      [](const Fence& self, py::handle planePoints, py::handle planeNormals, const GPosition& point) {
        const GPtFence value = Load(self);
        const py::array_t<double> points = RecordArray(planePoints, kPositionShape, "planePoints");
        const py::array_t<double> normals = RecordArray(planeNormals, kPositionShape, "planeNormals");
        // The last plane has index numPoints, so as many rows as positions is still one too few: a
        // fence of 4 positions is refused with 4 rows and accepted with 5. Surplus rows are
        // allowed, and a fence without positions skips the check.
        if (value.m_numPoints > 0 && (Count(points) <= value.m_numPoints || Count(normals) <= value.m_numPoints))
          throw py::value_error("planePoints and planeNormals need numPoints + 1 rows each");
        int inside = 0;
        long status = 0;
        IsPtInPtFence(value, const_cast<GPosition*>(Records<GPosition>(points)),
                      const_cast<GUnitVector*>(Records<GUnitVector>(normals)), point, &inside, &status);
        CheckStatus(status, "IsPtInPtFence failed");
        return inside;
      },
      py::arg("fence"), py::arg("planePoints"), py::arg("planeNormals"), py::arg("point"), reported,
      "1 if point lies inside every plane that FindPlanes gave, else 0.");
  m.def(
      "PtFenceRange", [](const Fence& self) { return PtFenceRange(Load(self)); }, py::arg("fence"), reported);
}

// The holder keeps the fence as a Python object next to the eye point, not as one kernel record. A
// GPtFrustum is made from the two when the kernel needs it, and Store puts a changed one back.
void BindPtFrustum(py::module_& m) {
  py::class_<Frustum> frustum(m, "PtFrustum", py::module_local(),
                              "A fence seen from eyePoint. Its fence is a PtFence object of its own: frustum.fence "
                              "is that object, and changing it changes the frustum.");
  frustum
      .def(py::init([](py::object fence, const GPosition& eyePoint) {
             Frustum holder;
             // The default is None and a new fence is made at each call. A fence given as the
             // default argument would be one object shared by every frustum built without a fence,
             // and changing it through one would change them all.
             if (fence.is_none()) fence = py::cast(Fence{});
             fence.cast<Fence&>();  // a PtFence, or TypeError
             holder.fence = std::move(fence);
             holder.eyePoint = eyePoint;
             return holder;
           }),
           py::arg("fence") = py::none(), py::arg("eyePoint") = GPosition{})
      .def_property(
          "fence", [](const Frustum& self) { return self.fence; },
          [](Frustum& self, py::object fence) {
            // The check comes before the assignment, so a refused object leaves the frustum with
            // the fence it had. Unlike in the constructor, None is not replaced by an empty fence
            // here.
            fence.cast<Fence&>();  // a PtFence, or TypeError
            self.fence = std::move(fence);
          })
      .def_readwrite("eyePoint", &Frustum::eyePoint)
      .def("__repr__", [](const Frustum& self) {
        return "PtFrustum(fence=" + std::string(py::repr(self.fence)) + ", eyePoint=" + ReprOf(self.eyePoint) + ")";
      });
  // A __hash__ of None makes hash(frustum) raise TypeError. The frustum can change after it is
  // built, so it could not serve as a stable dictionary key.
  frustum.attr("__hash__") = py::none();
  DefineMappingInPlace<GTransf>(frustum);
  DefineMappingInPlace<G4x4>(frustum);

  m.def(
      "BuildPtFrustum",
      [](const Fence& fence, const GPosition& eye) {
        Frustum holder;
        // The new fence gets as many positions as the source has, and gets them before Value() is
        // called, so that the record made from the holder refers to this array and not to the
        // source's.
        holder.fence = py::cast(WithNewPoints<GPtFence>(fence.value.m_numPoints));
        GPtFrustum value = holder.Value();
        long status = 0;
        BuildPtFrustum(Load(fence), eye, value, &status);
        CheckStatus(status, "BuildPtFrustum failed");
        // value is a local record, so what the kernel set in it reaches the returned frustum only
        // through Store. It runs after the status check, so a refused result is not stored.
        holder.Store(value);
        return holder;
      },
      py::arg("fence"), py::arg("eye"), reported, "A frustum with its own copy of the fence's positions.");
  m.def(
      "PtFrustumRange", [](const Frustum& self) { return PtFrustumRange(Load(self)); }, py::arg("frustum"),
      reported);
}

}  // namespace

// The fence comes first because the frustum's bindings use its class, and pybind11 writes the
// Python name of an argument's class into a signature only if that class is already registered.
void BindFence(py::module_& m) {
  BindPtFence(m);
  BindPtFrustum(m);
}

}  // namespace quenril_python
