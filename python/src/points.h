// The point fence, frustum and prism as Python holds them: the kernel's record and the numpy array of positions
// that its m_points points into, kept alive together, so that the array cannot go while the record refers to it.
#ifndef QUENRIL_PYTHON_POINTS_H
#define QUENRIL_PYTHON_POINTS_H

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cstdint>
#include <optional>
#include <string>

#include "Quenril.h"
#include "messages.h"
#include "value_type.h"

namespace quenril_python {

namespace py = pybind11;

// A GPtFence or a GRtPrism and its array of positions: None (m_points null) or an (n, 3) float64 C-contiguous
// array with at least m_numPoints rows.
template <typename Record>
struct WithPoints {
  Record value{};
  py::object points = py::none();
};
using Fence = WithPoints<GPtFence>;
using Prism = WithPoints<GRtPrism>;

// A frustum holds its fence as a PtFence object, so that frustum.fence is that object and changes to it are the
// frustum's; the kernel's record is put together for each call.
struct Frustum {
  py::object fence;  // a Fence
  GPosition eyePoint{};

  GPtFrustum Value() const;
  void Store(const GPtFrustum& frustum);
};

// The kernel's record of a holder, to call the kernel with, and its storing back after an in-place operation.
template <typename Record>
Record Load(const WithPoints<Record>& holder) {
  return holder.value;
}
template <typename Record>
void Save(WithPoints<Record>& holder, const Record& value) {
  holder.value = value;
}
inline GPtFrustum Load(const Frustum& frustum) { return frustum.Value(); }
inline void Save(Frustum& frustum, const GPtFrustum& value) { frustum.Store(value); }

// holder *= r on the kernel's record, which writes the mapped positions into the holder's array.
template <typename R, typename Holder>
void DefineMappingInPlace(py::class_<Holder>& cls) {
  cls.def(
      "__imul__",
      [](py::object self, const R& r) {
        Holder& holder = self.cast<Holder&>();
        auto value = Load(holder);
        value *= r;
        Save(holder, value);
        return self;
      },
      py::is_operator(), reported);
}

// The attribute name of the holder's record: a number, or a value type by reference (fence.direction.x = 1 changes
// the fence).
template <typename Record, typename Member>
void DefineRecordField(py::class_<WithPoints<Record>>& cls, const char* name, Member Record::*member) {
  using Holder = WithPoints<Record>;
  cls.def_property(
      name, [member](Holder& self) -> Member& { return self.value.*member; },
      [member](Holder& self, const Member& value) { self.value.*member = value; },
      py::return_value_policy::reference_internal);
}

// Makes points (None or an array of positions, converted to float64 where it must be) the holder's array, with
// numPoints positions (all the rows when not given). More positions than rows raise ValueError.
template <typename Record>
void SetPoints(WithPoints<Record>& holder, py::handle points, std::optional<std::uint32_t> numPoints);
// Sets the number of positions; more than the array's rows raise ValueError.
template <typename Record>
void SetNumPoints(WithPoints<Record>& holder, std::uint32_t numPoints);
// The holder's first m_numPoints positions as a view of its array (the array itself when they are all its rows),
// or None.
template <typename Record>
py::object PointsOf(const WithPoints<Record>& holder);
// A holder with a new array of capacity rows for the kernel to fill, m_numPoints 0.
template <typename Record>
WithPoints<Record> WithNewPoints(py::ssize_t capacity);

// The same number of positions, both arrays or neither, and the positions exactly alike.
template <typename Record>
bool SamePositions(const Record& a, const Record& b);
// repr of the holder's positions: a list of rows, or None.
template <typename Record>
std::string PointsRepr(const WithPoints<Record>& holder);

// The class of a fence or a prism, with what they share in Python: the numPoints and points attributes, exact field
// equality by same (the positions compared by value), copy (which shares the positions, as a copy does in C++) and
// deepcopy (which copies them), the mappings in place, and no hash.
template <typename Record>
py::class_<WithPoints<Record>> BindPointsType(py::module_& module, const char* name, const char* doc,
                                              bool (*same)(const Record&, const Record&));

}  // namespace quenril_python

#endif
