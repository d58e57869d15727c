// The process-wide caches of the registry debug switches. They take no locks. Two threads that ask a switch for the
// first time at once may both read the registry; they store the same answer, and a thread that sees a switch
// determined also sees its answer. Every access is atomic, so the race is benign and no sanitizer reports it.
#ifndef QUENRIL_SRC_SETTINGS_REGISTRY_CACHE_H
#define QUENRIL_SRC_SETTINGS_REGISTRY_CACHE_H

#include <atomic>
#include <cstdint>
#include <cstring>

#include "settings/constants.h"

namespace quenril {

// One switch's answer and its determined flag, kept together in one atomic word: relaxed loads and stores suffice,
// since no other memory is published through it.
class SwitchCache {
 public:
  constexpr explicit SwitchCache(int initial) : word_(Pack(initial, false)) {}

  // True with the determined answer; false with the answer the cache holds while undetermined.
  bool Get(int* answer) const {
    const uint64_t word = word_.load(std::memory_order_relaxed);
    *answer = Answer(word);
    return (word & kDetermined) != 0;
  }
  // Determines the answer unless it was determined meanwhile (by another thread, or by Set); returns the answer that
  // holds.
  int Settle(int answer) {
    uint64_t word = word_.load(std::memory_order_relaxed);
    while ((word & kDetermined) == 0)
      if (word_.compare_exchange_weak(word, Pack(answer, true), std::memory_order_relaxed)) return answer;
    return Answer(word);
  }
  // Determines the answer, whatever the cache held.
  void Set(int answer) { word_.store(Pack(answer, true), std::memory_order_relaxed); }
  // Clears the determined flag; the answer stays.
  void Clear() { word_.fetch_and(~kDetermined, std::memory_order_relaxed); }

 private:
  static constexpr uint64_t kDetermined = uint64_t{1} << 32;
  static constexpr uint64_t Pack(int answer, bool determined) {
    return static_cast<uint32_t>(answer) | (determined ? kDetermined : 0);
  }
  static int Answer(uint64_t word) {
    const uint32_t bits = static_cast<uint32_t>(word);
    int answer;
    std::memcpy(&answer, &bits, sizeof answer);
    return answer;
  }

  std::atomic<uint64_t> word_;
  static_assert(std::atomic<uint64_t>::is_always_lock_free, "a cache word is one atomic access");
};

// The answer for one value name, and the name it belongs to. Names are remembered up to kCachedValueNameBytes
// characters, with ASCII letters folded to lower case, since the registry does not tell their case apart; a longer
// name is never cached and is asked of the registry each time.
//
// The name does not fit one atomic word, so a version counter guards it: odd while a thread writes the cache, and
// changed by every write. A reader that sees the same even version before and after reading the name and the answer
// has read one consistent entry; otherwise it takes the cache as empty and asks the registry. A writer that finds
// another one at work leaves the cache to it.
class NamedSwitchCache {
 public:
  constexpr NamedSwitchCache() : version_(kEmpty), name_{}, answer_(0) {}

  // True with the answer when the cache holds the name.
  bool Find(const char* name, int* answer) const {
    uint64_t packed[kWords];
    if (!PackName(name, packed)) return false;
    const uint32_t version = version_.load(std::memory_order_acquire);
    if (version == kEmpty || (version & 1) != 0) return false;
    // Acquiring loads: the version is read again after them, and a word from a later write brings that write's
    // odd version with it.
    bool same = true;
    for (int k = 0; k < kWords; ++k) same = (name_[k].load(std::memory_order_acquire) == packed[k]) && same;
    const int cached = answer_.load(std::memory_order_acquire);
    if (!same || version_.load(std::memory_order_relaxed) != version) return false;
    *answer = cached;
    return true;
  }
  // Caches the answer for the name, in place of whatever the cache held.
  void Store(const char* name, int answer) {
    uint64_t packed[kWords];
    if (!PackName(name, packed)) return;
    uint32_t version = version_.load(std::memory_order_relaxed);
    if ((version & 1) != 0 || !version_.compare_exchange_strong(version, version + 1, std::memory_order_relaxed))
      return;
    // Releasing stores, so that a reader that sees one of them also sees the odd version before it.
    for (int k = 0; k < kWords; ++k) name_[k].store(packed[k], std::memory_order_release);
    answer_.store(answer, std::memory_order_release);
    version_.store(version + 2, std::memory_order_release);
  }

 private:
  static constexpr int kWords = kCachedValueNameBytes / sizeof(uint64_t);
  static_assert(kCachedValueNameBytes % sizeof(uint64_t) == 0, "whole words");
  static constexpr uint32_t kEmpty = 0;

  // The name folded and zero-padded into words; false when it is too long. A name holds no NUL, so the padding
  // tells names apart.
  static bool PackName(const char* name, uint64_t (&packed)[kWords]) {
    unsigned char bytes[kCachedValueNameBytes] = {};
    for (unsigned k = 0; name[k] != '\0'; ++k) {
      if (k == kCachedValueNameBytes) return false;
      const unsigned char c = static_cast<unsigned char>(name[k]);
      bytes[k] = c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
    }
    std::memcpy(packed, bytes, sizeof bytes);
    return true;
  }

  std::atomic<uint32_t> version_;
  std::atomic<uint64_t> name_[kWords];
  std::atomic<int> answer_;
};

}  // namespace quenril

#endif
