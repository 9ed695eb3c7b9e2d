#include "changer/desktop/XfcePlace.h"

#include "changer/desktop/XErrorTrap.h"
#include "changer/desktop/XProperty.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

namespace glimmer {

namespace {

int currentWorkspace(Display* display) {
    const auto workspace =
        readProperty32(display, DefaultRootWindow(display),
                       XInternAtom(display, "_NET_CURRENT_DESKTOP", True), XA_CARDINAL);
    return static_cast<int>(workspace.value_or(0));
}

// The desktop names a monitor after its output, as the output list reports it.
std::string outputName(Display* display) {
    int eventBase = 0, errorBase = 0;
    if (!XRRQueryExtension(display, &eventBase, &errorBase))
        return {};
    Window root = DefaultRootWindow(display);
    XRRScreenResources* resources = XRRGetScreenResourcesCurrent(display, root);
    if (!resources)
        return {};
    RROutput primary = XRRGetOutputPrimary(display, root);
    std::string first, chosen;
    for (int i = 0; i < resources->noutput && chosen.empty(); ++i) {
        XRROutputInfo* info = XRRGetOutputInfo(display, resources, resources->outputs[i]);
        if (!info)
            continue;
        if (info->crtc != None) {
            std::string name(info->name, info->nameLen);
            if (resources->outputs[i] == primary)
                chosen = name;
            else if (first.empty())
                first = name;
        }
        XRRFreeOutputInfo(info);
    }
    XRRFreeScreenResources(resources);
    return chosen.empty() ? first : chosen;
}

} // namespace

XfcePlace findXfcePlace() {
    XfcePlace place;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return place;
    {
        // A server that refuses a request only leaves the defaults in place.
        XErrorTrap trap(display);
        place.screen = 0; // one X screen per display in every session the desktop still runs
        if (std::string name = outputName(display); !name.empty())
            place.monitor = "monitor" + name;
        place.workspace = currentWorkspace(display);
    }
    XCloseDisplay(display);
    return place;
}

} // namespace glimmer
