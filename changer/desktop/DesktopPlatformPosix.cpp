/*
 * Builds the desktop backend for this platform and reports what can be seen of the display and the
 * session. chooseDesktop has a kind chosen, makeDesktop turns it into an object, and a
 * LockedDesktop goes around that. Kinds that live in modules are made through a registered
 * function, so useModuleDesktops has to run before one of them is asked for.
 */
#include "changer/DisplayProbe.h"
#include "changer/desktop/DesktopChooser.h"
#include "changer/desktop/DesktopFolders.h"
#include "changer/desktop/GraphicalSession.h"
#include "changer/desktop/KeyFileDesktop.h"
#include "changer/desktop/LockedDesktop.h"
#include "changer/desktop/PcmanfmDesktop.h"
#include "changer/desktop/PlacementSetting.h"
#include "changer/desktop/ProgramRun.h"
#include "changer/desktop/SwayDesktop.h"
#include "changer/desktop/UnreachableDesktop.h"
#include "changer/desktop/WlrootsDesktop.h"

#include <cstdlib>
#include <stdexcept>
#include <unistd.h>

namespace glimmer {
namespace {

// Null until useModuleDesktops sets it; makeDesktop throws rather than call through it.
DesktopMaker moduleDesktops = nullptr;

} // namespace

// X11 counts as a module kind too, so the fallback of the file manager desktops also needs the
// registered maker.
bool desktopInModule(DesktopKind kind) {
    switch (kind) {
    case DesktopKind::Gnome:
    case DesktopKind::Mate:
    case DesktopKind::Cinnamon:
    case DesktopKind::Xfce:
    case DesktopKind::Kde:
    case DesktopKind::X11:
        return true;
    default:
        return false;
    }
}

void useModuleDesktops(DesktopMaker maker) {
    moduleDesktops = maker;
}

namespace {

// The file manager's desktop window covers the root; where it does not run, the root shows.
std::unique_ptr<Desktop> fileManagerDesktop(const PcmanfmDesktop::Flavour& flavour) {
    // With no running instance there is no profile to address: Lxde then ends up as X11, by way of
    // the module maker.
    if (auto profile = PcmanfmDesktop::runningProfile(flavour))
        return std::make_unique<PcmanfmDesktop>(flavour, *profile);
    return makeDesktop(DesktopKind::X11);
}

} // namespace

std::unique_ptr<Desktop> makeDesktop(DesktopKind kind) {
    if (desktopInModule(kind)) {
        if (!moduleDesktops)
            throw std::logic_error("no maker for the desktops of the modules");
        return moduleDesktops(kind);
    }
    // There is no default label, and the module kinds are listed though they returned above, so a
    // compiler that checks enum switches can point out a new kind.
    switch (kind) {
    // The desktops without a placement setting of their own take ours.
    case DesktopKind::Sway:
        return std::make_unique<SwayDesktop>(readPlacementSetting(), "swaymsg",
                                             platformSwaySocket());
    case DesktopKind::Wlroots:
        return std::make_unique<WlrootsDesktop>(readPlacementSetting());
    case DesktopKind::Lxde:
        return fileManagerDesktop(PcmanfmDesktop::lxde);
    case DesktopKind::Lxqt:
        return fileManagerDesktop(PcmanfmDesktop::lxqt);
    case DesktopKind::WaylandWithoutClient:
        return std::make_unique<UnreachableDesktop>(UnreachableDesktop::waylandWithoutClient());
    case DesktopKind::SessionOutOfReach:
        return std::make_unique<UnreachableDesktop>(UnreachableDesktop::sessionOutOfReach());
    case DesktopKind::Gnome: // made above
    case DesktopKind::Mate:
    case DesktopKind::Cinnamon:
    case DesktopKind::Xfce:
    case DesktopKind::Kde:
    case DesktopKind::X11:
    case DesktopKind::Windows: // not in this build: the settings still go to the key file
    case DesktopKind::None:
        break;
    }
    return std::make_unique<KeyFileDesktop>();
}

std::unique_ptr<Desktop> chooseDesktop() {
    // The lock taken in store is let go by reload, so a caller should follow each store with a
    // reload on the same object.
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

std::string platformSwaySocket() {
    // An empty SWAYSOCK counts as unset. A value that is set is returned as it stands, without the
    // checks on name, owner and process that swaySocketIn makes.
    if (const char* sock = std::getenv("SWAYSOCK"); sock && *sock)
        return sock;
    return swaySocketIn(userRuntimeFolder(), ::getuid());
}

} // namespace glimmer
