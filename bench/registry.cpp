/*
 * Function-local statics are built on first call, so declarations during static initialisation can
 * already append.
 */
#include "registry.h"

namespace bench {

std::vector<PairInfo>& Pairs() {
  static std::vector<PairInfo> pairs;
  return pairs;
}

std::vector<BatchInfo>& Batches() {
  static std::vector<BatchInfo> batches;
  return batches;
}

}  // namespace bench
