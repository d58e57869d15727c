// The fixture of every suite: the recording sink cleared, every changed setting put back and no message receiver left
// registered.
#include "support/kernel_test.h"

#include <algorithm>

namespace {

// Moves the three tolerances to the given values whatever they are now: first widen the range (relative down, fit
// up), then the distance, then the final relative and fit. Every step keeps relative <= distance <= fit.
bool RestoreTolerances(double relative, double distance, double fit) {
  long status = 0;
  long failed = 0;
  SetRelativeTolerance(std::min(relative, GetRelativeTolerance()), &status);
  failed |= status;
  SetFitTolerance(std::max(fit, GetFitTolerance()), &status);
  failed |= status;
  SetDistanceTolerance(distance, &status);
  failed |= status;
  SetRelativeTolerance(relative, &status);
  failed |= status;
  SetFitTolerance(fit, &status);
  failed |= status;
  return failed == 0;
}

}  // namespace

SettingsGuard::SettingsGuard()
    : distance_(GetDistanceTolerance()),
      relative_(GetRelativeTolerance()),
      fit_(GetFitTolerance()),
      validLevel_(GetValidLevel()),
      validate_(GetValidate()) {
  for (int id = 0; id < 256; ++id) flags_[id] = CheckValidationFlag(static_cast<unsigned char>(id));
}

SettingsGuard::~SettingsGuard() {
  SetMessageSink(nullptr, nullptr);  // no test registers a receiver that outlives it
  RestoreTolerances(relative_, distance_, fit_);
  SetValidLevel(0);
  SetValidate(validate_);
  SetValidLevel(validLevel_);
  for (int id = 0; id < 256; ++id) {
    if (flags_[id])
      SetValidationFlag(static_cast<unsigned char>(id));
    else
      ResetValidationFlag(static_cast<unsigned char>(id));
  }
}

void KernelTest::SetTolerances(double relative, double distance, double fit) {
  ASSERT_TRUE(RestoreTolerances(relative, distance, fit)) << relative << " " << distance << " " << fit;
}
