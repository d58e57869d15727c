// What the batch box tests share (batch.cpp, and the four-lane paths of batch_avx2.cpp): the refusal of missing arrays
// here; the paths themselves, box by box, by two and by four, and the dispatch between them, are held to each
// volume's single test in clip_volume_batch_test.cpp, pt_fence_batch_test.cpp and bore_line_batch_test.cpp.
#include "support/canonical_values.h"
#include "support/fences.h"
#include "support/kernel_test.h"
#include "volume/clip_volume_values.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class BatchTest : public KernelTest {};

TEST_F(BatchTest, MissingArrays) {
  const GClipVolume volume = clip_values::BoxVolume(canon::kUnitBox);
  const fences::OwnedFence cube = fences::UnitCube();
  unsigned char hits[1] = {7};
  EXPECT_EQ(HitBoxes(volume, nullptr, 0, nullptr) + HitBoxes(cube.fence, nullptr, 0, nullptr), 0u);
  EXPECT_THAT(sink::Messages(), IsEmpty());
  EXPECT_EQ(HitBoxes(volume, nullptr, 1, hits) + HitBoxes(cube.fence, &canon::kUnitBox, 1, nullptr), 0u);
  EXPECT_EQ(hits[0], 7);
  EXPECT_THAT(sink::Messages(),
              ElementsAre("HitBoxes: no array of boxes or of hits", "HitBoxes: no array of boxes or of hits"));
}

}  // namespace
