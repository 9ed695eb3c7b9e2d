#pragma once

namespace glimmer {

// Qt and GLib print their own warnings on standard error, where scripts read only our
// message blocks. Each program calls this first thing: from then on those libraries' messages
// are dropped, or, when GLIMMER_DEBUG is set to anything but "" or "0", written to standard
// error with the library's name in front, for a developer.
void routeLibraryMessages();

// Whether a value of GLIMMER_DEBUG asks for the libraries' messages.
bool libraryMessagesWanted(const char* glimmerDebug);

// The library's part: GLib's log writer and default handler (none where there is no GLib).
void routeGlibMessages(bool toStderr);

} // namespace glimmer
