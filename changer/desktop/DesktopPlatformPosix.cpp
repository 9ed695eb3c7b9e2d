#include "changer/DisplayProbe.h"
#include "changer/desktop/DesktopChooser.h"
#include "changer/desktop/GSettingsDesktop.h"
#include "changer/desktop/KdeDesktop.h"
#include "changer/desktop/KeyFileDesktop.h"
#include "changer/desktop/SwayDesktop.h"
#include "changer/desktop/X11Desktop.h"
#include "changer/desktop/XfceDesktop.h"

namespace glimmer {

std::unique_ptr<Desktop> makeDesktop(DesktopKind kind) {
    switch (kind) {
    case DesktopKind::Gnome:
        return std::make_unique<GSettingsDesktop>(GSettingsDesktop::gnome());
    case DesktopKind::Mate:
        return std::make_unique<GSettingsDesktop>(GSettingsDesktop::mate());
    case DesktopKind::Cinnamon:
        return std::make_unique<GSettingsDesktop>(GSettingsDesktop::cinnamon());
    case DesktopKind::Xfce:
        return std::make_unique<XfceDesktop>();
    case DesktopKind::Kde:
        return std::make_unique<KdeDesktop>();
    case DesktopKind::Sway:
        return std::make_unique<SwayDesktop>();
    case DesktopKind::X11:
        return std::make_unique<X11Desktop>();
    case DesktopKind::Windows: // not in this build: the settings still go to the key file
    case DesktopKind::None:
        break;
    }
    return std::make_unique<KeyFileDesktop>();
}

bool platformDisplayOpens() {
    return displayCanBeOpened();
}

bool platformIsWindows() {
    return false;
}

} // namespace glimmer
