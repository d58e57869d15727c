// The answer of a box tree query: the indices of the boxes hit, in increasing order, in the caller's array of a given
// capacity, and the total number hit. The tree finds the boxes in its own order, so they are sorted at the end; while
// there are more than fit, the array holds a max-heap of the lowest indices found so far.
#ifndef QUENRIL_SRC_SCENE_HIT_COLLECTOR_H
#define QUENRIL_SRC_SCENE_HIT_COLLECTOR_H

#include <algorithm>
#include <cstdint>

#include "quenril/settings.h"

namespace quenril {

class HitCollector {
 public:
  // A null array with a capacity above 0 is reported and taken as capacity 0.
  HitCollector(unsigned long* indices, unsigned long capacity) : indices_(indices), capacity_(capacity) {
    if (indices_ == nullptr && capacity_ > 0) {
      Gassert_debug("QueryBoxTree: no array of indices");
      capacity_ = 0;
    }
  }

  void Add(uint32_t index) {
    if (total_ < capacity_) {
      indices_[total_] = index;
      if (total_ + 1 == capacity_) std::make_heap(indices_, indices_ + capacity_);
    } else if (capacity_ > 0 && index < indices_[0]) {
      std::pop_heap(indices_, indices_ + capacity_);
      indices_[capacity_ - 1] = index;
      std::push_heap(indices_, indices_ + capacity_);
    }
    ++total_;
  }

  // Sorts what was written and returns the total.
  unsigned long Finish() {
    std::sort(indices_, indices_ + std::min(total_, capacity_));
    return total_;
  }

 private:
  unsigned long* indices_;
  unsigned long capacity_;
  unsigned long total_ = 0;
};

}  // namespace quenril

#endif
