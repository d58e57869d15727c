// The table's entries for the settings: the tolerance setters, the validation level, switch and flags, and rounding.
// Each entry puts back every setting it changed, so that the entries after it run under the settings before it.
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "operations/checks.h"
#include "operations/ordinary.h"
#include "operations/table.h"
#include "operations/tolerances.h"

namespace operations {

namespace {

std::vector<Operation> SettingsEntries() {
  return {
      // A setter takes a value or refuses it; either way the tolerances stay ordered and none becomes NaN.
      {"SetRelativeTolerance, SetDistanceTolerance, SetFitTolerance", Flat(1e-9, 1e-5, 0.01),
       [](Arguments& a, Results& o) {
         using Setter = void (*)(double, long*);
         const Setter setters[3] = {&SetRelativeTolerance, &SetDistanceTolerance, &SetFitTolerance};
         const double values[3] = {a.D(), a.D(), a.D()};
         const double relative = GetRelativeTolerance(), distance = GetDistanceTolerance(), fit = GetFitTolerance();
         for (int k = 0; k < 3; ++k) {
           long status = -1;
           setters[k](values[k], &status);
           o.Status(status);
           const double r = GetRelativeTolerance(), d = GetDistanceTolerance(), f = GetFitTolerance();
           o.Add(r);
           o.Add(d);
           o.Add(f);
           o.Expect(r <= d && d <= f, "the tolerances are out of order");
           MoveTolerances(relative, distance, fit);
         }
       }},
      // The level and the flags keep what they are given, the switch only while the level is 0; every flag starts
      // again from 0; GetPosDblAlgn is 1.
      {"Validation level, switch and flags", Flat(),
       [](Arguments& a, Results& o) {
         const int level = a.Int(3), value = a.Int(1);
         const unsigned char id = static_cast<unsigned char>(a.Count(200, 255));
         const int levelBefore = GetValidLevel(), validateBefore = GetValidate();
         int flagsBefore[256];
         for (int k = 0; k < 256; ++k) flagsBefore[k] = CheckValidationFlag(static_cast<unsigned char>(k));
         SetValidLevel(level);
         o.Expect(GetValidLevel() == level, "the validation level is not what it was set to");
         SetValidate(value);
         o.Expect(GetValidate() == (level == 0 ? value : validateBefore), "the validate switch ignored its level");
         SetValidationFlag(id);
         o.Expect(CheckValidationFlag(id) == 1, "a set flag is not 1");
         ResetValidationFlag(id);
         o.Expect(CheckValidationFlag(id) == 0, "a reset flag is not 0");
         SetValidationFlag(id);
         InitAllValidationFlags();
         o.Expect(CheckValidationFlag(id) == 0, "a flag survived InitAllValidationFlags");
         o.Expect(GetPosDblAlgn() == 1, "GetPosDblAlgn is not 1");
         SetValidLevel(0);
         SetValidate(validateBefore);
         SetValidLevel(levelBefore);
         for (int k = 0; k < 256; ++k)
           if (flagsBefore[k]) SetValidationFlag(static_cast<unsigned char>(k));
       }},
      // Into a text of exactly the size given: the text ends within its buffer, and a finite value rounds to a
      // number.
      {"IMRoundValue", Flat(1234.5678),
       [](Arguments& a, Results& o) {
         const double value = a.D();
         const int decimals = a.Int(2);
         const unsigned long size = a.Count(9, 600);
         char* text = size == 0 ? nullptr : a.Array<char>(size);
         if (text != nullptr) std::memset(text, 'x', size);
         double rounded = -7;
         IMRoundValue(value, decimals, &rounded, size, text);
         o.Add(rounded);
         if (text != nullptr) o.Expect(std::memchr(text, '\0', size) != nullptr, "a rounded text runs past its buffer");
         if (std::isfinite(value)) o.Expect(!std::isnan(rounded), "a finite value rounded to NaN");
       }},
  };
}

}  // namespace

std::vector<Operation> SettingsOperations() { return SettingsEntries(); }

}  // namespace operations
