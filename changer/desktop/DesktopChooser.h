#pragma once

#include "changer/desktop/Desktop.h"

#include <memory>

namespace glimmer {

// The one place where the desktop backend is chosen: GLIMMERFOLD_DESKTOP, the build's
// platform, XDG_CURRENT_DESKTOP, a display that can be opened, else none.
std::unique_ptr<Desktop> chooseDesktop();

} // namespace glimmer
