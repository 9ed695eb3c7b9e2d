/*
 * Builds the bare X root backend, reading the placement setting when it is made; other kinds get
 * null.
 */
#include "changer/desktop/X11Desktops.h"

#include "changer/desktop/PlacementSetting.h"
#include "changer/desktop/X11Desktop.h"

namespace glimmer {

std::unique_ptr<Desktop> makeX11Desktop(DesktopKind kind) {
    if (kind != DesktopKind::X11)
        return nullptr;
    return std::make_unique<X11Desktop>(readPlacementSetting());
}

} // namespace glimmer
