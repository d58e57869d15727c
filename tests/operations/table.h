// The table of the kernel's operations.
// The bad-input sweep, the allocation suite and the fuzz target all run through it: each entry reads its arguments
// from an argument source, calls one operation or a few related ones (with their in-place and free forms), and passes
// the results and the checks that hold for any input to a result sink. Adding an operation is one edit here; the
// check-reach script holds the table to every exported declaration.
#ifndef QUENRIL_TESTS_OPERATIONS_TABLE_H
#define QUENRIL_TESTS_OPERATIONS_TABLE_H

#include <initializer_list>
#include <vector>

#include "operations/arguments.h"
#include "operations/results.h"

namespace operations {

struct Operation {
  const char* name;
  // The ordinary arguments as the source reads them: values without symmetry, so that a special value put in place
  // of one of them shows in every result it reaches.
  std::vector<double> ordinary;
  void (*run)(Arguments& a, Results& o);
  // Degenerate arguments read in the same way (a null box, a null direction, ...), each as long as the ordinary ones.
  std::vector<std::vector<double>> degenerate = {};
};

// The entries, family by family, so that a harness can run one family at a time.
std::vector<Operation> SettingsOperations();
std::vector<Operation> VectorOperations();
std::vector<Operation> TransfOperations();
std::vector<Operation> BoxOperations();
std::vector<Operation> VolumeOperations();
std::vector<Operation> ClipVolumeAndPrismOperations();
std::vector<Operation> SceneOperations();
std::vector<Operation> PlaneOperations();
std::vector<Operation> TextOperations();
std::vector<Operation> AssertionOperations();
std::vector<Operation> BatchMappingOperations();

// Every entry of every family.
std::vector<Operation> AllOperations();

// The entries of several groups, one after the other.
inline std::vector<Operation> Joined(std::initializer_list<std::vector<Operation> (*)()> groups) {
  std::vector<Operation> all;
  for (auto group : groups) {
    std::vector<Operation> more = group();
    all.insert(all.end(), more.begin(), more.end());
  }
  return all;
}

}  // namespace operations

#endif
