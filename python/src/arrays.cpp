// The conversions of numpy arrays of records: shape and dtype checked, converted where they must be.
#include "arrays.h"

#include <algorithm>
#include <string>

namespace quenril_python {

namespace {

// Written as Python prints a tuple: {2, 3} gives "(n, 2, 3)" with rows and "(2, 3)" without, and a
// single dimension keeps its comma, as in "(5,)".
std::string ShapeText(const std::vector<py::ssize_t>& record, bool withRows) {
  std::string text = withRows ? "(n" : "(";
  for (std::size_t i = 0; i < record.size(); ++i) text += (withRows || i ? ", " : "") + std::to_string(record[i]);
  return text + (record.size() == 1 && !withRows ? ",)" : ")");
}

py::array AsNumbers(py::handle object, const std::vector<py::ssize_t>& record, const char* what) {
  py::array array = py::module_::import("numpy").attr("asarray")(object);
  const char kind = array.dtype().kind();
  // Checked before any conversion, because the forced cast in RecordArray would otherwise accept
  // other kinds, such as bool or complex.
  if (kind != 'f' && kind != 'i' && kind != 'u')
    throw py::type_error(std::string(what) + " must be an array of numbers (float64), not of dtype " +
                         std::string(py::str(array.dtype())));
  // The number of dimensions is compared first, and fits then guards the loop, so shape() is not
  // asked for an axis that does not exist. An empty list has shape (0,) and is refused; an array
  // of shape (0, 3) passes for positions.
  bool fits = array.ndim() == static_cast<py::ssize_t>(record.size()) + 1;
  for (std::size_t i = 0; fits && i < record.size(); ++i) fits = array.shape(static_cast<py::ssize_t>(i) + 1) == record[i];
  if (!fits) {
    std::vector<py::ssize_t> shape(array.shape(), array.shape() + array.ndim());
    throw py::value_error(std::string(what) + " must be an array of shape " + ShapeText(record, true) + ", not " +
                          ShapeText(shape, false));
  }
  return array;
}

}  // namespace

py::array_t<double> RecordArray(py::handle object, const std::vector<py::ssize_t>& record, const char* what) {
  return py::array_t<double, py::array::c_style | py::array::forcecast>::ensure(AsNumbers(object, record, what));
}

py::array_t<double> WritableRecordArray(py::handle object, const std::vector<py::ssize_t>& record,
                                        const char* what) {
  py::array_t<double> array = RecordArray(object, record, what);
  // A converted copy is already writable, so the copy below is for a read-only array that needed
  // no conversion. What the kernel writes then reaches only the returned array, not the caller's.
  if (array.writeable()) return array;
  py::array_t<double> copy(std::vector<py::ssize_t>(array.shape(), array.shape() + array.ndim()));
  // Assigning through the ellipsis copies the elements; a plain assignment would only make copy
  // refer to the read-only array.
  copy[py::ellipsis()] = array;
  return copy;
}

py::array_t<double> NewRecordArray(py::ssize_t n, const std::vector<py::ssize_t>& record) {
  std::vector<py::ssize_t> shape = {n};
  shape.insert(shape.end(), record.begin(), record.end());
  py::array_t<double> array(shape);
  // numpy leaves the memory of a new array unset, hence the fill.
  std::fill_n(array.mutable_data(), array.size(), 0.0);
  return array;
}

}  // namespace quenril_python
