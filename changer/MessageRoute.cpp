#include "changer/MessageRoute.h"

#include <X11/Xlib.h>
#include <cstdlib>
#include <cstring>

namespace glimmer {

bool displayCanBeOpened() {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    XCloseDisplay(display);
    return true;
}

MessageRoute chooseMessageRoute() {
    if (const char* value = std::getenv("GLIMMER_MESSAGES");
        value && std::strcmp(value, "stderr") == 0)
        return MessageRoute::Stderr;
    return displayCanBeOpened() ? MessageRoute::Screen : MessageRoute::Stderr;
}

} // namespace glimmer
