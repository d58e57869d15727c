// The sweep's argument lists: the special values in every position of an entry's arguments.
#include "operations/argument_lists.h"

#include "support/special_values.h"

namespace operations {

void ForEachArgumentList(
    const Operation& op,
    const std::function<void(const std::vector<double>& values, const std::string& where)>& visit) {
  // The ordinary list is base 0, so the labels number the degenerate lists from 1 and leave the
  // ordinary one without a suffix.
  std::vector<std::vector<double>> bases = {op.ordinary};
  bases.insert(bases.end(), op.degenerate.begin(), op.degenerate.end());
  for (std::size_t b = 0; b < bases.size(); ++b) {
    const std::vector<double>& base = bases[b];
    const std::string from = b == 0 ? "" : " of degenerate arguments " + std::to_string(b);
    visit(base, "the arguments" + from);
    for (std::size_t i = 0; i < base.size(); ++i)
      for (double v : special::kValues) {
        // A fresh copy for each value keeps every other position as the base has it.
        std::vector<double> args = base;
        args[i] = v;
        visit(args, "argument " + std::to_string(i) + from);
      }
  }
  // The length comes from the ordinary list alone; an entry without arguments is visited with an
  // empty list.
  for (double v : special::kValues) visit(std::vector<double>(op.ordinary.size(), v), "every argument");
}

}  // namespace operations
