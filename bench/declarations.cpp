// The lists of declared pairs and batches, which the report reads back in the order they were declared.
#include "declarations.h"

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
