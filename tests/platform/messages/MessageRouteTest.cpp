/*
 * Checks how the route for messages follows from the text of a variable and a probe for a screen,
 * and which Qt platform names count as having one.
 */
#include "platform/messages/MessageRoute.h"

#include <gtest/gtest.h>

namespace glimmer {
namespace {

TEST(MessageRoute, StandardErrorWhenAskedForOrWithoutAScreen) {
    const struct {
        const char* variable;
        bool screen;
        MessageRoute route;
    } cases[] = {
        {"stderr", true, MessageRoute::Stderr},  {nullptr, true, MessageRoute::Screen},
        {"", true, MessageRoute::Screen},        {"STDERR", true, MessageRoute::Screen},
        {"stderr ", true, MessageRoute::Screen}, {nullptr, false, MessageRoute::Stderr},
        {"box", false, MessageRoute::Stderr},    {"stderr", false, MessageRoute::Stderr},
    };
    // Only the exact text stderr forces the route: STDERR or a trailing blank counts as not asked
    // for, and then the screen decides.
    for (const auto& c : cases) {
        int looks = 0;
        // Counts its calls, so the test sees whether the probe ran as well as what came of it.
        const auto screen = [&] {
            ++looks;
            return c.screen;
        };
        EXPECT_EQ(chooseMessageRoute(c.variable, screen), c.route)
            << (c.variable ? c.variable : "(unset)") << " " << c.screen;
        // Asked for standard error, the screen is not even looked for (probing costs).
        EXPECT_EQ(looks, c.variable && std::string(c.variable) == "stderr" ? 0 : 1);
    }
}

TEST(MessageRoute, QtPlatformsWithoutAScreen) {
    for (const char* name : {"xcb", "wayland", "eglfs"})
        EXPECT_TRUE(qtPlatformHasScreen(name)) << name;
    for (const char* name : {"offscreen", "minimal"})
        EXPECT_FALSE(qtPlatformHasScreen(name)) << name;
}

} // namespace
} // namespace glimmer
