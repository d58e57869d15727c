// Storage for the arguments of one operation at a time.
// Heap blocks of exactly the size asked for, released when the operation is done, and a pool of read-write streams,
// each emptied when it is handed out.
#ifndef QUENRIL_TESTS_OPERATIONS_STORAGE_H
#define QUENRIL_TESTS_OPERATIONS_STORAGE_H

#include <cstddef>
#include <cstdio>
#include <vector>

namespace operations {

class HeapBlocks {
 public:
  HeapBlocks() = default;
  ~HeapBlocks() { Release(); }
  HeapBlocks(const HeapBlocks&) = delete;
  HeapBlocks& operator=(const HeapBlocks&) = delete;

  // A block of exactly `bytes` bytes (a block of none is a byte, never dereferenced as a value).
  void* Take(std::size_t bytes);
  // Frees every block taken.
  void Release();

 private:
  std::vector<void*> blocks_;
};

class StreamPool {
 public:
  StreamPool() = default;
  ~StreamPool();
  StreamPool(const StreamPool&) = delete;
  StreamPool& operator=(const StreamPool&) = delete;

  // Makes n streams at once and has stdio give each its buffer (which it does at a stream's first use), so that
  // handing out and using n streams allocates nothing. Returns false if a stream cannot be made.
  bool Prepare(std::size_t n);
  // An empty stream positioned at its start: the next one of the pool, or a new one when every stream is handed out.
  // Null where no temporary stream can be made.
  std::FILE* Take();
  // Every stream may be handed out again.
  void Reset() { next_ = 0; }

 private:
  std::vector<std::FILE*> streams_;
  std::size_t next_ = 0;
};

}  // namespace operations

#endif
