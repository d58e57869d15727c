// The selection volumes that carry positions or a placement of their own (fences, frustums, bore cones, prisms) are
// mapped by a G4x4 through its decomposition into a similarity transformation.
#ifndef QUENRIL_SRC_VOLUME_SIMILARITY_H
#define QUENRIL_SRC_VOLUME_SIMILARITY_H

#include "quenril/settings.h"
#include "quenril/transf.h"

namespace quenril {

// The similarity that m expresses, as ConvertG4x4ToGTransf finds it. A matrix that does not decompose would map the
// volume by the null transformation, collapsing the caller's positions onto the origin without a word; it reports
// notSimilarityMessage instead and returns false, and the caller leaves the volume as it is.
inline bool SimilarityOf(const G4x4& m, GTransf& t, const char* notSimilarityMessage) {
  if (ConvertG4x4ToGTransf(m, t) == 0) return true;
  Gassert_debug(notSimilarityMessage);
  return false;
}

}  // namespace quenril

#endif
