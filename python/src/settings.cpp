// The settings: tolerances, validation level, switch and flags, rounding, the diagnostic sink and the registry debug
// switches.
#include <pybind11/pybind11.h>

#include <string>

#include "Quenril.h"
#include "families.h"
#include "messages.h"

namespace quenril_python {

namespace {

// A tolerance's setter: a refused value raises KernelError and changes nothing.
template <void (*set)(double, long*)>
void SetTolerance(double value) {
  // The kernel's setter reports through this address. Wrapping it as a template argument gives
  // each tolerance a plain function of one double that can be bound directly.
  long status = 0;
  set(value, &status);
  CheckStatus(status, "the tolerance was refused");
}

}  // namespace

// The settings live in the kernel, and the module keeps no copy of them. The tolerances must stay
// ordered at every single call, so the order of calls matters when several change: with relative
// 1e-10, distance 1e-6 and fit 1e-3, moving distance to 1e-2 needs fit raised to at least 1e-2
// first.
void BindSettings(py::module_& m) {
  m.def("GetDistanceTolerance", &GetDistanceTolerance, reported, "The distance tolerance, an absolute length.");
  m.def("GetRelativeTolerance", &GetRelativeTolerance, reported, "The relative tolerance, dimensionless.");
  m.def("GetFitTolerance", &GetFitTolerance, reported, "The fit tolerance, an upper bound of the distance tolerance.");
  m.def("SetDistanceTolerance", &SetTolerance<SetDistanceTolerance>, py::arg("value"), reported,
        "Sets the distance tolerance; one that would break relative <= distance <= fit raises KernelError.");
  m.def("SetRelativeTolerance", &SetTolerance<SetRelativeTolerance>, py::arg("value"), reported,
        "Sets the relative tolerance; one that would break the order, or a negative one, raises KernelError.");
  m.def("SetFitTolerance", &SetTolerance<SetFitTolerance>, py::arg("value"), reported,
        "Sets the fit tolerance; one that would break the order, or an infinite one, raises KernelError.");

  m.def("GetValidLevel", &GetValidLevel, reported);
  m.def("SetValidLevel", &SetValidLevel, py::arg("level"), reported);
  m.def("GetValidate", &GetValidate, reported);
  // A caller who wants this switch to count therefore sets the valid level to 0 as well.
  m.def("SetValidate", &SetValidate, py::arg("value"), reported, "Takes effect only while the valid level is 0.");
  m.def("InitAllValidationFlags", &InitAllValidationFlags, reported);
  m.def("SetValidationFlag", &SetValidationFlag, py::arg("id"), reported);
  m.def("ResetValidationFlag", &ResetValidationFlag, py::arg("id"), reported);
  m.def("CheckValidationFlag", &CheckValidationFlag, py::arg("id"), reported);
  m.def("GetPosDblAlgn", &GetPosDblAlgn, reported, "Always 1.");

  // Halves go up, not away from zero: -2.5 with 0 decimals gives floor(-2.0) = -2. Negative
  // decimals round before the point: 127 with -1 gives floor(12.7 + 0.5) / 0.1 = 130, and its text
  // has no decimals.
  m.def(
      "IMRoundValue",
      [](double value, int decimals) {
        double rounded = 0;
        // The largest finite double has 309 digits before the point; with a sign, the point, 99
        // decimals and the terminating zero that makes 411 characters.
        char text[512];  // room for every finite double with 99 decimals
        // text is an array here, so sizeof gives its 512 bytes and not the size of a pointer.
        IMRoundValue(value, decimals, &rounded, sizeof text, text);
        return py::make_tuple(rounded, std::string(text));
      },
      py::arg("value"), py::arg("decimals"), reported,
      "(rounded, text): floor(10^decimals * value + 0.5) / 10^decimals and its text with max(decimals, 0) digits "
      "after the point.");

  m.def("Gassert_debug", &Gassert_debug, py::arg("message"), reported,
        "Reports message as the kernel reports its own: it comes back as a KernelWarning.");

  m.def("CheckRegistryValidateCoreMath", &CheckRegistryValidateCoreMath, reported);
  m.def("ResetRegistryValidationMathFlag", &ResetRegistryValidationMathFlag, reported);
  m.def("CheckRegistryBoundarySelfXO", &CheckRegistryBoundarySelfXO, reported);
  m.def("CheckRegistryForGeom3dBoundary", &CheckRegistryForGeom3dBoundary, reported);
  m.def("CheckRegistryValidateAllGTSrfBnd", &CheckRegistryValidateAllGTSrfBnd, reported);
  m.def("CheckRegistryForMathValidateLevel", &CheckRegistryForMathValidateLevel, reported);
  m.def("SetMathValidateLevel", &SetMathValidateLevel, py::arg("level"), reported);
  m.def(
      "CheckDebugRegEntryCoreMath",
      [](py::object name, int defaultValue) {
        // Declared outside the condition so that the characters are still alive during the kernel
        // call. None becomes a null pointer, while an empty string is passed as a pointer to its
        // terminating zero, so the two stay distinct. An object that is not a string makes the
        // cast throw before the kernel is called.
        std::string text;
        if (!name.is_none()) text = name.cast<std::string>();
        return CheckDebugRegEntryCoreMath(name.is_none() ? nullptr : text.data(), defaultValue);
      },
      py::arg("name"), py::arg("defaultValue"), reported,
      "The DWORD value name of the debug key, created with defaultValue when missing; None is the default value.");
}

}  // namespace quenril_python
