// A deterministic sample of a stream of box indices whose length is not known in advance, spread over the floor
// without the stripes that every n-th box of a grid would draw: at stride s (a power of two) the sample keeps the
// indices whose hash is a multiple of s. Whenever 2 * limit are kept the stride doubles and the kept indices are
// thinned to the new stride, so that at the end about limit to 2 * limit are kept (all, if fewer were offered).
#ifndef QUENRIL_PICK_SAMPLE_H
#define QUENRIL_PICK_SAMPLE_H

#include <cstddef>
#include <cstdint>
#include <vector>

class Sample {
 public:
  explicit Sample(size_t limit) : limit_(limit) {}

  // Whether the sample at this stride keeps this index.
  static bool Keeps(unsigned long index, unsigned long stride) {
    uint64_t z = static_cast<uint64_t>(index) * 0xbf58476d1ce4e5b9u;  // splitmix64's finaliser
    z = (z ^ (z >> 31)) * 0x94d049bb133111ebu;
    return ((z ^ (z >> 29)) & (stride - 1)) == 0;
  }

  void Offer(unsigned long index) {
    ++offered_;
    if (!Keeps(index, stride_)) return;
    kept_.push_back(index);
    while (kept_.size() >= 2 * limit_) {
      stride_ *= 2;
      size_t k = 0;
      for (unsigned long kept : kept_)
        if (Keeps(kept, stride_)) kept_[k++] = kept;
      kept_.resize(k);
    }
  }

  unsigned long Offered() const { return offered_; }
  unsigned long Stride() const { return stride_; }
  const std::vector<unsigned long>& Kept() const { return kept_; }

 private:
  size_t limit_;
  unsigned long offered_ = 0;
  unsigned long stride_ = 1;
  std::vector<unsigned long> kept_;
};

#endif
