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

// The IPC socket of a sway of the user's that runs, found in the runtime folder where the
// run was not given SWAYSOCK (a service started outside the session): sway names it
// sway-ipc.UID.PID.sock. It must be a socket owned by the user, with the UID in its name, and
// its PID a live sway. The newest such socket; "" when none.
std::string swaySocketIn(const std::string& runtimeFolder, uid_t user);

} // namespace glimmer
