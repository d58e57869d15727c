// Heap blocks of exact sizes and the pool of temporary streams. tmpfile() exists on every platform the tests run on
// (fmemopen does not on Windows); emptying a stream cuts its file to nothing and keeps stdio's buffer.
#include "operations/storage.h"

#include <cstdlib>
#if defined(_WIN32)
#  include <io.h>
#else
#  include <unistd.h>
#endif

namespace operations {

namespace {

bool Empty(std::FILE* stream) {
  std::fflush(stream);
  std::rewind(stream);
  std::clearerr(stream);
#if defined(_WIN32)
  return _chsize(_fileno(stream), 0) == 0;
#else
  return ftruncate(fileno(stream), 0) == 0;
#endif
}

}  // namespace

void* HeapBlocks::Take(std::size_t bytes) {
  void* block = std::malloc(bytes == 0 ? 1 : bytes);
  blocks_.push_back(block);
  return block;
}

void HeapBlocks::Release() {
  for (void* block : blocks_) std::free(block);
  blocks_.clear();
}

StreamPool::~StreamPool() {
  for (std::FILE* stream : streams_) std::fclose(stream);
}

bool StreamPool::Prepare(std::size_t n) {
  while (streams_.size() < n) {
    std::FILE* stream = std::tmpfile();
    if (stream == nullptr) return false;
    streams_.push_back(stream);
  }
  for (std::FILE* stream : streams_) {
    std::fputs("0\n", stream);
    std::rewind(stream);
    (void)std::fgetc(stream);
    if (!Empty(stream)) return false;
  }
  return true;
}

std::FILE* StreamPool::Take() {
  if (next_ == streams_.size()) {
    std::FILE* stream = std::tmpfile();
    if (stream == nullptr) return nullptr;
    streams_.push_back(stream);
  }
  std::FILE* stream = streams_[next_];
  if (!Empty(stream)) return nullptr;
  ++next_;
  return stream;
}

}  // namespace operations
