#include "listmaker/display/TaskbarHint.h"

#include <QGuiApplication>
#include <QWidget>

// Xlib's macros (None, Bool, Status) clash with Qt's names: include it last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace glimmer {

void hideFromTaskbar(QWidget& window) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->display())
        return; // Wayland, offscreen: no such state to ask for.
    Display* display = x11->display();
    const auto id = static_cast<::Window>(window.winId());
    const Atom state = XInternAtom(display, "_NET_WM_STATE", False);
    Atom skip = XInternAtom(display, "_NET_WM_STATE_SKIP_TASKBAR", False);
    // Set on the unmapped window, so the manager reads it when it maps the window; Qt merges
    // its own states (full screen) into what the property already holds.
    XChangeProperty(display, id, state, XA_ATOM, 32, PropModeAppend,
                    reinterpret_cast<unsigned char*>(&skip), 1);
    XFlush(display);
}

} // namespace glimmer
