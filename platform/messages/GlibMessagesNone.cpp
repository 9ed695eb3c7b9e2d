#include "platform/messages/LibraryMessages.h"

namespace glimmer {

// No GLib in this build: nothing of it to route.
void routeGlibMessages() {}

} // namespace glimmer
