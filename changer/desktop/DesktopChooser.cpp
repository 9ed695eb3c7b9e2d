#include "changer/desktop/DesktopChooser.h"

#include "listfile/Text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace glimmer {

namespace {

// Names GLIMMERFOLD_DESKTOP takes, in the order --help and the manual page show them. Later
// backends add theirs here.
constexpr std::array<std::pair<std::string_view, DesktopKind>, 12> backendNames{{
    {"gnome", DesktopKind::Gnome},
    {"mate", DesktopKind::Mate},
    {"cinnamon", DesktopKind::Cinnamon},
    {"xfce", DesktopKind::Xfce},
    {"kde", DesktopKind::Kde},
    {"lxde", DesktopKind::Lxde},
    {"lxqt", DesktopKind::Lxqt},
    {"sway", DesktopKind::Sway},
    {"wlroots", DesktopKind::Wlroots},
    {"x11", DesktopKind::X11},
    {"windows", DesktopKind::Windows},
    {"none", DesktopKind::None},
}};

// Entries of XDG_CURRENT_DESKTOP we recognise. Later backends add theirs here.
constexpr std::array<std::pair<std::string_view, DesktopKind>, 12> sessionNames{{
    {"GNOME", DesktopKind::Gnome},
    {"Unity", DesktopKind::Gnome},
    {"Budgie", DesktopKind::Gnome},
    {"Pantheon", DesktopKind::Gnome},
    {"MATE", DesktopKind::Mate},
    {"X-Cinnamon", DesktopKind::Cinnamon},
    {"Cinnamon", DesktopKind::Cinnamon},
    {"XFCE", DesktopKind::Xfce},
    {"KDE", DesktopKind::Kde},
    {"LXDE", DesktopKind::Lxde},
    {"LXQt", DesktopKind::Lxqt},
    {"sway", DesktopKind::Sway},
}};

// The first matching row wins; an empty name matches no row in either table, so it comes back as
// nullopt.
template <std::size_t N>
std::optional<DesktopKind>
lookUp(const std::array<std::pair<std::string_view, DesktopKind>, N>& table,
       std::string_view name) {
    for (const auto& [known, kind] : table)
        if (sameLetters(known, name))
            return kind;
    return std::nullopt;
}

// Walks the colon-separated entries from left to right: in "ubuntu:GNOME" the first entry is
// unknown and is cut off, then "GNOME" gives Gnome.
std::optional<DesktopKind> sessionDesktop(std::string_view list) {
    while (true) {
        const auto colon = list.find(':');
        if (auto kind = lookUp(sessionNames, list.substr(0, colon)))
            return kind;
        // This exit must come before the cut below: npos + 1 wraps to 0, which would remove
        // nothing and loop forever.
        if (colon == std::string_view::npos)
            return std::nullopt;
        list.remove_prefix(colon + 1);
    }
}

} // namespace

std::vector<std::string_view> desktopNames() {
    std::vector<std::string_view> names;
    for (const auto& [name, kind] : backendNames)
        names.push_back(name);
    return names;
}

std::optional<DesktopKind> desktopKindNamed(std::string_view name) {
    return lookUp(backendNames, name);
}

DesktopKind chooseDesktopKind(const DesktopSurroundings& surroundings) {
    if (auto named = surroundings.variable("GLIMMERFOLD_DESKTOP"))
        if (auto kind = desktopKindNamed(*named))
            return *kind;
    if (surroundings.windowsBuild)
        return DesktopKind::Windows;
    if (auto session = surroundings.variable("XDG_CURRENT_DESKTOP"))
        if (auto kind = sessionDesktop(*session))
            return *kind;
    // sway sets its socket even where the session names no desktop.
    if (auto sock = surroundings.variable("SWAYSOCK"); sock && !sock->empty())
        return DesktopKind::Sway;
    // A service started with only part of the session's variables (sway sets no
    // XDG_CURRENT_DESKTOP): the compositor's own socket still tells.
    if (surroundings.swaySocketFound && surroundings.swaySocketFound())
        return DesktopKind::Sway;
    // Other Wayland compositors: the X root that Xwayland may offer beside them is one that
    // nobody sees.
    const auto wayland = surroundings.variable("WAYLAND_DISPLAY");
    const auto sessionType = surroundings.variable("XDG_SESSION_TYPE");
    if ((wayland && !wayland->empty()) || (sessionType && sameLetters(*sessionType, "wayland")))
        return surroundings.backgroundClientInstalled() ? DesktopKind::Wlroots
                                                        : DesktopKind::WaylandWithoutClient;
    if (surroundings.displayOpens())
        return DesktopKind::X11;
    // A session of the user's that this run cannot see (a service started without the
    // session's variables) must not pass for no session at all.
    if (surroundings.graphicalSessionRuns())
        return DesktopKind::SessionOutOfReach;
    return DesktopKind::None;
}

DesktopSurroundings processSurroundings() {
    DesktopSurroundings surroundings;
    surroundings.variable = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        if (!value)
            return std::nullopt;
        return std::string(value);
    };
    surroundings.displayOpens = platformDisplayOpens;
    surroundings.backgroundClientInstalled = platformHasBackgroundClient;
    surroundings.graphicalSessionRuns = platformGraphicalSessionRuns;
    surroundings.swaySocketFound = [] { return !platformSwaySocket().empty(); };
    surroundings.windowsBuild = platformIsWindows();
    return surroundings;
}

} // namespace glimmer
