#include "changer/desktop/X11Desktop.h"

#include "changer/desktop/BitmapPath.h"
#include "changer/desktop/PcmanfmDesktop.h"
#include "changer/desktop/RootPainter.h"
#include "changer/desktop/RootPicture.h"
#include "changer/desktop/RuntimeLock.h"
#include "changer/desktop/UnreachableDesktop.h"
#include "changer/desktop/XConnection.h"
#include "changer/desktop/XDesktopWindow.h"
#include "changer/desktop/XErrorTrap.h"
#include "changer/desktop/XMonitors.h"
#include "changer/desktop/XProperty.h"

#include "platform/failure/Failure.h"

#include <X11/Xatom.h>

#include <vector>

namespace glimmer {

namespace {

struct Atoms {
    Atom rootPixmap, setterPixmap;
};

Pixmap pixmapProperty(Display* display, Window root, Atom property) {
    return readProperty32(display, root, property, XA_PIXMAP).value_or(None);
}

// The previous run's pixmap is freed by ending the retained client that owns it. Only a
// pixmap that a setter published under both names is ours to free (another program may own
// a pixmap named only in _XROOTPMAP_ID), and only while it is still a pixmap: a stale id may
// since have gone to another client, as a window too.
void freePrevious(Display* display, Window root, const Atoms& atoms, Pixmap current) {
    const Pixmap old = pixmapProperty(display, root, atoms.setterPixmap);
    if (old == None || old == current || old != pixmapProperty(display, root, atoms.rootPixmap))
        return;
    XErrorTrap trap(display);
    Window ignoredRoot;
    int x, y;
    unsigned width, height, border, depth;
    if (!XGetGeometry(display, old, &ignoredRoot, &x, &y, &width, &height, &border, &depth) ||
        trap.failed())
        return;
    // Any drawable answers the geometry; only a window has attributes.
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, old, &attributes))
        return;
    XKillClient(display, old);
}

} // namespace

void X11Desktop::store(const std::string& bitmapPath, bool tiled) {
    keyFile_.store(bitmapPath, tiled);
}

void X11Desktop::reload(const std::string& bitmapPath, bool tiled) {
    // No display: nothing to show it on, and nothing to tell the user.
    std::unique_ptr<XConnection> connection = XConnection::open();
    if (!connection)
        return;
    Display* display = connection->display();
    const RootPicture picture(absoluteBitmapPath(bitmapPath));
    char* names[] = {const_cast<char*>("_XROOTPMAP_ID"), const_cast<char*>("ESETROOT_PMAP_ID")};
    Atom ids[2] = {None, None};
    XInternAtoms(display, names, 2, False, ids); // one round trip for both
    const Atoms atoms{ids[0], ids[1]};

    // Painting is this run's own business and may take its time; only the hand-over below
    // must not interleave with another setter's.
    std::vector<Pixmap> backgrounds;
    {
        XErrorTrap trap(display);
        for (int screen = 0; screen < ScreenCount(display); ++screen) {
            const Pixmap background =
                XCreatePixmap(display, RootWindow(display, screen),
                              static_cast<unsigned>(DisplayWidth(display, screen)),
                              static_cast<unsigned>(DisplayHeight(display, screen)),
                              static_cast<unsigned>(DefaultDepth(display, screen)));
            paintRoot(display, screen, background, picture, tiled, placement_,
                      readMonitors(display, screen));
            backgrounds.push_back(background);
        }
        const bool refused = trap.failed();
        connection->throwIfLost();
        if (refused)
            throw Failure::of(Failure::OutOfMemory);
    }

    // Read the old ids, end their client, publish ours: two runs that interleave here would
    // each end the same old client and leave one of the new ones retained for good, or end a
    // run that is still at work. Our runs queue on the lock, held until this connection is
    // closed (a run may end the client of one that has just handed over); the grab keeps
    // other programs' requests out meanwhile.
    const RuntimeLock lock("x11-root");
    XGrabServer(display);
    for (int screen = 0; screen < ScreenCount(display); ++screen) {
        const Window root = RootWindow(display, screen);
        const Pixmap background = backgrounds[static_cast<std::size_t>(screen)];
        XSetWindowBackgroundPixmap(display, root, background);
        XClearWindow(display, root);
        freePrevious(display, root, atoms, background);
        // Compositors and see-through terminals redraw when these change, so they are always
        // written, even with an id they held before.
        const unsigned long id = background;
        for (Atom property : {atoms.rootPixmap, atoms.setterPixmap})
            XChangeProperty(display, root, property, XA_PIXMAP, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&id), 1);
    }
    // The backgrounds outlive this connection; the next run frees them.
    XSetCloseDownMode(display, RetainPermanent);
    // Settled while no one else is served: a setter that does not take our lock may end this
    // client as soon as the grab ends, and by then the hand-over is complete.
    XSync(display, False);
    connection->throwIfLost();
    XUngrabServer(display);

    // What the root shows is seen only where no desktop window covers it. (The ids were
    // written under the grab: they hold.)
    std::string coveredBy;
    for (int screen = 0; screen < ScreenCount(display) && coveredBy.empty(); ++screen)
        coveredBy = desktopWindowProgram(display, RootWindow(display, screen),
                                         readMonitors(display, screen));
    connection->throwIfLost();
    connection.reset(); // before the lock lets go
    if (!coveredBy.empty())
        showThroughDesktopProgram(coveredBy, bitmapPath, tiled);
}

void X11Desktop::showThroughDesktopProgram(const std::string& program,
                                           const std::string& bitmapPath, bool tiled) {
    // The file managers' desktops take the picture through their own command line.
    for (const PcmanfmDesktop::Flavour* flavour : {&PcmanfmDesktop::lxde, &PcmanfmDesktop::lxqt})
        if (program == flavour->program)
            if (const auto profile = PcmanfmDesktop::runningProfile(*flavour)) {
                PcmanfmDesktop desktop(*flavour, *profile);
                desktop.store(bitmapPath, tiled);
                desktop.reload(bitmapPath, tiled);
                return;
            }
    throw Failure(Failure::InvalidCall, UnreachableDesktop::rootCovered(program));
}

} // namespace glimmer
