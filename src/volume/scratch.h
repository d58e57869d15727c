// Scratch arrays of a call: up to kLocal elements in the call's own frame, above that from the heap, released when
// the scratch goes out of scope, before the call returns. The selection volumes' box tests and ranges keep their
// planes and projected positions here.
#ifndef QUENRIL_SRC_VOLUME_SCRATCH_H
#define QUENRIL_SRC_VOLUME_SCRATCH_H

#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>

namespace quenril {

template <class T, std::size_t kLocal>
class Scratch {
  static_assert(std::is_trivially_copyable<T>::value && std::is_trivially_default_constructible<T>::value,
                "plain records only: the local elements are left uninitialised");

 public:
  explicit Scratch(std::size_t count)
      : data_(count <= kLocal                 ? local_
              : count <= SIZE_MAX / sizeof(T) ? new (std::nothrow) T[count]
                                              : nullptr) {}
  ~Scratch() {
    if (data_ != local_) delete[] data_;
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  // Room for count elements, or null when the heap could not give it.
  T* data() const { return data_; }

 private:
  T local_[kLocal];
  T* data_;
};

}  // namespace quenril

#endif
