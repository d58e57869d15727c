// The validity assertions: Gassert_valid of every value type, whose messages come back as KernelWarnings; where the
// kernel has the form with a validity flag, it is returned (1 valid, 0 invalid).
#include <pybind11/pybind11.h>

#include "Quenril.h"
#include "families.h"
#include "messages.h"
#include "value_type.h"
#include "points.h"

namespace quenril_python {

namespace {

template <typename T>
void DefineAssertion(py::module_& m) {
  m.def(
      "Gassert_valid", [](const T& value) { Gassert_valid(value); }, py::arg("value"), reported);
}

// Needs a kernel overload that takes an int pointer, so a type without one does not compile here
// and belongs in DefineAssertion, whose Python function returns None.
template <typename T>
void DefineAssertionWithValidity(py::module_& m) {
  m.def(
      "Gassert_valid",
      [](const T& value) {
        // Starts at 0, so that a flag the kernel left unwritten would read as invalid.
        int valid = 0;
        Gassert_valid(value, &valid);
        return valid;
      },
      py::arg("value"), reported, "Reports what the value fails and returns 1 if it is valid, else 0.");
}

// For types that Python holds in a wrapper: Load turns the holder into the value the kernel
// checks. If that value is a temporary, it lives until the call returns.
template <typename Holder>
void DefineHolderAssertion(py::module_& m) {
  m.def(
      "Gassert_valid", [](const Holder& holder) { Gassert_valid(Load(holder)); }, py::arg("value"), reported);
}

}  // namespace

void BindAssertions(py::module_& m) {
  // Every line adds an overload to the same Python name, and pybind11 picks one by the type of the
  // argument, trying them in the order of registration. Moving a type between the helpers changes
  // what its Python callers get back.
  DefineAssertionWithValidity<GPosition>(m);
  DefineAssertionWithValidity<GVector>(m);
  DefineAssertion<GUnitVector>(m);
  DefineAssertionWithValidity<GBox>(m);
  DefineAssertionWithValidity<GMatrix>(m);
  DefineAssertionWithValidity<GTransf>(m);
  DefineAssertion<G4x4>(m);
  DefineAssertion<GBoreLine>(m);
  DefineAssertion<GBoreCone>(m);
  DefineHolderAssertion<Fence>(m);
  DefineHolderAssertion<Frustum>(m);
  DefineHolderAssertion<Prism>(m);
  DefineAssertion<GClipVolume>(m);
  DefineAssertion<GPosition2d>(m);
  DefineAssertion<GVector2d>(m);
  DefineAssertion<GUnitVector2d>(m);
  DefineAssertion<GBox2d>(m);
  DefineAssertion<GMatrix2d>(m);
  DefineAssertion<GTransf2d>(m);
}

}  // namespace quenril_python
