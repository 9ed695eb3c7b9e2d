/*
 * Checks which Qt platform the program starts on. The table hands startPlatform made-up
 * surroundings, so each mix of Wayland, its plugin, X, the environment and the command line can be
 * tried without a real display. The second test goes through processDisplaySurroundings instead
 * and so reads the real environment of the process.
 */
#include "listmaker/StartDisplay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

namespace glimmer {
namespace {

TEST(StartDisplay, TheDisplayThatAnswersOrNone) {
    const struct {
        std::map<std::string, std::string> environment;
        bool wayland, plugin, x, platformArgument;
        std::optional<std::string> expected;
    } cases[] = {
        // Wayland first where Qt can speak it; X where it cannot, or where no compositor
        // answers (a stale WAYLAND_DISPLAY)
        {{}, true, true, true, false, "wayland"},
        {{}, true, false, true, false, "xcb"},
        {{}, false, true, true, false, "xcb"},
        // nothing answers: said, not aborted
        {{}, false, true, false, false, std::nullopt},
        {{}, true, false, false, false, std::nullopt},
        // the user's own choice stands
        {{{"QT_QPA_PLATFORM", "offscreen"}}, false, false, false, false, ""},
        {{{"QT_QPA_PLATFORM", ""}}, false, false, false, false, std::nullopt},
        {{}, false, false, false, true, ""},
    };
    for (const auto& c : cases) {
        DisplaySurroundings surroundings;
        // An unset name gives nullopt and a set one its value, so the code under test can tell the
        // two apart as it could with getenv.
        surroundings.variable = [&](const char* name) -> std::optional<std::string> {
            const auto found = c.environment.find(name);
            if (found == c.environment.end())
                return std::nullopt;
            return found->second;
        };
        surroundings.waylandAnswers = [&] { return c.wayland; };
        surroundings.waylandPluginInstalled = [&] { return c.plugin; };
        surroundings.xDisplayOpens = [&] { return c.x; };
        surroundings.platformArgument = c.platformArgument;
        EXPECT_EQ(startPlatform(surroundings), c.expected)
            << c.wayland << c.plugin << c.x << c.platformArgument;
    }
}

TEST(StartDisplay, AStaleWaylandSocketAndNoXDisplayAnswerNothing) {
    // The runtime folder does not exist, so the Wayland name leads to no socket; with DISPLAY and
    // QT_QPA_PLATFORM unset, neither X nor a user's choice can answer instead.
    setenv("XDG_RUNTIME_DIR", "/nonexistent", 1);
    setenv("WAYLAND_DISPLAY", "wayland-9", 1);
    unsetenv("DISPLAY");
    unsetenv("QT_QPA_PLATFORM");
    char name[] = "glimmerlist";
    char* argv[] = {name, nullptr};
    EXPECT_EQ(startPlatform(processDisplaySurroundings(1, argv)), std::nullopt);
    EXPECT_EQ(noDisplayLine().find('\n'), std::string::npos);
}

} // namespace
} // namespace glimmer
