// The box tree from numpy: built over an (n, 2, 3) array of boxes that the tree keeps alive with its memory, refitted
// after the boxes move, queried by every selection volume and by a box (the indices of the boxes hit, as an int64
// array), and the pick along a bore line; the GIL is released while the kernel works.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "Quenril.h"
#include "arrays.h"
#include "families.h"
#include "messages.h"
#include "points.h"
#include "value_type.h"

namespace quenril_python {

namespace {

// The tree's record with the two arrays it reads at every query: the boxes and the memory it lives in.
struct BoxTree {
  GBoxTree value{};
  py::object boxes = py::none();
  py::object memory = py::none();
};

// How many indices the first pass of a query makes room for; a query with more hits asks again for all of them.
constexpr unsigned long kFirstCapacity = 4096;

// The indices of the boxes that query(indices, capacity) hits, as an int64 array, the GIL released while it runs.
// tree is the caller's copy, its arrays held by the caller.
template <typename Query>
py::array_t<std::int64_t> IndicesOf(const BoxTree& tree, Query query) {
  static_assert(sizeof(unsigned long) == sizeof(std::int64_t), "an index is written as an unsigned long");
  unsigned long capacity = std::min<unsigned long>(tree.value.m_count, kFirstCapacity);
  for (;;) {
    py::array_t<std::int64_t> indices(static_cast<py::ssize_t>(capacity));
    unsigned long* const out = reinterpret_cast<unsigned long*>(indices.mutable_data());
    unsigned long total = 0;
    {
      py::gil_scoped_release release;
      total = query(tree.value, out, capacity);
    }
    if (total <= capacity) return indices[py::slice(0, static_cast<py::ssize_t>(total), 1)].cast<py::array_t<std::int64_t>>();
    capacity = total;
  }
}

template <typename Volume>
void DefineQuery(py::module_& m, const char* argument) {
  m.def(
      "QueryBoxTree",
      [](const BoxTree& tree, const Volume& volume) {
        const BoxTree kept = tree;  // its arrays stay alive while the GIL is released
        return IndicesOf(kept, [&volume](const GBoxTree& t, unsigned long* out, unsigned long capacity) {
          return QueryBoxTree(t, volume, out, capacity);
        });
      },
      py::arg("tree"), py::arg(argument), reported,
      "The indices of the boxes hit, in increasing order, as an int64 array: those of HitBoxes over the tree's "
      "boxes (for a box, those whose intersection with it is not null).");
}

void SetBoxes(BoxTree& tree, py::handle boxes, const char* what) {
  tree.boxes = RecordArray(boxes, kBoxShape, what);
}

}  // namespace

void BindBoxTree(py::module_& m) {
  py::class_<BoxTree>(m, "BoxTree", py::module_local(),
                      "A box tree over an array of boxes, which it keeps alive and reads at every query: after the "
                      "boxes change, RefitBoxTree. BoxTree() is the empty tree, on which every query answers nothing.")
      .def(py::init<>())
      .def_property_readonly("boxes", [](const BoxTree& self) { return self.boxes; }, "The (n, 2, 3) boxes it reads.")
      .def_property_readonly("memory", [](const BoxTree& self) { return self.memory; },
                             "The bytes the tree lives in, as a uint8 array.")
      .def_property_readonly("count", [](const BoxTree& self) { return self.value.m_count; })
      .def_property_readonly("nodeCount", [](const BoxTree& self) { return self.value.m_nodeCount; })
      .def("__repr__", [](const BoxTree& self) {
        return "BoxTree(count=" + std::to_string(self.value.m_count) +
               ", nodeCount=" + std::to_string(self.value.m_nodeCount) + ")";
      });

  m.def("BoxTreeBytes", &BoxTreeBytes, py::arg("count"), reported);
  m.def(
      "BuildBoxTree",
      [](py::handle boxes) {
        BoxTree tree;
        SetBoxes(tree, boxes, "boxes");
        const py::array_t<double> array = tree.boxes;
        const unsigned long bytes = BoxTreeBytes(Count(array));
        py::array_t<std::uint8_t> memory(static_cast<py::ssize_t>(bytes));
        tree.memory = memory;
        long status = 0;
        {
          py::gil_scoped_release release;
          BuildBoxTree(Records<GBox>(array), Count(array), memory.mutable_data(), bytes, tree.value, &status);
        }
        CheckStatus(status, "BuildBoxTree failed");
        return tree;
      },
      py::arg("boxes"), reported,
      "The tree over an (n, 2, 3) array of boxes, which it keeps (the array itself when it is float64 and "
      "C-contiguous, else a converted copy) and reads at every query.");
  m.def(
      "RefitBoxTree",
      [](BoxTree& tree, py::handle boxes) {
        BoxTree refitted = tree;
        SetBoxes(refitted, boxes, "boxes");
        const py::array_t<double> array = refitted.boxes;
        if (Count(array) != refitted.value.m_count)
          throw py::value_error("the tree has " + std::to_string(refitted.value.m_count) + " boxes, not " +
                                std::to_string(Count(array)));
        long status = 0;
        {
          py::gil_scoped_release release;
          RefitBoxTree(refitted.value, Records<GBox>(array), &status);
        }
        CheckStatus(status, "RefitBoxTree failed");
        tree = refitted;
      },
      py::arg("tree"), py::arg("boxes"), reported,
      "Recomputes the tree's bounds from boxes, as many as the tree has (the moved boxes, the same array or "
      "another), which the tree keeps from then on.");
  DefineQuery<GBoreLine>(m, "line");
  DefineQuery<GClipVolume>(m, "volume");
  DefineQuery<GBox>(m, "box");
  m.def(
      "QueryBoxTree",
      [](const BoxTree& tree, const Fence& fence) {
        const BoxTree kept = tree;
        const Fence keptFence = fence;
        return IndicesOf(kept, [&keptFence](const GBoxTree& t, unsigned long* out, unsigned long capacity) {
          return QueryBoxTree(t, keptFence.value, out, capacity);
        });
      },
      py::arg("tree"), py::arg("fence"), reported,
      "The indices of the boxes the fence hits, as HitBoxes gives them, in increasing order, as an int64 array.");
  m.def(
      "PickBoxTree",
      [](const BoxTree& tree, const GBoreLine& line) -> py::object {
        const BoxTree kept = tree;
        unsigned long index = 0;
        double entry = 0;
        int picked = 0;
        {
          py::gil_scoped_release release;
          picked = PickBoxTree(kept.value, line, &index, &entry);
        }
        if (picked == 0) return py::none();
        return py::make_tuple(index, entry);
      },
      py::arg("tree"), py::arg("line"), reported,
      "(index, entry): the box the line enters first among those it hits (ties to the lowest index) and its entry "
      "parameter; None when it hits none.");
}

}  // namespace quenril_python
