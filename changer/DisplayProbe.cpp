/*
 * Tests for an X display by opening the default one and closing it.
 */
#include "changer/DisplayProbe.h"

#include <X11/Xlib.h>

namespace glimmer {

bool displayCanBeOpened() {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    XCloseDisplay(display);
    return true;
}

} // namespace glimmer
