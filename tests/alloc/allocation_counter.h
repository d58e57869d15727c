// Counts the heap allocations made while a counter is alive: operator new in every form, and on glibc also the
// malloc family. This executable replaces them all; nothing else in it may count.
#ifndef QUENRIL_TESTS_ALLOC_ALLOCATION_COUNTER_H
#define QUENRIL_TESTS_ALLOC_ALLOCATION_COUNTER_H

class AllocationCounter {
 public:
  AllocationCounter();
  ~AllocationCounter();
  AllocationCounter(const AllocationCounter&) = delete;
  AllocationCounter& operator=(const AllocationCounter&) = delete;

  // The allocations since this counter was made.
  long Allocations() const;
};

// Whether the malloc family is counted too (operator new always is).
bool CountsMalloc();

#endif
