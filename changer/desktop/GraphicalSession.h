#pragma once

#include <string>
#include <sys/types.h>

namespace glimmer {

// Whether a graphical session of the user runs, seen from outside its environment: a Wayland
// compositor's socket of the user's in the runtime folder, or one of logind's session records
// (one file per session in sessionRecords, KEY=VALUE lines) for the user, of type x11 or
// wayland, active or online. X sockets in /tmp/.X11-unix are no sign: any user's server,
// and every virtual one, leaves them there.
bool graphicalSessionRuns(const std::string& runtimeFolder, const std::string& sessionRecords,
                          uid_t user);

} // namespace glimmer
