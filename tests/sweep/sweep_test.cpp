// The bad-input sweep of every family of the table of operations, a test for each.
#include "sweep/sweep.h"

#include "operations/table.h"
#include "support/kernel_test.h"

namespace {

// Sweep adds one non-fatal failure for each entry that fails, listing at most its first 12, so the
// rest of the family still runs.
class OperationSweep : public KernelTest {};

TEST_F(OperationSweep, Settings) { sweep::Sweep(operations::SettingsOperations()); }
// A null unit vector made from finite arguments passes only if its message came during the same
// call, as the sink is cleared before each.
TEST_F(OperationSweep, Vectors) { sweep::Sweep(operations::VectorOperations()); }
TEST_F(OperationSweep, MatricesAndTransformations) { sweep::Sweep(operations::TransfOperations()); }
TEST_F(OperationSweep, Boxes) { sweep::Sweep(operations::BoxOperations()); }
TEST_F(OperationSweep, BoreLinesConesFencesAndFrustums) { sweep::Sweep(operations::VolumeOperations()); }
TEST_F(OperationSweep, ClipVolumesAndPrisms) { sweep::Sweep(operations::ClipVolumeAndPrismOperations()); }
TEST_F(OperationSweep, BoxTree) { sweep::Sweep(operations::SceneOperations()); }
TEST_F(OperationSweep, ThePlane) { sweep::Sweep(operations::PlaneOperations()); }
// A stream that cannot be made counts as a failure, not a skip.
TEST_F(OperationSweep, TextForm) { sweep::Sweep(operations::TextOperations()); }
TEST_F(OperationSweep, ValidityAssertions) { sweep::Sweep(operations::AssertionOperations()); }
TEST_F(OperationSweep, BatchMappings) { sweep::Sweep(operations::BatchMappingOperations()); }

}  // namespace
