// numpy arrays of the kernel's records: positions as (n, 3) float64, 2D positions as (n, 2), boxes as (n, 2, 3),
// planes as (n, 4), all C-contiguous, so that the kernel reads and writes them where they are.
#ifndef QUENRIL_PYTHON_ARRAYS_H
#define QUENRIL_PYTHON_ARRAYS_H

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <vector>

#include "Quenril.h"

namespace quenril_python {

namespace py = pybind11;

// The shapes of one record of each kind in an array.
inline const std::vector<py::ssize_t> kPositionShape = {3};
inline const std::vector<py::ssize_t> kPosition2dShape = {2};
inline const std::vector<py::ssize_t> kBoxShape = {2, 3};
inline const std::vector<py::ssize_t> kPlaneShape = {4};

// object as an array of n records of the given shape: the array itself when it is float64 and C-contiguous, else a
// converted copy. An array of another shape raises ValueError, one that is not of numbers TypeError; what names the
// argument in the message.
py::array_t<double> RecordArray(py::handle object, const std::vector<py::ssize_t>& record, const char* what);
// The same, and writable: a read-only array is copied as well, since the kernel writes into it.
py::array_t<double> WritableRecordArray(py::handle object, const std::vector<py::ssize_t>& record,
                                        const char* what);

// A new array of n records of the given shape, all zero.
py::array_t<double> NewRecordArray(py::ssize_t n, const std::vector<py::ssize_t>& record);

// The records of an array made by the functions above.
template <typename Record>
Record* Records(py::array_t<double>& array) {
  static_assert(sizeof(Record) % sizeof(double) == 0 && alignof(Record) == alignof(double),
                "a record is made of doubles only");
  return reinterpret_cast<Record*>(array.mutable_data());
}
template <typename Record>
const Record* Records(const py::array_t<double>& array) {
  return reinterpret_cast<const Record*>(array.data());
}

// How many records an array made by the functions above holds.
inline unsigned long Count(const py::array_t<double>& array) { return static_cast<unsigned long>(array.shape(0)); }

}  // namespace quenril_python

#endif
