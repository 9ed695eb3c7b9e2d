#include "changer/DisplayProbe.h"

#include <X11/Xlib.h>

#include <cstdlib>
#include <dlfcn.h>

namespace glimmer {

bool displayCanBeOpened() {
    // Xlib takes longer to load than a small run: without a display named it is not needed,
    // and with one it is opened only now. Where it cannot be loaded no display opens either.
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name)
        return false;
    void* xlib = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    if (!xlib)
        return false;
    const auto open = reinterpret_cast<decltype(&XOpenDisplay)>(::dlsym(xlib, "XOpenDisplay"));
    const auto close = reinterpret_cast<decltype(&XCloseDisplay)>(::dlsym(xlib, "XCloseDisplay"));
    if (!open || !close)
        return false;
    Display* display = open(nullptr);
    if (!display)
        return false;
    close(display);
    return true;
}

} // namespace glimmer
