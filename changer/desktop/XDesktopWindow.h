#pragma once

#include "changer/desktop/Placement.h"

#include <X11/Xlib.h>

#include <string>
#include <vector>

namespace glimmer {

// The program of a mapped window of type _NET_WM_WINDOW_TYPE_DESKTOP that covers one of the
// monitors whole (a file manager's or a shell's desktop, drawn over the root): its name as
// the kernel knows it (from _NET_WM_PID), "a desktop program" when it names no process of
// ours to see; "" when no such window covers a monitor. Top-level windows and their children
// (a window manager may frame them) are looked at.
std::string desktopWindowProgram(Display* display, Window root,
                                 const std::vector<PixelRect>& monitors);

} // namespace glimmer
