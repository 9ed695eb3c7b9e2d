#include "changer/desktop/XfcePlace.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

namespace glimmer {

namespace {

int currentWorkspace(Display* display) {
    Atom property = XInternAtom(display, "_NET_CURRENT_DESKTOP", True);
    if (property == None)
        return 0;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    int workspace = 0;
    if (XGetWindowProperty(display, DefaultRootWindow(display), property, 0, 1, False, XA_CARDINAL,
                           &type, &format, &count, &after, &data) == Success &&
        data && type == XA_CARDINAL && format == 32 && count == 1)
        workspace = static_cast<int>(*reinterpret_cast<unsigned long*>(data));
    if (data)
        XFree(data);
    return workspace;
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

// Xlib's own handler ends the process; a server that refuses a request only leaves the
// defaults in place.
int ignoreXError(Display*, XErrorEvent*) {
    return 0;
}

} // namespace

XfcePlace findXfcePlace() {
    XfcePlace place;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return place;
    auto previous = XSetErrorHandler(ignoreXError);
    place.screen = 0; // one X screen per display in every session the desktop still runs
    if (std::string name = outputName(display); !name.empty())
        place.monitor = "monitor" + name;
    place.workspace = currentWorkspace(display);
    XSync(display, False);
    XSetErrorHandler(previous);
    XCloseDisplay(display);
    return place;
}

} // namespace glimmer
