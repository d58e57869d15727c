// The answer of a box tree query: the indices of the boxes hit, in increasing order, in the caller's array of a given
// capacity, and the total number hit. The tree finds the boxes in its own order, so they are sorted at the end: in
// place, by a pass that moves each index into its bucket (windows of the range of the indices found) and a sort of
// each bucket, as a bitmap where its indices are dense. While more are found than fit, the array holds a max-heap of
// the lowest indices found so far.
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
    low_ = std::min(low_, index);
    high_ = std::max(high_, index);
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
    const unsigned long n = std::min(total_, capacity_);
    if (n <= kSmallSort) {
      std::sort(indices_, indices_ + n);
      return total_;
    }
    // The indices written span low .. high; where more were found than fit, those written span less.
    const unsigned long low = total_ <= capacity_ ? low_ : *std::min_element(indices_, indices_ + n);
    const unsigned long high = total_ <= capacity_ ? high_ : *std::max_element(indices_, indices_ + n);
    if (SortedAsBits(indices_, n, low, high)) return total_;
    unsigned shift = kWindowBits;
    while (((high - low) >> shift) >= kMaxBuckets) ++shift;
    uint32_t next[kMaxBuckets] = {}, end[kMaxBuckets];
    const uint32_t buckets = static_cast<uint32_t>((high - low) >> shift) + 1;
    const auto bucket = [low, shift](unsigned long index) { return static_cast<uint32_t>((index - low) >> shift); };
    for (unsigned long i = 0; i < n; ++i) ++next[bucket(indices_[i])];
    uint32_t sum = 0;
    for (uint32_t b = 0; b < buckets; ++b) {
      const uint32_t size = next[b];
      next[b] = sum;
      sum += size;
      end[b] = sum;
    }
    // Each index is carried along the cycle of the places it displaces until one lands in the bucket being filled.
    for (uint32_t b = 0; b < buckets; ++b) {
      while (next[b] < end[b]) {
        unsigned long value = indices_[next[b]];
        for (uint32_t home = bucket(value); home != b; home = bucket(value)) std::swap(value, indices_[next[home]++]);
        indices_[next[b]++] = value;
      }
    }
    for (uint32_t b = 0, first = 0; b < buckets; first = end[b++]) SortRun(indices_ + first, end[b] - first);
    return total_;
  }

 private:
  static constexpr unsigned long kSmallSort = 64;  // up to this many, one sort of the whole array
  static constexpr uint32_t kMaxBuckets = 1024;
  // A bucket spans at most 2^kWindowBits indices where the range allows, so that a bitmap of the call's frame
  // (kWindowBits bits) can sort it.
  static constexpr unsigned kWindowBits = 18;
  static constexpr unsigned long kBitmapWords = (1ul << kWindowBits) / 64;

  // Sorts run[0 .. n - 1]: where the indices are dense enough (their range in words of 64 bits below 8 times their
  // number, and within one window), as the bits of a bitmap read in order; otherwise by comparisons.
  static void SortRun(unsigned long* run, unsigned long n) {
    if (n > kSmallSort && SortedAsBits(run, n, *std::min_element(run, run + n), *std::max_element(run, run + n)))
      return;
    std::sort(run, run + n);
  }

  // The bitmap's sort of run[0 .. n - 1], whose indices span low .. high; false, and nothing done, where the span is
  // too wide for the bitmap or too sparse for it to pay.
  static bool SortedAsBits(unsigned long* run, unsigned long n, unsigned long low, unsigned long high) {
    const unsigned long words = (high - low) / 64 + 1;
    if (words > kBitmapWords || words > 8 * n) return false;
    uint64_t bits[kBitmapWords];
    std::fill(bits, bits + words, uint64_t{0});
    for (unsigned long i = 0; i < n; ++i) bits[(run[i] - low) / 64] |= uint64_t{1} << ((run[i] - low) % 64);
    unsigned long at = 0;
    for (unsigned long w = 0; w < words; ++w)
      for (uint64_t word = bits[w]; word != 0; word &= word - 1)
        run[at++] = low + 64 * w + static_cast<unsigned long>(__builtin_ctzll(word));
    return true;
  }

  unsigned long* indices_;
  unsigned long capacity_;
  unsigned long total_ = 0;
  uint32_t low_ = UINT32_MAX, high_ = 0;  // the lowest and the highest index found
};

}  // namespace quenril

#endif
