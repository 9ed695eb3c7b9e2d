#pragma once

#include "changer/desktop/Desktop.h"
#include "changer/desktop/DesktopChooser.h"

#include <memory>

namespace glimmer {

// The bare X root's backend (Xlib). Null for any other kind.
std::unique_ptr<Desktop> makeX11Desktop(DesktopKind kind);

} // namespace glimmer
