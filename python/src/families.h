// The bindings of each family, called by the module in the order in which the families build on each other.
#ifndef QUENRIL_PYTHON_FAMILIES_H
#define QUENRIL_PYTHON_FAMILIES_H

#include <pybind11/pybind11.h>

namespace quenril_python {

namespace py = pybind11;

void BindValueTypes(py::module_& module);
void BindSettings(py::module_& module);
void BindVector(py::module_& module);
void BindVector2d(py::module_& module);
void BindMatrix(py::module_& module);
void BindTransf(py::module_& module);
void BindG4x4(py::module_& module);
void BindBox(py::module_& module);
void BindBox2d(py::module_& module);
void BindBoreLine(py::module_& module);
void BindClipVolume(py::module_& module);
void BindFence(py::module_& module);
void BindPrism(py::module_& module);
void BindBoxTree(py::module_& module);
void BindMappings(py::module_& module);
void BindText(py::module_& module);
void BindAssertions(py::module_& module);

}  // namespace quenril_python

#endif
