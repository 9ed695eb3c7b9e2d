#pragma once

#include "changer/desktop/Desktop.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glimmer {

// The desktops that can be told about a new wallpaper. Later backends add their kind here,
// their names to the tables in DesktopChooser.cpp and their construction to makeDesktop.
enum class DesktopKind {
    Windows,
    Gnome,
    Mate,
    Cinnamon,
    Xfce,
    Kde,
    Lxde,
    Lxqt,
    Sway,
    Wlroots,
    X11,
    None,
    // A session runs that no backend can reach: the run says why and fails.
    WaylandWithoutClient,
    SessionOutOfReach,
};

// What the choice looks at, injected so that tests drive it without a real session.
struct DesktopSurroundings {
    // The value of an environment variable; nullopt when it is not set.
    std::function<std::optional<std::string>(const char* name)> variable;
    // Whether an X display can be opened.
    std::function<bool()> displayOpens;
    // Whether the Wayland background client (swaybg) is installed.
    std::function<bool()> backgroundClientInstalled;
    // Whether a graphical session of this user runs, whatever this process's variables say.
    std::function<bool()> graphicalSessionRuns;
    // Whether a sway of this user's runs with its IPC socket in the runtime folder.
    std::function<bool()> swaySocketFound;
    bool windowsBuild = false;
};

// The backend a GLIMMERFOLD_DESKTOP value names, case-insensitively; nullopt for a name no
// backend has.
std::optional<DesktopKind> desktopKindNamed(std::string_view name);

// Every name GLIMMERFOLD_DESKTOP takes.
std::vector<std::string_view> desktopNames();

// GLIMMERFOLD_DESKTOP when it names a backend (an unknown or empty name counts as unset),
// else a Windows build, else the first recognised entry of XDG_CURRENT_DESKTOP, else sway
// when SWAYSOCK is set or the user's sway has its socket in the runtime folder, else for a Wayland
// session (WAYLAND_DISPLAY, or XDG_SESSION_TYPE "wayland") wlroots when swaybg is installed and
// WaylandWithoutClient when not, else x11 when a display opens, else SessionOutOfReach when a
// graphical session of the user's runs all the same, else none.
DesktopKind chooseDesktopKind(const DesktopSurroundings& surroundings);

// Given by the platform's file of the build: the backend of that kind as this build has it
// (kinds another platform's build carries become the key file), whether an X display opens,
// and whether this is a Windows build.
std::unique_ptr<Desktop> makeDesktop(DesktopKind kind);

// The desktops whose libraries take long to load (GIO for GSettings, Xfce and KDE; Xlib for
// the bare X root) come from a maker set once at start: the changer loads them from its
// modules only when one is chosen, tests link them in.
using DesktopMaker = std::unique_ptr<Desktop> (*)(DesktopKind kind);
bool desktopInModule(DesktopKind kind);
void useModuleDesktops(DesktopMaker maker);
bool platformDisplayOpens();
bool platformIsWindows();
bool platformHasBackgroundClient();
bool platformGraphicalSessionRuns();
// The IPC socket of the user's running sway: SWAYSOCK, else one found in the runtime folder;
// "" when neither.
std::string platformSwaySocket();

// This process's surroundings: its environment, a real display probe, the build.
DesktopSurroundings processSurroundings();

// The one place where the desktop backend is chosen (in the platform's file): where runs can
// overlap, its store and reload hold the lock that keeps them apart.
std::unique_ptr<Desktop> chooseDesktop();

} // namespace glimmer
