#include "changer/desktop/X11Desktops.h"

#include "changer/desktop/X11Desktop.h"

namespace glimmer {

std::unique_ptr<Desktop> makeX11Desktop(DesktopKind kind) {
    if (kind != DesktopKind::X11)
        return nullptr;
    // Becomes X11Desktop(readPlacementSetting()) once the root painter places pictures.
    return std::make_unique<X11Desktop>();
}

} // namespace glimmer
