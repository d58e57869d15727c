// The batch box test from numpy: an (n, 2, 3) array of boxes in, an (n,) array of bools out, the GIL released while
// the kernel runs.
#ifndef QUENRIL_PYTHON_BATCH_H
#define QUENRIL_PYTHON_BATCH_H

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include "Quenril.h"
#include "arrays.h"

namespace quenril_python {

namespace py = pybind11;

// HitBoxes(volume, boxes): hits[i] is volume && boxes[i]. volume is the caller's copy, so that nothing it refers to
// changes while the GIL is released (a fence's caller also holds its array).
template <typename Volume>
py::array_t<bool> HitBoxesOf(const Volume& volume, py::handle boxes) {
  static_assert(sizeof(bool) == 1, "numpy's bool is one byte, which the kernel writes as 0 or 1");
  const py::array_t<double> array = RecordArray(boxes, kBoxShape, "boxes");
  const unsigned long count = Count(array);
  py::array_t<bool> hits(static_cast<py::ssize_t>(count));
  unsigned char* const out = reinterpret_cast<unsigned char*>(hits.mutable_data());
  const GBox* const in = Records<GBox>(array);
  {
    py::gil_scoped_release release;
    HitBoxes(volume, in, count, out);
  }
  return hits;
}

}  // namespace quenril_python

#endif
