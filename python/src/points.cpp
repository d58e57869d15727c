// The arrays of positions of fences and prisms: kept with the record, bounded by their rows.
#include "points.h"

#include <string>

#include "arrays.h"
#include "fields.h"
#include "value_type.h"

namespace quenril_python {

namespace {

// Keeps a kernel record that refers to its positions by raw pointer together with the Python array
// that owns them. In a WithPoints holder, value.m_points points into the buffer of points, or is
// null when points is None, and with an array m_numPoints may not exceed its rows. SetPoints and
// WithNewPoints set pointer and array together, SetNumPoints changes the count within the bound,
// and PointsOf reads the positions back. BindPointsType builds the Python class on these
// functions.
py::ssize_t Rows(const py::object& points) { return points.is_none() ? 0 : points.cast<py::array>().shape(0); }

// With an array of 5 rows a count of 5 passes and 6 raises ValueError. With None every count
// passes, as there are no rows to bound it.
void CheckFits(const py::object& points, std::uint32_t numPoints) {
  if (!points.is_none() && numPoints > Rows(points))
    throw py::value_error("numPoints is " + std::to_string(numPoints) + ", but points has only " +
                          std::to_string(Rows(points)) + " rows");
}

}  // namespace

// The result copies the fence's record, not its positions: its pointer still leads into the array
// that the Fence object keeps alive.
GPtFrustum Frustum::Value() const { return GPtFrustum{fence.cast<const Fence&>().value, eyePoint}; }

// Writes into the Fence object itself, so every Python reference to that fence sees the change.
// The array held beside it is not replaced, so frustum should come from Value() and still point
// into that array.
void Frustum::Store(const GPtFrustum& frustum) {
  fence.cast<Fence&>().value = frustum.m_fence;
  eyePoint = frustum.m_eyePoint;
}

template <typename Record>
void SetPoints(WithPoints<Record>& holder, py::handle points, std::optional<std::uint32_t> numPoints) {
  if (points.is_none()) {
    holder.points = py::none();
    holder.value.m_points = nullptr;
    holder.value.m_numPoints = numPoints.value_or(0);
    return;
  }
  py::array_t<double> array = WritableRecordArray(points, kPositionShape, "points");
  // Without a count all rows are used.
  const std::uint32_t count = numPoints.value_or(static_cast<std::uint32_t>(array.shape(0)));
  // Checked before the holder is touched, so that a ValueError leaves the old pointer, count and
  // array in agreement.
  CheckFits(array, count);
  holder.value.m_points = Records<GPosition>(array);
  holder.value.m_numPoints = count;
  // Comes last: the old array may be freed here, when m_points no longer refers to it. Moving the
  // handle does not move the buffer, so the new pointer stays valid.
  holder.points = std::move(array);
}

template <typename Record>
void SetNumPoints(WithPoints<Record>& holder, std::uint32_t numPoints) {
  // Lowering the count hides rows without dropping them: with 5 rows it can go to 3 and back to 5.
  CheckFits(holder.points, numPoints);
  holder.value.m_numPoints = numPoints;
}

template <typename Record>
py::object PointsOf(const WithPoints<Record>& holder) {
  if (holder.points.is_none() || holder.value.m_numPoints == Rows(holder.points)) return holder.points;
  // A numpy slice is a view, so writing to it changes the fence's or prism's own positions; 5 rows
  // with a count of 3 give rows 0 to 2.
  return holder.points[py::slice(0, holder.value.m_numPoints, 1)];
}

template <typename Record>
WithPoints<Record> WithNewPoints(py::ssize_t capacity) {
  // The count is not set here; the caller sets it once it knows how many of the capacity rows are
  // filled.
  WithPoints<Record> holder;
  py::array_t<double> array = NewRecordArray(capacity, kPositionShape);
  holder.value.m_points = Records<GPosition>(array);
  holder.points = std::move(array);
  return holder;
}

template <typename Record>
bool SamePositions(const Record& a, const Record& b) {
  if (a.m_numPoints != b.m_numPoints || (a.m_points == nullptr) != (b.m_points == nullptr)) return false;
  // Testing one pointer is enough, since the line above has made sure that both are null or
  // neither is.
  for (std::uint32_t i = 0; a.m_points != nullptr && i < a.m_numPoints; ++i)
    if (!Kind<GPosition>::Same(a.m_points[i], b.m_points[i])) return false;
  return true;
}

template <typename Record>
std::string PointsRepr(const WithPoints<Record>& holder) {
  const py::object points = PointsOf(holder);
  return points.is_none() ? "None" : std::string(py::repr(points.attr("tolist")()));
}

template <typename Record>
py::class_<WithPoints<Record>> BindPointsType(py::module_& module, const char* name, const char* doc,
                                              bool (*same)(const Record&, const Record&)) {
  using Holder = WithPoints<Record>;
  py::class_<Holder> cls(module, name, doc, py::module_local());
  // With is_operator, comparing with an object of another class gives NotImplemented instead of a
  // TypeError.
  cls.def(
         "__eq__", [same](const Holder& a, const Holder& b) { return same(a.value, b.value); }, py::is_operator(),
         "Exact field equality, the positions compared by value.")
      .def(
          "__ne__", [same](const Holder& a, const Holder& b) { return !same(a.value, b.value); }, py::is_operator())
      .def_property(
         "numPoints", [](const Holder& self) { return self.value.m_numPoints; }, &SetNumPoints<Record>)
      .def_property(
          "points", &PointsOf<Record>, [](Holder& self, py::handle points) { SetPoints(self, points, std::nullopt); },
          "The first numPoints positions; setting an array makes all its rows the positions.")
      .def("__copy__", [](const Holder& self) { return self; }, "A copy that shares the positions, as in C++.")
      .def(
          "__deepcopy__",
          [](const Holder& self, py::dict) {
            Holder copy = self;
            // Passing the count keeps a partial one: 5 rows with a count of 3 are copied as 5 rows
            // and 3.
            if (!self.points.is_none()) SetPoints(copy, self.points.attr("copy")(), self.value.m_numPoints);
            return copy;
          },
          py::arg("memo"), "A copy with positions of its own.");
  // Equality goes by value and the fields can change, so a hash could not stay consistent with it.
  cls.attr("__hash__") = py::none();
  DefineMappingInPlace<GTransf>(cls);
  DefineMappingInPlace<G4x4>(cls);
  return cls;
}

// The templates are defined in this source file, so other files can link only to the
// instantiations listed here; a further record type needs its own lines.
template bool SamePositions(const GPtFence&, const GPtFence&);
template bool SamePositions(const GRtPrism&, const GRtPrism&);
template std::string PointsRepr(const Fence&);
template std::string PointsRepr(const Prism&);
template py::class_<Fence> BindPointsType(py::module_&, const char*, const char*,
                                          bool (*)(const GPtFence&, const GPtFence&));
template py::class_<Prism> BindPointsType(py::module_&, const char*, const char*,
                                          bool (*)(const GRtPrism&, const GRtPrism&));
template void SetPoints(Fence&, py::handle, std::optional<std::uint32_t>);
template void SetPoints(Prism&, py::handle, std::optional<std::uint32_t>);
template void SetNumPoints(Fence&, std::uint32_t);
template void SetNumPoints(Prism&, std::uint32_t);
template py::object PointsOf(const Fence&);
template py::object PointsOf(const Prism&);
template Fence WithNewPoints(py::ssize_t);
template Prism WithNewPoints(py::ssize_t);

}  // namespace quenril_python
