#include "changer/desktop/DesktopChooser.h"

#include <gtest/gtest.h>

#include <map>

using namespace glimmer;

namespace {

struct ChoiceCase {
    std::map<std::string, std::string> environment;
    bool display;
    bool windowsBuild;
    DesktopKind expected;
};

DesktopKind choose(const ChoiceCase& c) {
    DesktopSurroundings surroundings;
    surroundings.variable = [&](const char* name) -> std::optional<std::string> {
        auto found = c.environment.find(name);
        if (found == c.environment.end())
            return std::nullopt;
        return found->second;
    };
    surroundings.displayOpens = [&] { return c.display; };
    surroundings.windowsBuild = c.windowsBuild;
    return chooseDesktopKind(surroundings);
}

TEST(DesktopChooser, FollowsTheOrderOfItsSources) {
    using K = DesktopKind;
    const std::string force = "GLIMMERFOLD_DESKTOP", session = "XDG_CURRENT_DESKTOP";
    const ChoiceCase cases[] = {
        // the named backend wins over everything
        {{{force, "x11"}, {session, "GNOME"}}, false, true, K::X11},
        {{{force, "none"}}, true, false, K::None},
        {{{force, "GNOME"}}, false, false, K::Gnome},
        {{{force, "mate"}}, false, false, K::Mate},
        {{{force, "Cinnamon"}}, false, false, K::Cinnamon},
        {{{force, "windows"}}, true, false, K::Windows},
        // an unknown or empty name counts as unset
        {{{force, "enlightenment"}, {session, "MATE"}}, true, false, K::Mate},
        {{{force, ""}}, true, false, K::X11},
        // a Windows build before the session
        {{{session, "GNOME"}}, true, true, K::Windows},
        // the session: first recognised entry, any case
        {{{session, "ubuntu:GNOME"}}, true, false, K::Gnome},
        {{{session, "Budgie:GNOME"}}, false, false, K::Gnome},
        {{{session, "pantheon"}}, false, false, K::Gnome},
        {{{session, "Unity"}}, false, false, K::Gnome},
        {{{session, "mate"}}, false, false, K::Mate},
        {{{session, "X-Cinnamon"}}, false, false, K::Cinnamon},
        {{{session, "cinnamon:GNOME"}}, false, false, K::Cinnamon},
        {{{session, "MATE:GNOME"}}, false, false, K::Mate},
        {{{session, "GNOME-Flashback:GNOME"}}, false, false, K::Gnome},
        {{{session, "XFCE"}}, true, false, K::Xfce},
        {{{session, "KDE"}}, true, false, K::Kde},
        {{{session, "sway"}}, false, false, K::Sway},
        {{{force, "kde"}, {session, "XFCE"}}, false, false, K::Kde},
        {{{session, "KDE:GNOME"}}, false, false, K::Kde},
        // sway's socket after the session, before the display
        {{{"SWAYSOCK", "/run/user/1000/sway-ipc.sock"}}, true, false, K::Sway},
        {{{"SWAYSOCK", "/run/sway.sock"}, {session, "GNOME"}}, true, false, K::Gnome},
        {{{"SWAYSOCK", ""}}, true, false, K::X11},
        // nothing recognised: the display decides
        {{{session, "Enlightenment"}}, true, false, K::X11},
        {{{session, ""}}, false, false, K::None},
        {{{session, "::"}}, true, false, K::X11},
        {{}, true, false, K::X11},
        {{}, false, false, K::None},
    };
    for (const auto& c : cases) {
        std::string described;
        for (const auto& [name, value] : c.environment)
            described += name + "=" + value + " ";
        EXPECT_EQ(choose(c), c.expected)
            << described << "display " << c.display << " windows " << c.windowsBuild;
    }
}

TEST(DesktopChooser, ProbesTheDisplayOnlyWhenNothingElseDecides) {
    int probes = 0;
    DesktopSurroundings surroundings;
    surroundings.variable = [](const char* name) -> std::optional<std::string> {
        if (std::string(name) == "XDG_CURRENT_DESKTOP")
            return "GNOME";
        return std::nullopt;
    };
    surroundings.displayOpens = [&] {
        ++probes;
        return true;
    };
    EXPECT_EQ(chooseDesktopKind(surroundings), DesktopKind::Gnome);
    EXPECT_EQ(probes, 0);
}

TEST(DesktopChooser, EveryNamedKindBuildsABackend) {
    for (const char* name : {"windows", "gnome", "mate", "cinnamon", "x11", "none"}) {
        const auto kind = desktopKindNamed(name);
        ASSERT_TRUE(kind) << name;
        EXPECT_NE(makeDesktop(*kind), nullptr) << name;
    }
    EXPECT_FALSE(desktopKindNamed("kde4"));
    EXPECT_FALSE(desktopKindNamed(""));
}

} // namespace
