// The recording sink: Gassert_debug for the test executables, keeping every message in order and handing it on to
// the receiver a test registered, as the library's own sink does.
#include "support/recording_sink.h"

#include <cstring>

#include "quenril/settings.h"
#include "settings/message_sink.h"

namespace {

constexpr std::size_t kCapacity = 256;
constexpr std::size_t kLongestMessage = 160;

char g_messages[kCapacity][kLongestMessage];
std::size_t g_count = 0;

}  // namespace

// Replaces the library's sink in every test executable.
void Gassert_debug(const char* const message) {
  if (g_count < kCapacity) {
    std::strncpy(g_messages[g_count], message, kLongestMessage - 1);
    g_messages[g_count][kLongestMessage - 1] = '\0';
  }
  ++g_count;
  quenril::PassToMessageReceiver(message);
}

namespace sink {

void Clear() { g_count = 0; }
std::size_t Count() { return g_count; }

std::vector<std::string> Messages() {
  std::vector<std::string> messages;
  for (std::size_t i = 0; i < g_count && i < kCapacity; ++i) messages.emplace_back(g_messages[i]);
  return messages;
}

}  // namespace sink
