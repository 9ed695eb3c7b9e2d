/*
 * Builds the messages that tell the user why the wallpaper could not be changed and what to do,
 * and fails a run with one of them. The text functions are static and keep no state, so other
 * backends use them too: WlrootsDesktop and X11Desktop put them into the Failure that ends their
 * reload. An UnreachableDesktop object instead carries one finished text from its construction and
 * throws it from store.
 */
#include "changer/desktop/UnreachableDesktop.h"

#include "platform/failure/Failure.h"

namespace glimmer {

std::string UnreachableDesktop::waylandWithoutClient() {
    return "The wallpaper could not be changed: this Wayland desktop shows a wallpaper only "
           "through swaybg, which is not installed. Install the swaybg package and run "
           "Glimmerfold again.";
}

namespace {

// Shared by the four texts that end in this command; each appends it last, with no full stop after
// it, so it can be copied as it stands. The string is built during static initialisation, so
// another file's static initialiser must not call those texts: it could read the string before it
// is constructed.
const std::string importSession = "systemctl --user import-environment DISPLAY WAYLAND_DISPLAY "
                                  "SWAYSOCK XDG_CURRENT_DESKTOP DBUS_SESSION_BUS_ADDRESS";

} // namespace

std::string UnreachableDesktop::sessionOutOfReach() {
    return "The wallpaper could not be changed: a desktop session is running, but Glimmerfold "
           "was started without its variables (DISPLAY, WAYLAND_DISPLAY). If it runs as a "
           "systemd user service, run this once in the session: " +
           importSession;
}

// `display` goes into the text unchanged: wayland-1 gives "WAYLAND_DISPLAY (wayland-1)".
// WlrootsDesktop passes wayland-0 when the variable is unset, so the message names a display even
// then.
std::string UnreachableDesktop::compositorGone(const std::string& display) {
    return "The wallpaper could not be changed: no Wayland desktop answers at WAYLAND_DISPLAY (" +
           display +
           "): that session has ended or is not this one. Run Glimmerfold in the running "
           "session; if it runs as a systemd user service, run this once in the session: " +
           importSession;
}

std::string UnreachableDesktop::noLayerShell() {
    return "The wallpaper could not be changed: this Wayland desktop does not let a background "
           "program show a wallpaper (it lacks the layer-shell protocol that swaybg needs). Set "
           "the wallpaper in the desktop's own settings instead.";
}

// Carries no exit status, because the wait in WlrootsDesktop notices that the client ended but
// drops its status.
std::string UnreachableDesktop::clientEnded() {
    return "The wallpaper could not be changed: swaybg, which shows the wallpaper on this "
           "Wayland desktop, ended at once. Run swaybg -i with the bitmap's path in a terminal "
           "of the session to see why.";
}

std::string UnreachableDesktop::swayClientMissing() {
    return "The wallpaper could not be changed: sway's command client swaymsg is not installed. "
           "Install the sway package and run Glimmerfold again.";
}

std::string UnreachableDesktop::swayRefused(int status) {
    return "The wallpaper could not be changed: sway did not take the background command "
           "(swaymsg ended with status " +
           std::to_string(status) +
           "). Run Glimmerfold in the running sway session; if it runs as a systemd user "
           "service, run this once in the session: " +
           importSession;
}

std::string UnreachableDesktop::settingsInMemory() {
    return "The wallpaper could not be changed: GLib keeps the desktop's settings in memory "
           "only here (no settings store is installed), so the desktop never sees them. "
           "Install the dconf-gsettings-backend package and run Glimmerfold again.";
}

std::string UnreachableDesktop::settingLocked(const std::string& key) {
    return "The wallpaper could not be changed: the desktop's setting " + key +
           " is locked. Ask the administrator to unlock it.";
}

std::string UnreachableDesktop::xfceNotKept() {
    return "The wallpaper could not be changed: Xfce's settings service (xfconfd) did not keep "
           "the picture. Check that the xfce4-desktop settings are not locked (xfconf-query -c "
           "xfce4-desktop -l -v) and run Glimmerfold again.";
}

// Thrown once the root is painted, so the picture stays there beneath the window. X11Desktop tries
// the command line of pcmanfm or pcmanfm-qt first, and comes here for them only when it finds no
// running profile.
std::string UnreachableDesktop::rootCovered(const std::string& program) {
    return "The wallpaper could not be changed: the desktop window of " + program +
           " covers the X root, where Glimmerfold painted it. Set GLIMMERFOLD_DESKTOP to that "
           "desktop (xfce for xfdesktop, mate for caja, cinnamon for nemo-desktop, kde for "
           "plasmashell, lxde for pcmanfm, lxqt for pcmanfm-qt) and run Glimmerfold again.";
}

std::string UnreachableDesktop::plasmaMissing() {
    return "The wallpaper could not be changed: Plasma's shell (plasmashell) did not answer on "
           "the session bus within 15 seconds. Run Glimmerfold in the running Plasma session; "
           "if it runs as a systemd user service, run this once in the session: " +
           importSession;
}

std::string UnreachableDesktop::plasmaRefused() {
    return "The wallpaper could not be changed: Plasma did not keep the picture within 15 "
           "seconds. If its widgets are locked, unlock them (right-click the desktop) and run "
           "Glimmerfold again.";
}

std::string UnreachableDesktop::desktopProgramRefused(const std::string& program,
                                                      std::optional<int> status) {
    // The optional is tested for presence, not for its value: status 1 gives "(it ended with
    // status 1)", a status of 0 takes the same branch, and nullopt gives "could not be started".
    return "The wallpaper could not be changed: " + program + ", which draws this desktop, " +
           (status
                ? "did not take the picture (it ended with status " + std::to_string(*status) + ")"
                : std::string("could not be started")) +
           ". Make sure it runs as the desktop (" + program +
           " --desktop) and run Glimmerfold again.";
}

void UnreachableDesktop::store(const std::string& bitmapPath, bool tiled) {
    // Has to come before the throw, which ends the call; if this store throws itself, the caller
    // gets that error in place of `why_`.
    keyFile_.store(bitmapPath, tiled);
    throw Failure(Failure::InvalidCall, why_);
}

} // namespace glimmer
