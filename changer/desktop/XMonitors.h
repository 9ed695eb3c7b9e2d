#pragma once

#include "changer/desktop/Placement.h"

#include <X11/Xlib.h>

#include <vector>

namespace glimmer {

// The monitors that show a part of an X screen's root, in root coordinates, each cut to the
// root and each listed once: RandR 1.5 monitors, else the Xinerama heads, else the whole
// screen. Never empty.
std::vector<PixelRect> readMonitors(Display* display, int screen);

} // namespace glimmer
