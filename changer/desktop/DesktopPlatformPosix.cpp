#include "changer/DisplayProbe.h"
#include "changer/desktop/DesktopChooser.h"
#include "changer/desktop/DesktopFolders.h"
#include "changer/desktop/GSettingsDesktop.h"
#include "changer/desktop/GraphicalSession.h"
#include "changer/desktop/KdeDesktop.h"
#include "changer/desktop/KeyFileDesktop.h"
#include "changer/desktop/LockedDesktop.h"
#include "changer/desktop/PlacementSetting.h"
#include "changer/desktop/ProgramRun.h"
#include "changer/desktop/SwayDesktop.h"
#include "changer/desktop/UnreachableDesktop.h"
#include "changer/desktop/WlrootsDesktop.h"
#include "changer/desktop/X11Desktop.h"
#include "changer/desktop/XfceDesktop.h"

#include <unistd.h>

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
    // The desktops without a placement setting of their own take ours.
    case DesktopKind::Sway:
        return std::make_unique<SwayDesktop>(readPlacementSetting());
    case DesktopKind::Wlroots:
        return std::make_unique<WlrootsDesktop>(readPlacementSetting());
    case DesktopKind::X11:
        // Becomes X11Desktop(readPlacementSetting()) once the root painter places pictures.
        return std::make_unique<X11Desktop>();
    case DesktopKind::WaylandWithoutClient:
        return std::make_unique<UnreachableDesktop>(UnreachableDesktop::waylandWithoutClient());
    case DesktopKind::SessionOutOfReach:
        return std::make_unique<UnreachableDesktop>(UnreachableDesktop::sessionOutOfReach());
    case DesktopKind::Windows: // not in this build: the settings still go to the key file
    case DesktopKind::None:
        break;
    }
    return std::make_unique<KeyFileDesktop>();
}

std::unique_ptr<Desktop> chooseDesktop() {
    return std::make_unique<LockedDesktop>(makeDesktop(chooseDesktopKind(processSurroundings())));
}

bool platformDisplayOpens() {
    return displayCanBeOpened();
}

bool platformIsWindows() {
    return false;
}

bool platformHasBackgroundClient() {
    return !findOnPath("swaybg").empty();
}

bool platformGraphicalSessionRuns() {
    return graphicalSessionRuns(userRuntimeFolder(), "/run/systemd/sessions", ::getuid());
}

} // namespace glimmer
