// The operators of the value types in Python. Each operator of a class is one Python method that picks the C++
// operation by the class of the right operand (exactly, then with the conversions C++ makes: an int or a float for
// a double, a unit vector for a free vector), without pybind11's overload resolution, whose dispatch and failed
// attempts cost several times the kernel's call. Without a matching operand the method returns NotImplemented, so
// that Python tries the reflected form. The signatures are listed in the method's docstring, one a line, as
// pybind11 lists overloads.
#ifndef QUENRIL_PYTHON_OPERATORS_H
#define QUENRIL_PYTHON_OPERATORS_H

#include <pybind11/pybind11.h>

#include <cstddef>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "messages.h"
#include "value_type.h"

namespace quenril_python {

namespace py = pybind11;

enum class Operator { kTimes, kDivided, kPlus, kMinus, kAnd, kOr, kXor, kModulo, kShiftLeft, kShiftRight };
// x op r, x op= r (on x itself), and r op x for a left operand of another kind (2 * box).
enum class Form { kBinary, kInPlace, kReflected };

constexpr const char* kMethodNames[3][10] = {
    {"__mul__", "__truediv__", "__add__", "__sub__", "__and__", "__or__", "__xor__", "__mod__", "__lshift__",
     "__rshift__"},
    {"__imul__", "__itruediv__", "__iadd__", "__isub__", "__iand__", "__ior__", "__ixor__", "__imod__", "__ilshift__",
     "__irshift__"},
    {"__rmul__", "__rtruediv__", "__radd__", "__rsub__", "__rand__", "__ror__", "__rxor__", "__rmod__",
     "__rlshift__", "__rrshift__"}};

// C++'s a op b, declared so that a pair of operands without the operator is no candidate.
template <Operator op>
struct Expression;
#define QUENRIL_PYTHON_EXPRESSION(op, symbol)                                        \
  template <>                                                                        \
  struct Expression<Operator::op> {                                                  \
    template <typename A, typename B>                                                \
    static auto Of(const A& a, const B& b) -> decltype(a symbol b) { return a symbol b; } \
  };
QUENRIL_PYTHON_EXPRESSION(kTimes, *)
QUENRIL_PYTHON_EXPRESSION(kDivided, /)
QUENRIL_PYTHON_EXPRESSION(kPlus, +)
QUENRIL_PYTHON_EXPRESSION(kMinus, -)
QUENRIL_PYTHON_EXPRESSION(kAnd, &)
QUENRIL_PYTHON_EXPRESSION(kOr, |)
QUENRIL_PYTHON_EXPRESSION(kXor, ^)
QUENRIL_PYTHON_EXPRESSION(kModulo, %)
QUENRIL_PYTHON_EXPRESSION(kShiftLeft, <<)
QUENRIL_PYTHON_EXPRESSION(kShiftRight, >>)
#undef QUENRIL_PYTHON_EXPRESSION

// C++'s x op= r.
template <Operator op, typename T, typename R>
void ComputeInPlace(T& x, const R& r) {
  if constexpr (op == Operator::kTimes) x *= r;
  else if constexpr (op == Operator::kDivided) x /= r;
  else if constexpr (op == Operator::kPlus) x += r;
  else if constexpr (op == Operator::kMinus) x -= r;
  else if constexpr (op == Operator::kAnd) x &= r;
  else x |= r;
}

// Whether C++ has x op r for these operands.
template <Operator op, typename T, typename R, typename = void>
struct HasBinary : std::false_type {};
template <Operator op, typename T, typename R>
struct HasBinary<op, T, R,
                 std::void_t<decltype(Expression<op>::Of(std::declval<const T&>(), std::declval<const R&>()))>>
    : std::true_type {};

// x op r: the C++ operator, or, where C++ has only x op= r, the in-place form on a copy, so that x * t reads as in
// the kernel's conventions (x *= t equals x * t for a matrix, a transformation and a scalar).
template <Operator op, typename T, typename R>
auto Binary(const T& x, const R& r) {
  if constexpr (HasBinary<op, T, R>::value) {
    return Expression<op>::Of(x, r);
  } else {
    T copy = x;
    ComputeInPlace<op>(copy, r);
    return copy;
  }
}

// How a right operand of type R is taken from a Python object: exactly, or with the conversions C++ makes.
template <typename R>
struct Operand {
  static bool Exact(PyObject* object) {
    if constexpr (std::is_same_v<R, double>) return PyFloat_Check(object);
    else return PyObject_TypeCheck(object, TypeObject<R>());
  }
  static bool Converted(PyObject* object) {
    if constexpr (std::is_same_v<R, double>) return PyLong_Check(object);
    else if constexpr (std::is_same_v<R, GVector>) return PyObject_TypeCheck(object, TypeObject<GUnitVector>());
    else if constexpr (std::is_same_v<R, GVector2d>) return PyObject_TypeCheck(object, TypeObject<GUnitVector2d>());
    else return false;
  }
  static R Load(PyObject* object) {
    if constexpr (std::is_same_v<R, double>) return py::handle(object).cast<double>();
    else if constexpr (std::is_same_v<R, GVector>)
      return Exact(object) ? py::handle(object).cast<const GVector&>()
                           : static_cast<GVector>(py::handle(object).cast<const GUnitVector&>());
    else if constexpr (std::is_same_v<R, GVector2d>)
      return Exact(object) ? py::handle(object).cast<const GVector2d&>()
                           : static_cast<GVector2d>(py::handle(object).cast<const GUnitVector2d&>());
    else return py::handle(object).cast<const R&>();
  }
};

// The Python name of a C++ type in a signature.
template <typename T>
std::string PythonName() {
  if constexpr (std::is_floating_point_v<T>) return "float";
  else if constexpr (std::is_arithmetic_v<T>) return "int";
  else return TypeObject<T>()->tp_name;
}

// Runs the operation with the kernel's messages reported, and turns a C++ exception into the Python error.
template <typename Function>
PyObject* Reporting(Function function) {
  py::object result;
  try {
    ReportsMessages guard;
    result = function();
  } catch (py::error_already_set& error) {
    error.restore();
    return nullptr;
  } catch (py::builtin_exception& error) {
    error.set_error();
    return nullptr;
  } catch (const std::exception& error) {
    PyErr_SetString(PyExc_RuntimeError, error.what());
    return nullptr;
  }
  return result.release().ptr();
}

// One right operand of one operator of a class.
struct OperandEntry {
  bool (*exact)(PyObject*);
  bool (*converted)(PyObject*);
  PyObject* (*apply)(PyObject* self, PyObject* other);
};

// The operands of operator op in form form of the class of T, and the Python method that dispatches among them.
template <typename T, Operator op, Form form>
class OperatorMethod {
 public:
  static void Add(const py::class_<T>& cls, OperandEntry entry, const std::string& signature) {
    entries().push_back(entry);
    doc() += (doc().empty() ? "" : "\n") + signature;
    definition().ml_doc = doc().c_str();
    if (entries().size() == 1) {
      PyObject* method = PyDescr_NewMethod(reinterpret_cast<PyTypeObject*>(cls.ptr()), &definition());
      if (method == nullptr || PyObject_SetAttrString(cls.ptr(), definition().ml_name, method) != 0) {
        Py_XDECREF(method);
        throw py::error_already_set();
      }
      Py_DECREF(method);
    }
  }

 private:
  static PyObject* Dispatch(PyObject* self, PyObject* other) {
    for (const OperandEntry& entry : entries())
      if (entry.exact(other)) return entry.apply(self, other);
    for (const OperandEntry& entry : entries())
      if (entry.converted(other)) return entry.apply(self, other);
    Py_RETURN_NOTIMPLEMENTED;
  }
  static std::vector<OperandEntry>& entries() {
    static std::vector<OperandEntry> list;
    return list;
  }
  static std::string& doc() {
    static std::string text;
    return text;
  }
  static PyMethodDef& definition() {
    static PyMethodDef method = {kMethodNames[static_cast<int>(form)][static_cast<int>(op)], &Dispatch, METH_O,
                                 nullptr};
    return method;
  }
};

// The Python name of what the operation gives.
template <Operator op, Form form, typename R, typename T>
std::string ResultName() {
  if constexpr (form == Form::kInPlace)
    return PythonName<T>();
  else if constexpr (form == Form::kBinary)
    return PythonName<Decayed<decltype(Binary<op>(std::declval<const T&>(), std::declval<const R&>()))>>();
  else
    return PythonName<Decayed<decltype(Expression<op>::Of(std::declval<const R&>(), std::declval<const T&>()))>>();
}

template <Operator op, Form form, typename R, typename T>
void DefineOperator(const py::class_<T>& cls) {
  const OperandEntry entry = {&Operand<R>::Exact, &Operand<R>::Converted, [](PyObject* self, PyObject* other) {
                                return Reporting([&]() -> py::object {
                                  const R r = Operand<R>::Load(other);
                                  if constexpr (form == Form::kInPlace) {
                                    ComputeInPlace<op>(py::handle(self).cast<T&>(), r);
                                    return py::reinterpret_borrow<py::object>(self);
                                  } else if constexpr (form == Form::kBinary) {
                                    return py::cast(Binary<op>(py::handle(self).cast<const T&>(), r));
                                  } else {
                                    return py::cast(Expression<op>::Of(r, py::handle(self).cast<const T&>()));
                                  }
                                });
                              }};
  const std::string name = kMethodNames[static_cast<int>(form)][static_cast<int>(op)];
  OperatorMethod<T, op, form>::Add(cls, entry,
                                   name + "(self: " + PythonName<T>() + ", arg0: " + PythonName<R>() + ") -> " +
                                       ResultName<op, form, R, T>());
}

// x op r, for r of each of the types Rs.
template <Operator op, typename... Rs, typename T>
void DefineBinary(const py::class_<T>& cls) {
  (DefineOperator<op, Form::kBinary, Rs>(cls), ...);
}
// x op= r, changing the Python object x as C++ changes the value (x *= m for a G4x4 is m * x there, and here).
template <Operator op, typename... Rs, typename T>
void DefineInPlace(const py::class_<T>& cls) {
  (DefineOperator<op, Form::kInPlace, Rs>(cls), ...);
}
// Both of the above.
template <Operator op, typename... Rs, typename T>
void DefineBinaryAndInPlace(const py::class_<T>& cls) {
  DefineBinary<op, Rs...>(cls);
  DefineInPlace<op, Rs...>(cls);
}
// r op x, for a left operand r of one of the types Rs, which are not value types of the module.
template <Operator op, typename... Rs, typename T>
void DefineReflected(const py::class_<T>& cls) {
  (DefineOperator<op, Form::kReflected, Rs>(cls), ...);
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
