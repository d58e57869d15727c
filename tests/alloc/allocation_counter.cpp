// The allocation counter: operator new in every form and the malloc family, counted and refused on request.
#include "allocation_counter.h"

#include <cstdlib>
#if defined(_WIN32)
#  include <malloc.h>
#endif
#include <new>

#if defined(__GLIBC__)
// glibc's own entry points stay reachable under these names, so the malloc family can be counted and passed on.
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
}
#endif

namespace {

// The allocator underneath, uncounted.
void* RawAllocate(std::size_t size) {
#if defined(__GLIBC__)
  // Going through malloc here would reach the counting replacement below, so one operator new
  // would count twice.
  return __libc_malloc(size);
#else
  return std::malloc(size);
#endif
}

void* RawAllocateAligned(std::size_t alignment, std::size_t size) {
#if defined(__GLIBC__)
  return __libc_memalign(alignment, size);
#elif defined(_WIN32)
  // The size comes first here, unlike in the other two branches.
  return _aligned_malloc(size, alignment);
#else
  // aligned_alloc wants a size that is a multiple of the alignment.
  return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
#endif
}

void RawFreeAligned(void* p) {
#if defined(_WIN32)
  // A block from _aligned_malloc must go back through _aligned_free; the blocks of the other
  // branches are released by plain free.
  _aligned_free(p);
#else
  std::free(p);
#endif
}

bool g_counting = false;
long g_allocations = 0;
// Numbers start at 1. Count increments before it compares, so 0 matches no allocation.
long g_failingAllocation = 0;
long g_releases = 0;

// Counts an allocation; false when it is the one that must fail.
bool Count() {
  if (!g_counting) return true;
  ++g_allocations;
  // A refused allocation is counted too. With 2 set, the first call makes the count 1 and passes,
  // the second makes it 2 and is refused, the third makes it 3 and passes.
  return g_allocations != g_failingAllocation;
}

// A size of 0 asks for one byte, because operator new must not return null while malloc(0) may. A
// refusal by Count and a real lack of memory end in the same throw.
void* Allocate(std::size_t size) {
  if (Count())
    if (void* p = RawAllocate(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
  if (Count())
    if (void* p = RawAllocateAligned(static_cast<std::size_t>(alignment), size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

void* AllocateOrNull(std::size_t size) noexcept { return Count() ? RawAllocate(size == 0 ? 1 : size) : nullptr; }

void Release(void* p) noexcept {
  // Deleting null is legal and releases nothing, so it stays out of the count.
  if (g_counting && p != nullptr) ++g_releases;
  std::free(p);
}

void ReleaseAligned(void* p) noexcept {
  if (g_counting && p != nullptr) ++g_releases;
  RawFreeAligned(p);
}

}  // namespace

// The counts are globals shared by every counter, so counters must not overlap: a second one would
// zero the first one's counts, and its destructor would stop the counting for both.
AllocationCounter::AllocationCounter() {
  g_allocations = 0;
  g_releases = 0;
  g_failingAllocation = 0;
  g_counting = true;
}
AllocationCounter::~AllocationCounter() {
  g_counting = false;
  g_failingAllocation = 0;
}
long AllocationCounter::Allocations() const { return g_allocations; }
long AllocationCounter::Releases() const { return g_releases; }
// Replaces the number set before, and the count runs on: after two allocations, 3 refuses the next
// one and 2 refuses none.
void AllocationCounter::FailAllocation(long number) { g_failingAllocation = number; }

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return AllocateOrNull(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return AllocateOrNull(size); }
void* operator new(std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
void operator delete(void* p, std::align_val_t) noexcept { ReleaseAligned(p); }
void operator delete[](void* p, std::align_val_t) noexcept { ReleaseAligned(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { ReleaseAligned(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { ReleaseAligned(p); }

#if defined(__GLIBC__)
extern "C" {
// A size of 0 is passed on unchanged, since malloc may answer it with null.
void* malloc(std::size_t size) { return Count() ? __libc_malloc(size) : nullptr; }
void* calloc(std::size_t count, std::size_t size) { return Count() ? __libc_calloc(count, size) : nullptr; }
// Each call counts as one allocation, even when the block shrinks or stays in place. A refused
// call leaves the old block valid and still owned by the caller.
void* realloc(void* p, std::size_t size) { return Count() ? __libc_realloc(p, size) : nullptr; }
void* aligned_alloc(std::size_t alignment, std::size_t size) {
  return Count() ? __libc_memalign(alignment, size) : nullptr;
}
}
bool CountsMalloc() { return true; }
#else
// Here only the operator new forms count, so a test must ask before it expects a malloc to show.
bool CountsMalloc() { return false; }
#endif
