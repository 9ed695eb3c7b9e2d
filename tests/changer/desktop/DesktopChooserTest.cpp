/*
 * Checks how a desktop kind is picked from the environment, and which backend class each kind
 * turns into. The first two tests replace the machine with a filled-in DesktopSurroundings, so the
 * decision runs on table values and canned probes and touches no real display or session. The
 * later tests go through desktopKindNamed and makeDesktop, and finally through chooseDesktop,
 * which reads the process's own environment. Backends are only built and their types compared; no
 * wallpaper is stored or reloaded.
 */
#include "changer/desktop/DesktopChooser.h"
#include "changer/desktop/GSettingsDesktop.h"
#include "changer/desktop/KdeDesktop.h"
#include "changer/desktop/KeyFileDesktop.h"
#include "changer/desktop/LockedDesktop.h"
#include "changer/desktop/PcmanfmDesktop.h"
#include "changer/desktop/SwayDesktop.h"
#include "changer/desktop/UnreachableDesktop.h"
#include "changer/desktop/WlrootsDesktop.h"
#include "changer/desktop/X11Desktop.h"
#include "changer/desktop/XfceDesktop.h"

#include <gtest/gtest.h>

#include <map>
#include <typeinfo>

using namespace glimmer;

namespace {

// One row of the decision table, filled by position: a new field belongs at the end with a
// default, or the existing rows shift their meaning. The neighbouring bools convert to each other
// silently, so a swapped pair still compiles.
struct ChoiceCase {
    std::map<std::string, std::string> environment;
    bool display;
    bool windowsBuild;
    DesktopKind expected;
    // True unless a row says otherwise, so a plain Wayland row expects Wlroots; the rows that
    // expect WaylandWithoutClient pass false as their fifth value.
    bool swaybg = true;
    // Decides only when all else is silent: with no variables it turns None into
    // SessionOutOfReach, but an opening display still gives X11 and a forced "none" stays None.
    bool sessionElsewhere = false;
    // A socket found without the SWAYSOCK variable; rows that set the variable leave this false,
    // which keeps the two routes to Sway apart.
    bool swaySocket = false;
};

// The lambdas hold the row by reference, which is enough because the surroundings are local and
// die before the row does.
DesktopKind choose(const ChoiceCase& c) {
    DesktopSurroundings surroundings;
    surroundings.variable = [&](const char* name) -> std::optional<std::string> {
        auto found = c.environment.find(name);
        // Unset and empty must stay distinct here: a row with {force, ""} hands the chooser a
        // present but empty string, and the table expects it to be treated like an absent one.
        if (found == c.environment.end())
            return std::nullopt;
        return found->second;
    };
    surroundings.displayOpens = [&] { return c.display; };
    surroundings.backgroundClientInstalled = [&] { return c.swaybg; };
    surroundings.graphicalSessionRuns = [&] { return c.sessionElsewhere; };
    surroundings.swaySocketFound = [&] { return c.swaySocket; };
    surroundings.windowsBuild = c.windowsBuild;
    return chooseDesktopKind(surroundings);
}

TEST(DesktopChooser, FollowsTheOrderOfItsSources) {
    using K = DesktopKind;
    const std::string force = "GLIMMERFOLD_DESKTOP", session = "XDG_CURRENT_DESKTOP",
                      wayland = "WAYLAND_DISPLAY", type = "XDG_SESSION_TYPE";
    // Rows often combine sources to prove precedence. With WAYLAND_DISPLAY "wayland-1", session
    // "river", an opening display and no swaybg, the answer is WaylandWithoutClient: the display
    // that opens must not pull the choice to X11.
    const ChoiceCase cases[] = {
        // the named backend wins over everything
        {{{force, "x11"}, {session, "GNOME"}}, false, true, K::X11},
        {{{force, "none"}}, true, false, K::None},
        {{{force, "GNOME"}}, false, false, K::Gnome},
        {{{force, "mate"}}, false, false, K::Mate},
        {{{force, "Cinnamon"}}, false, false, K::Cinnamon},
        {{{force, "windows"}}, true, false, K::Windows},
        {{{force, "xfce"}}, false, false, K::Xfce},
        {{{force, "SWAY"}, {session, "GNOME"}}, false, false, K::Sway},
        {{{force, "wlroots"}}, true, false, K::Wlroots},
        {{{force, "wlroots"}}, true, false, K::Wlroots, false},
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
        {{{session, "LXDE"}}, true, false, K::Lxde},
        {{{session, "lxqt"}}, true, false, K::Lxqt},
        {{{force, "LXDE"}, {session, "XFCE"}}, true, false, K::Lxde},
        // sway's socket after the session, before the display
        {{{"SWAYSOCK", "/run/user/1000/sway-ipc.sock"}}, true, false, K::Sway},
        {{{"SWAYSOCK", "/run/sway.sock"}, {session, "GNOME"}}, true, false, K::Gnome},
        {{{"SWAYSOCK", ""}}, true, false, K::X11},
        // sway's socket found in the runtime folder: a service given only WAYLAND_DISPLAY,
        // or nothing at all
        {{{wayland, "wayland-1"}}, false, false, K::Sway, true, false, true},
        {{}, false, false, K::Sway, false, true, true},
        {{{session, "XFCE"}}, true, false, K::Xfce, true, false, true},
        // another Wayland compositor: swaybg, also where Xwayland offers a display
        {{{wayland, "wayland-1"}, {session, "Hyprland"}}, true, false, K::Wlroots},
        {{{wayland, "wayland-0"}}, false, false, K::Wlroots},
        {{{type, "wayland"}}, false, false, K::Wlroots},
        {{{type, "Wayland"}, {session, "niri"}}, true, false, K::Wlroots},
        {{{wayland, "wayland-1"}, {session, "river"}}, true, false, K::WaylandWithoutClient, false},
        {{{type, "wayland"}}, false, false, K::WaylandWithoutClient, false},
        // the desktops with a backend of their own keep it on Wayland
        {{{wayland, "wayland-0"}, {session, "GNOME"}}, true, false, K::Gnome, false},
        {{{wayland, "wayland-0"}, {session, "KDE"}}, true, false, K::Kde, false},
        {{{wayland, "wayland-1"}, {"SWAYSOCK", "/run/sway.sock"}}, true, false, K::Sway, false},
        {{{wayland, ""}, {type, "x11"}}, true, false, K::X11, false},
        {{{type, "tty"}}, false, false, K::None, false},
        // nothing recognised: the display decides
        {{{session, "Enlightenment"}}, true, false, K::X11},
        {{{session, ""}}, false, false, K::None},
        {{{session, "::"}}, true, false, K::X11},
        {{}, true, false, K::X11},
        {{}, false, false, K::None},
        // no variables at all, but a session of the user's runs: it is out of reach
        {{}, false, false, K::SessionOutOfReach, true, true},
        {{}, true, false, K::X11, true, true},
        {{{force, "none"}}, false, false, K::None, true, true},
    };
    for (const auto& c : cases) {
        std::string described;
        for (const auto& [name, value] : c.environment)
            described += name + "=" + value + " ";
        // EXPECT rather than ASSERT, so one run reports every row that disagrees; the row has no
        // name, hence the environment spelled out in the message.
        EXPECT_EQ(choose(c), c.expected)
            << described << "display " << c.display << " windows " << c.windowsBuild << " swaybg "
            << c.swaybg << " session elsewhere " << c.sessionElsewhere;
    }
}

// The kind alone can't show a needless probe, since GNOME wins over an opening display anyway;
// only the counter reveals it.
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

TEST(DesktopChooser, EveryKindBuildsItsBackend) {
    const struct {
        const char* name;
        // A reference, because type_info can't be copied; the objects typeid yields live until the
        // program ends.
        const std::type_info& backend;
    } named[] = {
        {"windows", typeid(KeyFileDesktop)}, // not in this build: the key file
        {"gnome", typeid(GSettingsDesktop)},
        {"mate", typeid(GSettingsDesktop)},
        {"cinnamon", typeid(GSettingsDesktop)},
        {"xfce", typeid(XfceDesktop)},
        {"kde", typeid(KdeDesktop)},
        {"sway", typeid(SwayDesktop)},
        {"wlroots", typeid(WlrootsDesktop)},
        {"x11", typeid(X11Desktop)},
        {"none", typeid(KeyFileDesktop)},
    };
    for (const auto& n : named) {
        const auto kind = desktopKindNamed(n.name);
        // Stops the test before the empty optional is dereferenced on the next line.
        ASSERT_TRUE(kind) << n.name;
        const auto desktop = makeDesktop(*kind);
        ASSERT_NE(desktop, nullptr) << n.name;
        // Compares the exact dynamic type, so a class derived from the expected backend would
        // fail. GNOME, MATE and Cinnamon share GSettingsDesktop, so this can't tell those three
        // apart.
        EXPECT_EQ(typeid(*desktop), n.backend) << n.name;
    }
    // The file manager's backend while its desktop runs for this user (the desktop step's
    // does); else the root shows.
    for (DesktopKind kind : {DesktopKind::Lxde, DesktopKind::Lxqt}) {
        const auto desktop = makeDesktop(kind);
        // Either type passes, because the answer depends on what runs on the machine that executes
        // the test.
        EXPECT_TRUE(typeid(*desktop) == typeid(X11Desktop) ||
                    typeid(*desktop) == typeid(PcmanfmDesktop));
    }
    for (DesktopKind kind : {DesktopKind::WaylandWithoutClient, DesktopKind::SessionOutOfReach}) {
        const auto desktop = makeDesktop(kind);
        EXPECT_EQ(typeid(*desktop), typeid(UnreachableDesktop));
    }
    // Names match whole, not by prefix: "kde" is accepted above while "kde4" gives nothing.
    EXPECT_FALSE(desktopKindNamed("kde4"));
    EXPECT_FALSE(desktopKindNamed(""));
    // The unreachable kinds are no names to choose.
    EXPECT_FALSE(desktopKindNamed("waylandwithoutclient"));
}

// makeDesktop hands out the bare backend, as the previous test shows for "none"; chooseDesktop
// must return the same KeyFileDesktop wrapped in a LockedDesktop.
TEST(DesktopChooser, TheChosenBackendHoldsTheRunLock) {
    setenv("GLIMMERFOLD_DESKTOP", "none", 1);
    const auto desktop = chooseDesktop();
    // Cleared before the assertions, since a failing ASSERT returns at once and would leave the
    // forced kind set for later tests in this process.
    unsetenv("GLIMMERFOLD_DESKTOP");
    // Borrowed from desktop, which keeps ownership; the cast gives null if the wrapper is absent,
    // so the check must precede inner().
    const auto* locked = dynamic_cast<const LockedDesktop*>(desktop.get());
    ASSERT_NE(locked, nullptr);
    EXPECT_EQ(typeid(locked->inner()), typeid(KeyFileDesktop));
}

} // namespace
