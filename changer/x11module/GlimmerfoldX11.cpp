// The changer's X11 module: the bare X root's backend, so that a run for any other desktop
// (or none) loads no Xlib.
#include "changer/DesktopModuleEntry.h"
#include "changer/desktop/X11Desktops.h"

extern "C" __attribute__((visibility("default"))) const glimmer::DesktopModuleCalls*
glimmer_x11_module() {
    return &glimmer::DesktopModuleEntry<glimmer::makeX11Desktop>::calls;
}
