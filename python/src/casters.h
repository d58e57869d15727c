// pybind11's casters of the kernel's value types, with a fast refusal: an argument of another class is refused at
// once in the first, exact pass of overload resolution, before pybind11 looks for a foreign module's type by two
// attribute lookups (about 700 ns each time, so that every overload tried before the matching one cost that much:
// p * g4x4 is the third overload of Position.__mul__). Every file that casts a value type includes this header
// (through value_type.h), so that all of them use the same caster.
#ifndef QUENRIL_PYTHON_CASTERS_H
#define QUENRIL_PYTHON_CASTERS_H

#include <pybind11/pybind11.h>

#include "Quenril.h"

namespace quenril_python {

// The class bound for T, looked up once (the module's classes live as long as the process).
template <typename T>
PyTypeObject* TypeObject() {
  static PyTypeObject* const type = pybind11::detail::get_type_info(typeid(T), true)->type;
  return type;
}

template <typename T>
class ExactFirstCaster : public pybind11::detail::type_caster_base<T> {
 public:
  bool load(pybind11::handle source, bool convert) {
    if (!convert && !PyObject_TypeCheck(source.ptr(), TypeObject<T>())) return false;
    return pybind11::detail::type_caster_base<T>::load(source, convert);
  }
};

}  // namespace quenril_python

#define QUENRIL_PYTHON_EXACT_FIRST(Type) \
  template <>                            \
  class pybind11::detail::type_caster<Type> : public quenril_python::ExactFirstCaster<Type> {};

QUENRIL_PYTHON_EXACT_FIRST(GPosition)
QUENRIL_PYTHON_EXACT_FIRST(GVector)
QUENRIL_PYTHON_EXACT_FIRST(GUnitVector)
QUENRIL_PYTHON_EXACT_FIRST(GPosition2d)
QUENRIL_PYTHON_EXACT_FIRST(GVector2d)
QUENRIL_PYTHON_EXACT_FIRST(GUnitVector2d)
QUENRIL_PYTHON_EXACT_FIRST(GMatrix)
QUENRIL_PYTHON_EXACT_FIRST(GMatrix2d)
QUENRIL_PYTHON_EXACT_FIRST(GTransf)
QUENRIL_PYTHON_EXACT_FIRST(G4x4)
QUENRIL_PYTHON_EXACT_FIRST(GTransf2d)
QUENRIL_PYTHON_EXACT_FIRST(GBox)
QUENRIL_PYTHON_EXACT_FIRST(GBox2d)
QUENRIL_PYTHON_EXACT_FIRST(GBoreLine)
QUENRIL_PYTHON_EXACT_FIRST(GBoreCone)
QUENRIL_PYTHON_EXACT_FIRST(GClipVolume)

#undef QUENRIL_PYTHON_EXACT_FIRST

#endif
