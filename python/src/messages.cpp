// The receiver of the kernel's messages and their translation into KernelError and KernelWarning.
#include "messages.h"

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "Quenril.h"

namespace quenril_python {

namespace {

// The messages reported on this thread since they were last issued.
thread_local std::vector<std::string> t_pending;

// Registered with the kernel; it may run without the GIL, and must not throw through the kernel.
void Collect(const char* message, void* /*context*/) {
  try {
    t_pending.emplace_back(message);
  } catch (...) {  // out of memory: the message is lost, the kernel goes on
  }
}

std::vector<std::string> TakePending() { return std::exchange(t_pending, {}); }

// The exception and warning classes, made once when the module is imported and kept for the process's life.
PyObject* g_kernelError = nullptr;
PyObject* g_kernelWarning = nullptr;

}  // namespace

void BindMessages(py::module_& module) {
  g_kernelError = PyErr_NewExceptionWithDoc(
      "quenril.KernelError",
      "An operation of the kernel failed (its status was not 0). str() is the kernel's message; the attributes are "
      "status (the kernel's status value) and messages (every message reported during the call, in order).",
      PyExc_Exception, nullptr);
  g_kernelWarning = PyErr_NewExceptionWithDoc(
      "quenril.KernelWarning",
      "The kernel reported a message without failing: it went on with its documented fallback.", PyExc_RuntimeWarning,
      nullptr);
  if (g_kernelError == nullptr || g_kernelWarning == nullptr) throw py::error_already_set();
  module.add_object("KernelError", py::handle(g_kernelError));
  module.add_object("KernelWarning", py::handle(g_kernelWarning));
  SetMessageSink(Collect, nullptr);
}

ReportsMessages::~ReportsMessages() noexcept(false) {
  if (std::uncaught_exceptions() > 0) return;
  for (const std::string& message : TakePending())
    if (PyErr_WarnEx(g_kernelWarning, message.c_str(), 1) != 0) throw py::error_already_set();
}

void CheckStatus(long status, const char* failure) {
  if (status == 0) return;
  const std::vector<std::string> messages = TakePending();
  py::tuple texts(messages.size());
  for (std::size_t i = 0; i < messages.size(); ++i) texts[i] = py::str(messages[i]);
  py::object error = py::handle(g_kernelError)(messages.empty() ? std::string(failure) : messages.back());
  error.attr("status") = status;
  error.attr("messages") = texts;
  PyErr_SetObject(g_kernelError, error.ptr());
  throw py::error_already_set();
}

}  // namespace quenril_python
