/*
 * Reports a desktop that cannot be reached as a failed store. The two static functions supply
 * texts fit for the constructor, and store throws the one it was given.
 */
#include "changer/desktop/UnreachableDesktop.h"

#include "platform/failure/Failure.h"

namespace glimmer {

std::string UnreachableDesktop::waylandWithoutClient() {
    return "The wallpaper could not be changed: this Wayland desktop shows a wallpaper only "
           "through swaybg, which is not installed. Install the swaybg package and run "
           "Glimmerfold again.";
}

std::string UnreachableDesktop::sessionOutOfReach() {
    return "The wallpaper could not be changed: a desktop session is running, but Glimmerfold "
           "was started without its variables (DISPLAY, WAYLAND_DISPLAY). If it runs as a "
           "systemd user service, run this once in the session: systemctl --user "
           "import-environment DISPLAY WAYLAND_DISPLAY XDG_CURRENT_DESKTOP "
           "DBUS_SESSION_BUS_ADDRESS";
}

void UnreachableDesktop::store(const std::string& bitmapPath, bool tiled) {
    // This must come before the throw, which always follows. Should it throw itself, that failure
    // reaches the caller in place of why_.
    keyFile_.store(bitmapPath, tiled);
    throw Failure(Failure::InvalidCall, why_);
}

} // namespace glimmer
