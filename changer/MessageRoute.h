#pragma once

#include <string>

namespace glimmer {

enum class MessageRoute { Screen, Stderr };

// True when an X display can be opened now. A DISPLAY that is set but unreachable, as in
// many login hooks, is no display.
bool displayCanBeOpened();

// Decided once at start: standard error when GLIMMER_MESSAGES is "stderr" (the display is
// then not even probed) or when no display can be opened; the screen otherwise.
MessageRoute chooseMessageRoute();

} // namespace glimmer
