#include "changer/desktop/DesktopChooser.h"

#include "changer/desktop/KeyFileDesktop.h"

// ---- xfce, kde, sway: begin ----
#include "changer/desktop/KdeDesktop.h"
#include "changer/desktop/SwayDesktop.h"
#include "changer/desktop/XfceDesktop.h"

#include <cctype>
#include <cstdlib>
#include <string>
#include <string_view>

namespace glimmer {

namespace {

std::unique_ptr<Desktop> moreDesktopNamed(std::string_view name) {
    if (name == "xfce")
        return std::make_unique<XfceDesktop>();
    if (name == "kde")
        return std::make_unique<KdeDesktop>();
    if (name == "sway")
        return std::make_unique<SwayDesktop>();
    return nullptr;
}

// The first entry of XDG_CURRENT_DESKTOP that names one of these desktops.
std::unique_ptr<Desktop> moreDesktopOfSession(const char* currentDesktops) {
    std::string_view rest = currentDesktops ? currentDesktops : "";
    while (!rest.empty()) {
        auto colon = rest.find(':');
        std::string name(rest.substr(0, colon));
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        for (char& c : name)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (auto desktop = moreDesktopNamed(name))
            return desktop;
    }
    return nullptr;
}

} // namespace

} // namespace glimmer
// ---- xfce, kde, sway: end ----

namespace glimmer {

// First cut: the key file only. The real desktops come with their backends.
std::unique_ptr<Desktop> chooseDesktop() {
    // ---- xfce, kde, sway: begin ----
    // A forced name that is not one of these is left to the rest of the choice.
    if (const char* forced = std::getenv("GLIMMERFOLD_DESKTOP"); forced && *forced) {
        if (auto desktop = moreDesktopNamed(forced))
            return desktop;
    } else if (auto desktop = moreDesktopOfSession(std::getenv("XDG_CURRENT_DESKTOP"))) {
        return desktop;
    } else if (const char* sock = std::getenv("SWAYSOCK"); sock && *sock) {
        return std::make_unique<SwayDesktop>();
    }
    // ---- xfce, kde, sway: end ----
    return std::make_unique<KeyFileDesktop>();
}

} // namespace glimmer
