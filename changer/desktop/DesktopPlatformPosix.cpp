#include "changer/desktop/DesktopChooser.h"
#include "changer/desktop/GSettingsDesktop.h"
#include "changer/desktop/KeyFileDesktop.h"
#include "changer/desktop/X11Desktop.h"

#include <cstdlib>

namespace glimmer {

std::unique_ptr<Desktop> makeDesktop(DesktopKind kind) {
    switch (kind) {
    case DesktopKind::Gnome:
        return std::make_unique<GSettingsDesktop>(GSettingsDesktop::gnome());
    case DesktopKind::Mate:
        return std::make_unique<GSettingsDesktop>(GSettingsDesktop::mate());
    case DesktopKind::Cinnamon:
        return std::make_unique<GSettingsDesktop>(GSettingsDesktop::cinnamon());
    case DesktopKind::X11:
        return std::make_unique<X11Desktop>();
    case DesktopKind::Windows: // not in this build: the settings still go to the key file
    case DesktopKind::None:
        break;
    }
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
    surroundings.displayOpens = x11DisplayOpens;
    surroundings.windowsBuild = false;
    return surroundings;
}

} // namespace glimmer
