#pragma once

namespace glimmer {

// Qt's message handler, routed as LibraryMessages.h says: dropped unless GLIMMER_DEBUG asks.
void routeQtMessages();

} // namespace glimmer
