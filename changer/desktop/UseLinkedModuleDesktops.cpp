// Compiled into every program that links the whole changer, so that its makeDesktop has the
// backends of the changer's modules without a call of its own.
#include "changer/desktop/GioDesktops.h"
#include "changer/desktop/X11Desktops.h"

namespace {

std::unique_ptr<glimmer::Desktop> linkedDesktop(glimmer::DesktopKind kind) {
    if (auto desktop = glimmer::makeGioDesktop(kind))
        return desktop;
    return glimmer::makeX11Desktop(kind);
}

const bool registered = [] {
    glimmer::useModuleDesktops(linkedDesktop);
    return true;
}();

} // namespace
