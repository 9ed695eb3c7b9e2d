/*
 * Works out which rectangles of a screen's root the monitors cover. RandR is asked first and
 * Xinerama second, and each raw list goes through the same clean-up before it counts. A list left
 * empty by that clean-up is treated like no answer, so the next source is tried and the whole
 * screen is the last resort.
 */
#include "changer/desktop/XMonitors.h"

#include <X11/extensions/Xinerama.h>
#include <X11/extensions/Xrandr.h>

#include <algorithm>

namespace glimmer {

namespace {

// Asked of the core protocol first: the extension libraries keep a record per display that
// they free only for a server that has the extension.
bool serverHas(Display* display, const char* extension) {
    int opcode = 0, event = 0, error = 0;
    return XQueryExtension(display, extension, &opcode, &event, &error);
}

std::vector<PixelRect> randrMonitors(Display* display, int screen) {
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (!serverHas(display, "RANDR") || !XRRQueryExtension(display, &eventBase, &errorBase) ||
        !XRRQueryVersion(display, &major, &minor) || major < 1 || (major == 1 && minor < 5))
        return {};
    int count = 0;
    // True asks for active monitors only. The monitors request came with RandR 1.5, hence the
    // version test above: 1.4 gives up here, 1.5 and 2.0 go on.
    XRRMonitorInfo* monitors = XRRGetMonitors(display, RootWindow(display, screen), True, &count);
    std::vector<PixelRect> found;
    for (int i = 0; i < count; ++i)
        found.push_back({monitors[i].x, monitors[i].y, monitors[i].width, monitors[i].height});
    if (monitors)
        XRRFreeMonitors(monitors);
    return found;
}

// Xinerama joins the server's screens into one: its heads are that one screen's parts.
std::vector<PixelRect> xineramaHeads(Display* display, int screen) {
    int eventBase = 0, errorBase = 0;
    if (ScreenCount(display) != 1 || screen != 0 || !serverHas(display, "XINERAMA") ||
        !XineramaQueryExtension(display, &eventBase, &errorBase) || !XineramaIsActive(display))
        return {};
    int count = 0;
    XineramaScreenInfo* heads = XineramaQueryScreens(display, &count);
    std::vector<PixelRect> found;
    for (int i = 0; i < count; ++i)
        found.push_back({heads[i].x_org, heads[i].y_org, heads[i].width, heads[i].height});
    if (heads)
        XFree(heads);
    return found;
}

// Cut to the root, empty ones and repeats (mirrored outputs) dropped.
std::vector<PixelRect> onRoot(const std::vector<PixelRect>& monitors, int width, int height) {
    std::vector<PixelRect> kept;
    for (const PixelRect& m : monitors) {
        const int left = std::max(m.x, 0), top = std::max(m.y, 0);
        // On a root 1920 wide, a monitor at x -100 and 800 wide runs from 0 to 700 and keeps 700
        // columns. One at x 2000 gets left 2000 and right 1920, a width of -80, and is dropped
        // below.
        const int right = std::min(m.x + m.width, width), bottom = std::min(m.y + m.height, height);
        const PixelRect cut{left, top, right - left, bottom - top};
        if (cut.width > 0 && cut.height > 0 &&
            std::find(kept.begin(), kept.end(), cut) == kept.end())
            kept.push_back(cut);
    }
    return kept;
}

} // namespace

std::vector<PixelRect> readMonitors(Display* display, int screen) {
    const int width = DisplayWidth(display, screen), height = DisplayHeight(display, screen);
    std::vector<PixelRect> monitors = onRoot(randrMonitors(display, screen), width, height);
    if (monitors.empty())
        monitors = onRoot(xineramaHeads(display, screen), width, height);
    if (monitors.empty())
        monitors.push_back({0, 0, width, height});
    return monitors;
}

} // namespace glimmer
