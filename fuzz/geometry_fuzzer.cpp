// Geometry with arbitrary numbers: the input is a tolerance setting followed by a sequence of operations, each an
// operation byte and the arguments it decodes (NaN, infinities, subnormals, zeros, 1e30 and 1e308 come often, on
// purpose). Every operation checks the invariants that hold for any input; AddressSanitizer and
// UndefinedBehaviorSanitizer watch every access and every conversion.
#include <cstddef>
#include <cstdint>

#include "Quenril.h"
#include "fuzz_input.h"
#include "geometry_operations.h"

namespace {

constexpr fuzz::Operation kOperations[] = {
    fuzz::VectorOperations,   fuzz::MatrixOperations, fuzz::TransfOperations,  fuzz::HomogeneousOperations,
    fuzz::BoxSetOperations,   fuzz::BoxMappings,      fuzz::BoxQueries,        fuzz::BoreLineOperations,
    fuzz::BoreConeOperations, fuzz::FenceOperations,  fuzz::FrustumOperations, fuzz::ClipVolumeOperations,
    fuzz::PrismOperations,    fuzz::PlaneOperations,
};
constexpr size_t kOperationCount = sizeof kOperations / sizeof kOperations[0];
constexpr int kMostOperations = 64;

// Moves the tolerances to (relative, distance, fit) through steps that keep them ordered; a value that the setters
// refuse (NaN, a broken order) leaves the earlier setting.
void SetTolerances(double relative, double distance, double fit) {
  long status;
  SetRelativeTolerance(relative < GetRelativeTolerance() ? relative : GetRelativeTolerance(), &status);
  SetFitTolerance(fit > GetFitTolerance() ? fit : GetFitTolerance(), &status);
  SetDistanceTolerance(distance, &status);
  SetRelativeTolerance(relative, &status);
  SetFitTolerance(fit, &status);
}

// Every input sets the tolerances it runs under: the defaults, all 0, as coarse as the order allows, or its own. It
// starts from the defaults, so that what the setters accept does not depend on the input before.
void ChooseTolerances(FuzzInput& in) {
  SetTolerances(1e-10, 1e-06, 0.001);
  switch (in.Byte() % 8) {
    case 0:
      return SetTolerances(0, 0, 0);
    case 1:
      return SetTolerances(1, 1e300, 1e300);
    case 2: {
      const double relative = in.Double(), distance = in.Double(), fit = in.Double();
      return SetTolerances(relative, distance, fit);
    }
    default:
      return;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput in(data, size);
  ChooseTolerances(in);
  for (int step = 0; step < kMostOperations && in.Remaining() > 0; ++step) kOperations[in.Byte() % kOperationCount](in);
  return 0;
}
