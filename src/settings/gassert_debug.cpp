// The diagnostic sink. It stands alone in this file so that the test suites can link a recording sink in its place.
#include "quenril/settings.h"
#include "settings/message_sink.h"

void Gassert_debug(const char* const message) { quenril::PassToMessageReceiver(message); }
