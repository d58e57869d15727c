// The kernel's internal preconditions, those a caller of an internal function inside the kernel must keep (a count
// of at least 1, an index below a size). Debug builds (the sanitizer build among them) and the fuzz targets check
// each one and stop the process with its text when it fails, so that a misuse inside the kernel fails a test instead
// of computing nonsense; release builds compile them to nothing. Exported functions never rely on them: what a
// caller hands in is checked and refused with a message.
#ifndef QUENRIL_SRC_SETTINGS_PRECONDITION_H
#define QUENRIL_SRC_SETTINGS_PRECONDITION_H

#if !defined(NDEBUG) || defined(QUENRIL_CHECK_PRECONDITIONS)
#  include <cstdio>
#  include <cstdlib>

namespace quenril {

[[noreturn]] inline void PreconditionFailed(const char* condition, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: internal precondition failed: %s\n", file, line, condition);
  std::abort();
}

}  // namespace quenril

#  define QUENRIL_EXPECTS(condition) \
    ((condition) ? static_cast<void>(0) : ::quenril::PreconditionFailed(#condition, __FILE__, __LINE__))
#else
// The condition is still compiled, so that it cannot rot, but never evaluated.
#  define QUENRIL_EXPECTS(condition) static_cast<void>(sizeof((condition) ? 1 : 0))
#endif

#endif
