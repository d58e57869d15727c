// The Python class of a value type from its fields (fields.h): a constructor that reads like the C++ aggregate (the
// fields in order, each omitted one zero), the fields as attributes, repr, exact field equality and copies.
#ifndef QUENRIL_PYTHON_VALUE_TYPE_H
#define QUENRIL_PYTHON_VALUE_TYPE_H

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "casters.h"
#include "messages.h"

namespace quenril_python {

namespace py = pybind11;

// One field of a value type: its Python name and its member.
template <typename Record, typename MemberType>
struct Field {
  using Member = MemberType;
  const char* name;
  MemberType Record::*member;
};
template <typename Record, typename Member>
Field(const char*, Member Record::*) -> Field<Record, Member>;

// The Python name of a value type and its fields in the C++ order; fields.h specialises it for every value type.
template <typename Record>
struct Describe;

template <typename Member>
using Decayed = std::remove_cv_t<std::remove_reference_t<Member>>;

// A member of the kernel's types: a double, a flag or count byte, another value type, or an array of doubles (of
// one or two dimensions).
template <typename Member>
struct Kind {
  using Argument = Member;  // what the constructor and the attribute's setter take
  static void Store(Member& member, const Argument& value) { member = value; }
  static bool Same(const Member& a, const Member& b) {
    if constexpr (std::is_arithmetic_v<Member>) {
      return a == b;
    } else {
      bool same = true;
      std::apply(
          [&](auto... field) {
            same = (Kind<Decayed<decltype(a.*field.member)>>::Same(a.*field.member, b.*field.member) && ...);
          },
          Describe<Member>::fields);
      return same;
    }
  }
  static std::string Repr(const Member& member);
};
template <typename Element, std::size_t N>
struct Kind<Element[N]> {
  using Argument = std::array<typename Kind<Element>::Argument, N>;
  static void Store(Element (&member)[N], const Argument& value) {
    for (std::size_t i = 0; i < N; ++i) Kind<Element>::Store(member[i], value[i]);
  }
  static bool Same(const Element (&a)[N], const Element (&b)[N]) {
    for (std::size_t i = 0; i < N; ++i)
      if (!Kind<Element>::Same(a[i], b[i])) return false;
    return true;
  }
  static std::string Repr(const Element (&member)[N]) {
    std::string text = "[";
    for (std::size_t i = 0; i < N; ++i) text += (i ? ", " : "") + Kind<Element>::Repr(member[i]);
    return text + "]";
  }
};
// "Position(x=1.0, y=2.0, z=3.0)": each field by its own repr.
template <typename Record>
std::string ReprOf(const Record& value) {
  std::string text = std::string(Describe<Record>::name) + "(";
  bool first = true;
  std::apply(
      [&](auto... field) {
        ((text += (first ? "" : ", ") + std::string(field.name) + "=" +
                  Kind<Decayed<decltype(value.*field.member)>>::Repr(value.*field.member),
          first = false),
         ...);
      },
      Describe<Record>::fields);
  return text + ")";
}

template <typename Member>
std::string Kind<Member>::Repr(const Member& member) {
  if constexpr (std::is_floating_point_v<Member>)
    return py::repr(py::float_(member));
  else if constexpr (std::is_arithmetic_v<Member>)
    return std::to_string(member);
  else
    return ReprOf(member);
}

// The strides of a C-contiguous array of doubles of this shape.
inline std::vector<py::ssize_t> ContiguousStrides(const std::vector<py::ssize_t>& shape) {
  std::vector<py::ssize_t> strides(shape.size(), sizeof(double));
  for (std::size_t i = shape.size(); i-- > 1;) strides[i - 1] = strides[i] * shape[i];
  return strides;
}

// A writable numpy view of doubles inside the object owner, which it keeps alive.
inline py::array_t<double> View(py::handle owner, double* data, std::vector<py::ssize_t> shape) {
  std::vector<py::ssize_t> strides = ContiguousStrides(shape);
  return py::array_t<double>(std::move(shape), std::move(strides), data, owner);
}

// The shape of a C array type: {6, 4} for double[6][4].
template <typename Array>
std::vector<py::ssize_t> ShapeOf() {
  if constexpr (std::is_array_v<Array>) {
    std::vector<py::ssize_t> shape = ShapeOf<std::remove_extent_t<Array>>();
    shape.insert(shape.begin(), static_cast<py::ssize_t>(std::extent_v<Array>));
    return shape;
  } else {
    return {};
  }
}

// The attribute of one field: a number or a value type (by reference: t.matrix.matrix[0] = 2 changes t), or an
// array of doubles as a writable numpy view of the value's own storage.
template <typename Record, typename Member>
void DefineAttribute(py::class_<Record>& cls, const Field<Record, Member>& field) {
  if constexpr (std::is_array_v<Member>) {
    const auto member = field.member;
    cls.def_property(
        field.name,
        [member](py::object self) {
          Member& array = self.cast<Record&>().*member;
          return View(self, reinterpret_cast<double*>(&array), ShapeOf<Member>());
        },
        [member](Record& self, const typename Kind<Member>::Argument& value) {
          Kind<Member>::Store(self.*member, value);
        });
  } else {
    cls.def_readwrite(field.name, field.member);
  }
}

// The member type of the I-th field of Record.
template <typename Record, std::size_t I>
using MemberOf = typename std::remove_cv_t<
    std::tuple_element_t<I, std::remove_cv_t<decltype(Describe<Record>::fields)>>>::Member;

template <typename Record, std::size_t... I>
void DefineConstructor(py::class_<Record>& cls, std::index_sequence<I...>) {
  cls.def(py::init([](const typename Kind<MemberOf<Record, I>>::Argument&... values) {
            Record value{};
            (Kind<MemberOf<Record, I>>::Store(value.*std::get<I>(Describe<Record>::fields).member, values), ...);
            return value;
          }),
          (py::arg(std::get<I>(Describe<Record>::fields).name) = typename Kind<MemberOf<Record, I>>::Argument{})...);
}

// The class of the value type Record, named and with the fields Describe<Record> gives.
template <typename Record>
py::class_<Record> BindValueType(py::module_& module, const char* doc) {
  py::class_<Record> cls(module, Describe<Record>::name, doc, py::module_local());
  constexpr auto fields = Describe<Record>::fields;
  DefineConstructor(cls, std::make_index_sequence<std::tuple_size_v<std::remove_cv_t<decltype(fields)>>>{});
  std::apply([&](auto... field) { (DefineAttribute(cls, field), ...); }, fields);
  cls.def("__repr__", &ReprOf<Record>);
  cls.def(
      "__eq__", [](const Record& a, const Record& b) { return Kind<Record>::Same(a, b); }, py::is_operator(),
      "Exact field equality (0.0 == -0.0, NaN differs from itself); IsEqual compares within the tolerances.");
  cls.def(
      "__ne__", [](const Record& a, const Record& b) { return !Kind<Record>::Same(a, b); }, py::is_operator());
  cls.attr("__hash__") = py::none();  // mutable
  cls.def("__copy__", [](const Record& value) { return value; });
  cls.def("__deepcopy__", [](const Record& value, py::dict) { return value; }, py::arg("memo"));
  return cls;
}

// Members without arguments that give an int (the tests IsNull, IsIdentity, ...), each under its C++ name.
template <typename T>
void DefineQueries(py::class_<T>& cls, std::initializer_list<std::pair<const char*, int (T::*)() const>> queries) {
  for (const auto& [name, query] : queries) cls.def(name, query, reported);
}

// The class bound for T, to add the methods and operators of a later family to it.
template <typename T>
py::class_<T> ClassOf() {
  return py::reinterpret_borrow<py::class_<T>>(py::type::of<T>());
}

}  // namespace quenril_python

#endif
