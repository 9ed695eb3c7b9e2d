/*
 * Tries the GIO backends first and asks the X11 maker only when they return null.
 */
#include "changer/desktop/LinkedDesktops.h"

#include "changer/desktop/GioDesktops.h"
#include "changer/desktop/X11Desktops.h"

namespace glimmer {

std::unique_ptr<Desktop> linkedModuleDesktop(DesktopKind kind) {
    if (auto desktop = makeGioDesktop(kind))
        return desktop;
    return makeX11Desktop(kind);
}

} // namespace glimmer
