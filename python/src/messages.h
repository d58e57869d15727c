// The kernel's messages the Python way: a failure status raises quenril.KernelError with the messages of the call,
// and every other message reported during a call becomes a quenril.KernelWarning once the call has returned.
#ifndef QUENRIL_PYTHON_MESSAGES_H
#define QUENRIL_PYTHON_MESSAGES_H

#include <pybind11/pybind11.h>

#include <string>

namespace quenril_python {

namespace py = pybind11;

// Defines KernelError and KernelWarning in the module and registers the receiver that collects the kernel's
// messages, on each thread for itself (the batch calls report with the GIL released).
void BindMessages(py::module_& module);

// A call guard: the messages the kernel reported on this thread during the call are issued as KernelWarnings when
// it returns, unless the call raised (a failure takes them into its KernelError). A warning that the warnings filter
// turns into an error raises that error.
class ReportsMessages {
 public:
  ReportsMessages() = default;
  ~ReportsMessages() noexcept(false);
  ReportsMessages(const ReportsMessages&) = delete;
  ReportsMessages& operator=(const ReportsMessages&) = delete;
};

// Every binding that calls into the kernel carries this.
inline const py::call_guard<ReportsMessages> reported{};

// Raises KernelError when status is not 0: its text is the last message the kernel reported during the call, or
// failure when it reported none (the text readers, and the operations that fail by status alone); its attributes
// are status and messages (every message of the call, in order).
void CheckStatus(long status, const char* failure);

// A kernel function that fills an out-parameter and a status, as Python calls it: the other arguments in, the
// result out, a failure raised. The argument types are given, which picks the overload: Returning<G4x4,
// double>(&Scale4x4, "Scale4x4").
template <typename Result, typename... Args>
class Returning {
 public:
  Returning(void (*function)(Args..., Result&, long*), const char* name) : function_(function), name_(name) {}
  Result operator()(Args... args) const {
    Result result{};
    long status = 0;
    function_(args..., result, &status);
    CheckStatus(status, (std::string(name_) + " failed").c_str());
    return result;
  }

 private:
  void (*function_)(Args..., Result&, long*);
  const char* name_;
};

// A kernel function that fills its last argument and returns a status (the decompositions of a G4x4), as Python
// calls it: ByStatus<GTransf, const G4x4&>(&ConvertG4x4ToGTransf, "...") returns the result or raises failure.
template <typename Result, typename... Args>
class ByStatus {
 public:
  ByStatus(long (*function)(Args..., Result&), const char* failure) : function_(function), failure_(failure) {}
  Result operator()(Args... args) const {
    Result result{};
    CheckStatus(function_(args..., result), failure_);
    return result;
  }

 private:
  long (*function_)(Args..., Result&);
  const char* failure_;
};

}  // namespace quenril_python

#endif
