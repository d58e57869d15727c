// The operators of the value types in Python: the in-place forms on the Python object itself, the binary forms that
// C++ has only in place (the in-place form on a copy), and indexing through the C++ operator[].
#ifndef QUENRIL_PYTHON_OPERATORS_H
#define QUENRIL_PYTHON_OPERATORS_H

#include <pybind11/operators.h>
#include <pybind11/pybind11.h>

#include <cstddef>
#include <type_traits>

#include "messages.h"

namespace quenril_python {

namespace py = pybind11;

enum class Operator { kTimes, kDivided, kPlus, kMinus, kAnd, kOr };

template <Operator op, typename T, typename R>
void Apply(T& x, const R& r) {
  if constexpr (op == Operator::kTimes)
    x *= r;
  else if constexpr (op == Operator::kDivided)
    x /= r;
  else if constexpr (op == Operator::kPlus)
    x += r;
  else if constexpr (op == Operator::kMinus)
    x -= r;
  else if constexpr (op == Operator::kAnd)
    x &= r;
  else
    x |= r;
}

constexpr const char* kBinaryNames[] = {"__mul__", "__truediv__", "__add__", "__sub__", "__and__", "__or__"};
constexpr const char* kInPlaceNames[] = {"__imul__", "__itruediv__", "__iadd__", "__isub__", "__iand__", "__ior__"};

// x op= r changes the Python object x, as C++ changes the value (x *= m for a G4x4 is m * x there, and here).
template <Operator op, typename R, typename T>
void DefineInPlace(py::class_<T>& cls) {
  cls.def(
      kInPlaceNames[static_cast<int>(op)],
      [](py::object self, const R& r) {
        Apply<op>(self.cast<T&>(), r);
        return self;
      },
      py::is_operator(), reported);
}

// x op r where C++ has only x op= r: the in-place form applied to a copy of x, so that x * t reads as in the
// kernel's conventions (x *= t equals x * t for a matrix, a transformation and a scalar).
template <Operator op, typename R, typename T>
void DefineOnCopy(py::class_<T>& cls) {
  cls.def(
      kBinaryNames[static_cast<int>(op)],
      [](T x, const R& r) {
        Apply<op>(x, r);
        return x;
      },
      py::is_operator(), reported);
}

// Both of the above: the in-place form and, on a copy, the binary form.
template <Operator op, typename R, typename T>
void DefineInPlaceAndOnCopy(py::class_<T>& cls) {
  DefineOnCopy<op, R>(cls);
  DefineInPlace<op, R>(cls);
}

// value[i] by the C++ operator[] (an index past the end reports and gives the last element, as in C++), value[i] = x
// where C++ gives a reference, len() and iteration over the first `length` elements.
template <std::size_t length, typename T>
void DefineIndexing(py::class_<T>& cls) {
  cls.def(
      "__getitem__", [](T& self, unsigned int i) -> decltype(auto) { return self[i]; },
      py::return_value_policy::reference_internal, reported);
  using Element = decltype(std::declval<T&>()[0u]);
  if constexpr (std::is_lvalue_reference_v<Element> && !std::is_const_v<std::remove_reference_t<Element>>) {
    cls.def(
        "__setitem__",
        [](T& self, unsigned int i, const std::remove_reference_t<Element>& value) { self[i] = value; }, reported);
  }
  cls.def("__len__", [](const T&) { return length; });
  cls.def("__iter__", [](py::object self) {
    py::list items;
    for (std::size_t i = 0; i < length; ++i) items.append(self[py::int_(i)]);
    return py::iter(items);
  });
}

}  // namespace quenril_python

#endif
