#pragma once

#include "changer/desktop/Desktop.h"

#include <optional>
#include <string>
#include <vector>

namespace glimmer {

// The desktops drawn by a file manager's desktop window (LXDE's pcmanfm, LXQt's pcmanfm-qt):
// the running desktop instance takes the picture and its mode from the program's own
// command line, sent by a second start of it with an argument list. The desktop's own
// wallpaper mode is its placement setting: a tiled run remembers it, the next run that is not
// tiled gives it back.
class PcmanfmDesktop : public Desktop {
public:
    struct Flavour {
        std::string program;
        // The profile's file that holds the mode, below $XDG_CONFIG_HOME/PROGRAM/PROFILE/.
        std::string settingsFile;
        std::string modeKey;
        // The mode the program shows without that line, and its "no picture" modes.
        std::string defaultMode;
        std::vector<std::string> noPictureModes;
        std::string memoryKey;
    };
    static const Flavour lxde;
    static const Flavour lxqt;

    // A desktop instance of the program that runs for this user: the profile it runs with
    // ("default" when it names none); nullopt when none runs.
    static std::optional<std::string> runningProfile(const Flavour& flavour);

    PcmanfmDesktop(Flavour flavour, std::string profile)
        : flavour_(std::move(flavour)), profile_(std::move(profile)) {}

    void store(const std::string& bitmapPath, bool tiled) override;
    void reload(const std::string& bitmapPath, bool tiled) override;

    // The program's arguments for a picture ("" for none) and the mode to set (nullopt: keep
    // the desktop's own).
    std::vector<std::string> arguments(const std::string& path,
                                       const std::optional<std::string>& mode) const;

private:
    std::string currentMode() const;

    Flavour flavour_;
    std::string profile_;
    std::optional<std::string> mode_;
};

} // namespace glimmer
