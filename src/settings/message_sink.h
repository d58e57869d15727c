// The receiver that a caller registered with SetMessageSink: the diagnostic sink hands each message to it.
#ifndef QUENRIL_SETTINGS_MESSAGE_SINK_H
#define QUENRIL_SETTINGS_MESSAGE_SINK_H

namespace quenril {

// Hands message to the registered receiver, if there is one.
void PassToMessageReceiver(const char* message);

}  // namespace quenril

#endif
