#pragma once

#include "changer/desktop/DesktopChooser.h"

namespace glimmer {

// The backends of the changer's desktop modules linked into the program itself, for the
// tests and tools that link the whole changer: their main passes it to useModuleDesktops.
std::unique_ptr<Desktop> linkedModuleDesktop(DesktopKind kind);

} // namespace glimmer
