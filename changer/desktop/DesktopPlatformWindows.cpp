#include "changer/desktop/DesktopChooser.h"
#include "changer/desktop/KeyFileDesktop.h"
#include "changer/desktop/WindowsDesktop.h"

namespace glimmer {

std::unique_ptr<Desktop> makeDesktop(DesktopKind kind) {
    // The other desktops are not in this build; a name chosen by hand gets the key file.
    if (kind == DesktopKind::Windows)
        return std::make_unique<WindowsDesktop>();
    return std::make_unique<KeyFileDesktop>();
}

std::unique_ptr<Desktop> chooseDesktop() {
    return makeDesktop(chooseDesktopKind(processSurroundings()));
}

bool platformDisplayOpens() {
    return false;
}

bool platformIsWindows() {
    return true;
}

bool platformHasBackgroundClient() {
    return false;
}

std::string platformSwaySocket() {
    return {};
}

bool platformGraphicalSessionRuns() {
    return false;
}

} // namespace glimmer
