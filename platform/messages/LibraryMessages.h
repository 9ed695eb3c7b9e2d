#pragma once

namespace glimmer {

// Qt and GLib print their own warnings on standard error, where scripts read only our message
// blocks. Each program routes them first thing: from then on those libraries' messages are
// dropped, or, when GLIMMER_DEBUG is set to anything but "" or "0", written to standard error
// with the library's name in front, for a developer.

// Whether a value of GLIMMER_DEBUG asks for the libraries' messages.
bool libraryMessagesWanted(const char* glimmerDebug);

// GLib's log writer and default handler (nothing where the build has no GLib).
void routeGlibMessages();

} // namespace glimmer
