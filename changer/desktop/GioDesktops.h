#pragma once

#include "changer/desktop/Desktop.h"
#include "changer/desktop/DesktopChooser.h"

#include <memory>

namespace glimmer {

// The backends that need GIO (and Xlib with RandR, for Xfce's monitors): GNOME, MATE,
// Cinnamon, Xfce and KDE Plasma. Null for any other kind.
std::unique_ptr<Desktop> makeGioDesktop(DesktopKind kind);

} // namespace glimmer
