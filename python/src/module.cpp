// The quenril module: the kernel's value types, operators and functions over the shared library, its messages as
// KernelError and KernelWarning, and numpy arrays for the batch calls.
#include <pybind11/pybind11.h>

#include "families.h"
#include "messages.h"

PYBIND11_MODULE(quenril, module) {
  using namespace quenril_python;
  module.doc() =
      "Quenril, a geometry kernel, from Python: the value types with their fields, the operators and every builder "
      "and function under its C++ name. A failure status raises KernelError, other messages warn with "
      "KernelWarning; batch calls take numpy arrays.";
  BindMessages(module);
  // Every value type's class first; each family then adds its methods, its operators (on the class of the left
  // operand) and its functions, so that every signature and default names the types.
  BindValueTypes(module);
  BindSettings(module);
  BindVector(module);
  BindVector2d(module);
  BindMatrix(module);
  BindTransf(module);
  BindG4x4(module);
  BindBox(module);
  BindBox2d(module);
  BindBoreLine(module);
  BindClipVolume(module);
  BindFence(module);
  BindPrism(module);
  BindBoxTree(module);
  BindMappings(module);
  BindText(module);
  BindAssertions(module);
}
