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
  // The blocks released through operator delete in any form since this counter was made (a null pointer is not a
  // block).
  long Releases() const;
  // Makes the allocation with this number (1 for the first since the counter was made) fail: a non-throwing form
  // returns null, a throwing one throws std::bad_alloc. 0 makes none fail.
  void FailAllocation(long number);
};

// Whether the malloc family is counted too (operator new always is).
bool CountsMalloc();

#endif
