#include "registry.h"

namespace bench {

std::vector<PairInfo>& Pairs() {
  static std::vector<PairInfo> pairs;
  return pairs;
}

}  // namespace bench
