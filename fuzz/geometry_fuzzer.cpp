// The geometry fuzz target: the table of operations on arbitrary input.
// The input is a tolerance setting followed by a sequence of entries of the table of operations, each an entry byte,
// a byte that picks the entry's ordinary or one of its degenerate argument lists, and the arguments it decodes: each
// number the list's own or, more often, one of the input's (NaN, infinities, subnormals, zeros, 1e30 and 1e308 come
// often, on purpose), each value in one of its forms, and the counts and sizes of arrays, which hold exactly what
// they are said to. Every entry checks what holds for any input; AddressSanitizer and UndefinedBehaviorSanitizer
// watch every access and every conversion. Where the input runs out, what is left reads as zeros: the ordinary
// arguments.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Quenril.h"
#include "fuzz_input.h"
#include "operations/storage.h"
#include "operations/table.h"
#include "operations/tolerances.h"
#include "require.h"

namespace {

using operations::Operation;

constexpr int kMostOperations = 64;

// The arguments that the input's bytes decode, every form and count byte 0 giving the ordinary one.
class FuzzArguments : public operations::Arguments {
 public:
  FuzzArguments(FuzzInput& in, const std::vector<double>& ordinary, operations::HeapBlocks& blocks,
                operations::StreamPool& streams)
      : in_(in), ordinary_(ordinary), blocks_(blocks), streams_(streams) {}

  unsigned Pick(unsigned forms) override { return in_.Byte() % forms; }

  // Mostly small (a polygon), at times above the local scratch of the box test (7 planes) and of the ranges (100
  // positions), at times any.
  unsigned long Count(unsigned long ordinary, unsigned long most) override {
    const uint8_t choice = in_.Byte();
    unsigned long n;
    switch (choice % 8) {
      case 0:
        return ordinary;
      case 4:
        n = in_.Uint16() % 300;
        break;
      case 5:
        n = in_.Uint32();
        break;
      default:
        n = choice >> 3;
        break;
    }
    return n <= most ? n : n % (most + 1);
  }

  int Int(int ordinary) override {
    const uint8_t choice = in_.Byte();
    if (choice % 4 == 0) return ordinary;
    if (choice % 4 == 1) return static_cast<int8_t>(in_.Byte());
    return in_.Int();
  }

  std::FILE* Stream() override {
    std::FILE* stream = streams_.Take();
    fuzz::Require(stream != nullptr, "no temporary stream could be made");
    return stream;
  }

 protected:
  // The ordinary number at this place one time in four, else one the input decodes.
  double Number() override {
    const double ordinary = ordinary_.empty() ? 0.0 : ordinary_[read_++ % ordinary_.size()];
    return in_.Byte() % 4 == 0 ? ordinary : in_.Double();
  }
  void* Block(std::size_t bytes) override { return blocks_.Take(bytes); }

 private:
  FuzzInput& in_;
  const std::vector<double>& ordinary_;
  operations::HeapBlocks& blocks_;
  operations::StreamPool& streams_;
  std::size_t read_ = 0;
};

// Stops the run at the first check that does not hold, naming the entry.
class FuzzResults : public operations::Results {
 public:
  explicit FuzzResults(const char* operation) : operation_(operation) {}
  void Expect(bool holds, const char* what) override { fuzz::Require(holds, what, operation_); }

 protected:
  void Doubles(const double*, std::size_t) override {}

 private:
  const char* operation_;
};

// Every input sets the tolerances it runs under: the defaults, all 0, as coarse as the order allows, or its own. It
// starts from the defaults, so that what the setters accept does not depend on the input before.
void ChooseTolerances(FuzzInput& in) {
  operations::MoveTolerances(1e-10, 1e-06, 0.001);
  switch (in.Byte() % 8) {
    case 0:
      return operations::MoveTolerances(0, 0, 0);
    case 1:
      return operations::MoveTolerances(1, 1e300, 1e300);
    case 2: {
      const double relative = in.Double(), distance = in.Double(), fit = in.Double();
      return operations::MoveTolerances(relative, distance, fit);
    }
    default:
      return;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<Operation> table = operations::AllOperations();
  static operations::StreamPool streams;
  FuzzInput in(data, size);
  ChooseTolerances(in);
  for (int step = 0; step < kMostOperations && in.Remaining() > 0; ++step) {
    const Operation& op = table[in.Byte() % table.size()];
    const std::size_t list = in.Byte() % (op.degenerate.size() + 1);
    operations::HeapBlocks blocks;
    streams.Reset();
    FuzzArguments arguments(in, list == 0 ? op.ordinary : op.degenerate[list - 1], blocks, streams);
    FuzzResults results(op.name);
    op.run(arguments, results);
  }
  return 0;
}
