// The caller's receiver of the kernel's messages: registered process-wide, called by the diagnostic sink.
#include "settings/message_sink.h"

#include "quenril/settings.h"

namespace {

// Unsynchronised, as the tolerances are: registered while no other thread computes.
GMessageReceiver g_receiver = nullptr;
void* g_context = nullptr;

}  // namespace

void SetMessageSink(GMessageReceiver receiver, void* context) {
  g_receiver = receiver;
  g_context = receiver != nullptr ? context : nullptr;
}

namespace quenril {

void PassToMessageReceiver(const char* message) {
  if (g_receiver != nullptr) g_receiver(message, g_context);
}

}  // namespace quenril
