#pragma once

#include "changer/DisplayProbe.h"

namespace glimmer {

enum class MessageRoute { Screen, Stderr };

// Decided once at start: standard error when GLIMMER_MESSAGES is "stderr" (the display is
// then not even probed) or when no display can be opened; the screen otherwise.
MessageRoute chooseMessageRoute();

} // namespace glimmer
