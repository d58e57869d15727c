// The sweep's argument source and result sink, and the run of each entry on every argument list.
#include "sweep/sweep.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstddef>
#include <sstream>
#include <string>

#include "operations/argument_lists.h"
#include "operations/checks.h"
#include "operations/storage.h"
#include "support/recording_sink.h"

namespace sweep {

namespace {

using operations::Operation;

// A list of numbers, with heap blocks of exactly the size asked for and the streams of a pool.
class SweepArguments : public operations::FlatArguments {
 public:
  SweepArguments(const std::vector<double>& values, operations::StreamPool& streams)
      : FlatArguments(values), streams_(streams) {}

  std::FILE* Stream() override {
    std::FILE* stream = streams_.Take();
    streamFailed_ = streamFailed_ || stream == nullptr;
    return stream;
  }
  bool StreamFailed() const { return streamFailed_; }

 protected:
  void* Block(std::size_t bytes) override { return blocks_.Take(bytes); }

 private:
  operations::HeapBlocks blocks_;
  operations::StreamPool& streams_;
  bool streamFailed_ = false;
};

// Every double of the results, the failures of the checks, and the unit vectors, judged after the calls.
class SweepResults : public operations::Results {
 public:
  void Expect(bool holds, const char* what) override {
    if (!holds) failures_.push_back(what);
  }
  void Unit(const GUnitVector& u) override {
    Add(u);
    units_.push_back(u);
  }
  void Unit(const GUnitVector2d& u) override {
    Add(u);
    units2d_.push_back(u);
  }
  void CallsDone() override {
    if (!callsDone_) overflowed_ = std::fetestexcept(FE_OVERFLOW) != 0;
    callsDone_ = true;
  }

  // Whether the calls under test overflowed.
  bool Overflowed() {
    CallsDone();
    return overflowed_;
  }
  bool HasNaN() const {
    for (double d : doubles_)
      if (std::isnan(d)) return true;
    return false;
  }

  // The unit vectors, with arithmetic of their own: each of unit length or null, and a null one made from finite
  // arguments reported.
  void Finish(bool finiteArguments) {
    for (const GUnitVector& u : units_) {
      Expect(operations::IsUnitOrNull(u), "a unit vector is neither of unit length nor the null unit vector");
      if (finiteArguments && operations::AllFinite(u) && u.m_x == 0 && u.m_y == 0 && u.m_z == 0)
        Expect(Reported("GUnitVector: tried to create a NULL unit vector"), "a null unit vector was not reported");
    }
    for (const GUnitVector2d& u : units2d_) {
      Expect(operations::IsUnitOrNull(u), "a 2D unit vector is neither of unit length nor the null unit vector");
      if (finiteArguments && operations::AllFinite(u) && u.m_x == 0 && u.m_y == 0)
        Expect(Reported("GUnitVector2d: tried to create a NULL unit vector"), "a null 2D unit vector was not reported");
    }
  }

  const std::vector<std::string>& Failures() const { return failures_; }

 protected:
  void Doubles(const double* values, std::size_t n) override { doubles_.insert(doubles_.end(), values, values + n); }

 private:
  static bool Reported(const char* message) {
    for (const std::string& m : sink::Messages())
      if (m == message) return true;
    return false;
  }

  bool callsDone_ = false;
  bool overflowed_ = false;
  std::vector<double> doubles_;
  std::vector<GUnitVector> units_;
  std::vector<GUnitVector2d> units2d_;
  std::vector<std::string> failures_;
};

std::string Describe(const std::vector<double>& args) {
  std::ostringstream text;
  text.precision(17);
  text << "(";
  for (std::size_t i = 0; i < args.size(); ++i) text << (i ? ", " : "") << args[i];
  text << ")";
  return text.str();
}

// Runs one call and adds its failures, each with the arguments that caused it.
void Call(const Operation& op, const std::vector<double>& args, const std::string& where,
          operations::StreamPool& streams, std::vector<std::string>& failures) {
  sink::Clear();
  streams.Reset();
  SweepArguments in(args, streams);
  SweepResults out;
  std::feclearexcept(FE_ALL_EXCEPT);
  op.run(in, out);
  const bool overflowed = out.Overflowed();
  out.Finish(in.AllFinite());
  const std::string context = std::string(op.name) + ", " + where + " " + Describe(args) + ": ";
  if (in.Read() != args.size())
    failures.push_back(context + "the entry read " + std::to_string(in.Read()) + " of its arguments");
  if (in.StreamFailed()) failures.push_back(context + "no temporary stream could be made");
  if (in.AllFinite() && out.HasNaN() && !overflowed && operations::FlagsObservable())
    failures.push_back(context + "finite arguments gave a NaN without an overflow");
  for (const std::string& f : out.Failures()) failures.push_back(context + f);
}

}  // namespace

void Sweep(const std::vector<Operation>& operations) {
  operations::StreamPool streams;
  for (const Operation& op : operations) {
    std::vector<std::string> failures;
    for (const std::vector<double>& d : op.degenerate)
      if (d.size() != op.ordinary.size())
        failures.push_back(std::string(op.name) + ": degenerate arguments of another length");
    operations::ForEachArgumentList(op, [&](const std::vector<double>& args, const std::string& where) {
      Call(op, args, where, streams, failures);
    });
    if (failures.empty()) continue;
    std::ostringstream report;
    const std::size_t shown = failures.size() < 12 ? failures.size() : 12;
    for (std::size_t i = 0; i < shown; ++i) report << "  " << failures[i] << "\n";
    ADD_FAILURE() << failures.size() << " failures:\n" << report.str();
  }
}

}  // namespace sweep
