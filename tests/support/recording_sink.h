// The test suites' diagnostic sink: it records every message the kernel reports, without allocating, so that tests
// can assert the exact texts and how often each was reported.
#ifndef QUENRIL_TESTS_SUPPORT_RECORDING_SINK_H
#define QUENRIL_TESTS_SUPPORT_RECORDING_SINK_H

#include <cstddef>
#include <string>
#include <vector>

namespace sink {

// Forgets every message recorded so far.
void Clear();
// How many messages were reported since the last Clear.
std::size_t Count();
// The messages reported since the last Clear, in order (the first few hundred of them).
std::vector<std::string> Messages();

}  // namespace sink

#endif
