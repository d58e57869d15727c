// The argument lists of the sweep and the allocation suite, and the source that reads one.
// An entry runs on its ordinary arguments and each of its degenerate lists, each as it is and with each special value
// in each position in turn, then with every argument the same special value.
#ifndef QUENRIL_TESTS_OPERATIONS_ARGUMENT_LISTS_H
#define QUENRIL_TESTS_OPERATIONS_ARGUMENT_LISTS_H

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "operations/arguments.h"
#include "operations/table.h"

namespace operations {

// Reads a list of numbers in order, and takes every other argument in its ordinary form. Past the end of the list it
// reads 0, and Read() tells.
class FlatArguments : public Arguments {
 public:
  explicit FlatArguments(const std::vector<double>& values) : values_(values) {}

  unsigned Pick(unsigned) override { return 0; }
  unsigned long Count(unsigned long ordinary, unsigned long) override { return ordinary; }
  int Int(int ordinary) override { return ordinary; }

  // How many numbers were read.
  std::size_t Read() const { return next_; }

 protected:
  double Number() override {
    const std::size_t at = next_++;
    return at < values_.size() ? values_[at] : 0.0;
  }

 private:
  const std::vector<double>& values_;
  std::size_t next_ = 0;
};

// Calls visit with each argument list of the entry, and where in the sweep it stands ("argument 3 of degenerate
// arguments 1", say).
void ForEachArgumentList(const Operation& op,
                         const std::function<void(const std::vector<double>& values, const std::string& where)>& visit);

}  // namespace operations

#endif
