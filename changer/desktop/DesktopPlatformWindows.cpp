#include "changer/desktop/DesktopChooser.h"
#include "changer/desktop/KeyFileDesktop.h"
#include "changer/desktop/WindowsDesktop.h"

#include <cstdlib>

namespace glimmer {

std::unique_ptr<Desktop> makeDesktop(DesktopKind kind) {
    // The other desktops are not in this build; a name chosen by hand gets the key file.
    if (kind == DesktopKind::Windows)
        return std::make_unique<WindowsDesktop>();
    return std::make_unique<KeyFileDesktop>();
}

DesktopSurroundings processSurroundings() {
    DesktopSurroundings surroundings;
    surroundings.variable = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        if (!value)
            return std::nullopt;
        return std::string(value);
    };
    surroundings.displayOpens = [] { return false; };
    surroundings.windowsBuild = true;
    return surroundings;
}

} // namespace glimmer
