#pragma once

#include <string>

namespace glimmer {

// $XDG_STATE_HOME/glimmerfold, default ~/.local/state/glimmerfold: what the desktop update
// remembers from one run to the next. Not created here.
std::string desktopStateFolder();

// $XDG_RUNTIME_DIR/glimmerfold, created (private to the user) when missing; "" when the
// session has no usable runtime folder.
std::string desktopRuntimeFolder();

// The user's runtime folder even where the variable is missing (a service started outside
// the session): $XDG_RUNTIME_DIR, else /run/user/UID.
std::string userRuntimeFolder();

} // namespace glimmer
