// The changer's GIO module: the GSettings, Xfce and KDE backends, whose libraries (GIO and
// the session bus) take longer to load than a whole small run. The changer loads it only
// when one of those desktops is chosen.
#include "changer/DesktopModuleEntry.h"
#include "changer/desktop/GioDesktops.h"
#include "platform/messages/LibraryMessages.h"

extern "C" __attribute__((visibility("default"))) const glimmer::DesktopModuleCalls*
glimmer_gio_module() {
    // GLib's own warnings are routed like the changer's other libraries' before GLib says any.
    static const bool routed = [] {
        glimmer::routeGlibMessages();
        return true;
    }();
    (void)routed;
    return &glimmer::DesktopModuleEntry<glimmer::makeGioDesktop>::calls;
}
