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
  return __libc_malloc(size);
#else
  return std::malloc(size);
#endif
}

void* RawAllocateAligned(std::size_t alignment, std::size_t size) {
#if defined(__GLIBC__)
  return __libc_memalign(alignment, size);
#elif defined(_WIN32)
  return _aligned_malloc(size, alignment);
#else
  // aligned_alloc wants a size that is a multiple of the alignment.
  return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
#endif
}

void RawFreeAligned(void* p) {
#if defined(_WIN32)
  _aligned_free(p);
#else
  std::free(p);
#endif
}

bool g_counting = false;
long g_allocations = 0;

void Count() {
  if (g_counting) ++g_allocations;
}

void* Allocate(std::size_t size) {
  Count();
  if (void* p = RawAllocate(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
  Count();
  if (void* p = RawAllocateAligned(static_cast<std::size_t>(alignment), size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

}  // namespace

AllocationCounter::AllocationCounter() {
  g_allocations = 0;
  g_counting = true;
}
AllocationCounter::~AllocationCounter() { g_counting = false; }
long AllocationCounter::Allocations() const { return g_allocations; }

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  Count();
  return RawAllocate(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  Count();
  return RawAllocate(size == 0 ? 1 : size);
}
void* operator new(std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { RawFreeAligned(p); }
void operator delete[](void* p, std::align_val_t) noexcept { RawFreeAligned(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { RawFreeAligned(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { RawFreeAligned(p); }

#if defined(__GLIBC__)
extern "C" {
void* malloc(std::size_t size) {
  Count();
  return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
  Count();
  return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) {
  Count();
  return __libc_realloc(p, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) {
  Count();
  return __libc_memalign(alignment, size);
}
}
bool CountsMalloc() { return true; }
#else
bool CountsMalloc() { return false; }
#endif
