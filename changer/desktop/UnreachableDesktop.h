#pragma once

#include "changer/desktop/Desktop.h"
#include "changer/desktop/KeyFileDesktop.h"

#include <optional>
#include <string>

namespace glimmer {

// A session runs, but no backend of ours can show the picture on it. The run must not end
// as if the wallpaper had changed: storing keeps the key file and then fails with a text that
// says why and what to do; there is nothing to reload.
class UnreachableDesktop : public Desktop {
public:
    explicit UnreachableDesktop(std::string why) : why_(std::move(why)) {}

    // A Wayland session whose compositor has no backend of its own, without swaybg.
    static std::string waylandWithoutClient();
    // A graphical session of the user's runs, but this run has none of its variables.
    static std::string sessionOutOfReach();
    // The texts of a backend that reached no desktop, or could not confirm that it shows the
    // picture: no compositor at the Wayland display named, one without the layer-shell
    // protocol, a background client that ended at once.
    static std::string compositorGone(const std::string& display);
    static std::string noLayerShell();
    static std::string clientEnded();
    // sway's command client is missing, or ended without the compositor taking the command.
    static std::string swayClientMissing();
    static std::string swayRefused(int status);
    // GLib keeps the desktop's settings in memory only (no settings store), or the key is
    // locked.
    static std::string settingsInMemory();
    static std::string settingLocked(const std::string& key);
    // Xfce's settings service answered but did not keep the picture.
    static std::string xfceNotKept();
    // The X root was painted, but a desktop window of that program covers it.
    static std::string rootCovered(const std::string& program);
    // Plasma's shell did not come on the session bus, or did not keep the picture, in time.
    static std::string plasmaMissing();
    static std::string plasmaRefused();
    // The program that draws the desktop (pcmanfm, pcmanfm-qt) did not take the picture:
    // its status, nullopt when it could not be started.
    static std::string desktopProgramRefused(const std::string& program, std::optional<int> status);

    void store(const std::string& bitmapPath, bool tiled) override;
    void reload(const std::string&, bool) override {}

private:
    std::string why_;
    KeyFileDesktop keyFile_;
};

} // namespace glimmer
