#include "changer/desktop/XDesktopWindow.h"

#include "changer/desktop/XErrorTrap.h"
#include "changer/desktop/XProperty.h"

#include <X11/Xatom.h>

#include <fstream>

namespace glimmer {

namespace {

struct DesktopAtoms {
    Atom type, desktop, pid;
};

bool isDesktopWindow(Display* display, Window window, const DesktopAtoms& atoms) {
    return readProperty32(display, window, atoms.type, XA_ATOM).value_or(None) == atoms.desktop;
}

bool coversAMonitor(Display* display, Window window, Window root,
                    const std::vector<PixelRect>& monitors) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return false;
    int x = 0, y = 0;
    Window child;
    if (!XTranslateCoordinates(display, window, root, 0, 0, &x, &y, &child))
        return false;
    for (const PixelRect& m : monitors)
        if (x <= m.x && y <= m.y && x + attributes.width >= m.x + m.width &&
            y + attributes.height >= m.y + m.height)
            return true;
    return false;
}

std::string programOf(Display* display, Window window, const DesktopAtoms& atoms) {
    const auto pid = readProperty32(display, window, atoms.pid, XA_CARDINAL);
    std::string name;
    if (pid) {
        std::ifstream comm("/proc/" + std::to_string(*pid) + "/comm");
        std::getline(comm, name);
    }
    return name.empty() ? std::string("a desktop program") : name;
}

std::vector<Window> childrenOf(Display* display, Window window) {
    Window rootReturn, parent;
    Window* children = nullptr;
    unsigned count = 0;
    std::vector<Window> out;
    if (XQueryTree(display, window, &rootReturn, &parent, &children, &count) && children)
        out.assign(children, children + count);
    if (children)
        XFree(children);
    return out;
}

} // namespace

std::string desktopWindowProgram(Display* display, Window root,
                                 const std::vector<PixelRect>& monitors) {
    // Windows come and go while we look: an error for one that went is no answer.
    XErrorTrap trap(display);
    char* names[] = {const_cast<char*>("_NET_WM_WINDOW_TYPE"),
                     const_cast<char*>("_NET_WM_WINDOW_TYPE_DESKTOP"),
                     const_cast<char*>("_NET_WM_PID")};
    Atom ids[3] = {None, None, None};
    XInternAtoms(display, names, 3, False, ids);
    const DesktopAtoms atoms{ids[0], ids[1], ids[2]};
    for (Window top : childrenOf(display, root)) {
        std::vector<Window> candidates{top};
        for (Window child : childrenOf(display, top))
            candidates.push_back(child);
        for (Window window : candidates)
            if (isDesktopWindow(display, window, atoms) &&
                coversAMonitor(display, window, root, monitors))
                return programOf(display, window, atoms);
    }
    return {};
}

} // namespace glimmer
