// The batch mappings of boxes four boxes at a time, with AVX2. Only this file of the family is built for AVX2, by the
// target setting below, and it is entered only on CPUs that have it (MapBoxes asks the CPU); see
// volume/batch_avx2.cpp for the same arrangement.
#include "box/box_batch_mapping.h"

#if QUENRIL_HAS_AVX2_PATH

// Every header shared with other files comes before the target setting (vector/avx2_target_begin.h).
#  include <immintrin.h>

#  include <cfloat>
#  include <cmath>
#  include <cstring>
#  include <type_traits>

#  include "box/box_mapping.h"
#  include "box/box_ops.h"
#  include "quenril/box.h"
#  include "quenril/matrix.h"
#  include "quenril/transf.h"
#  include "quenril/vector.h"
#  include "settings/constants.h"
#  include "settings/tolerances.h"
#  include "vector/batch_mapping.h"
#  include "vector/homogeneous_mapping.h"
#  include "vector/lanes.h"
#  include "vector/vector2d_ops.h"
#  include "vector/vector_ops.h"

// The target setting, after every shared header and before the internal ones.
#  include "vector/avx2_target_begin.h"

// Internal linkage throughout (see their heads), so the copies built here serve this file alone.
#  include "box/box_mapping_forms.h"
#  include "vector/lane_mapping.h"
#  include "vector/lanes_avx2.h"
#  include "vector/mapping_forms.h"

namespace {

constexpr quenril::BoxMappingPaths kFourLanes = quenril::MakeBoxMappingPaths<quenril::LanesOfFour>();

}  // namespace

const quenril::BoxMappingPaths& quenril::FourLaneBoxMappings() { return kFourLanes; }

#  include "vector/avx2_target_end.h"

#endif
