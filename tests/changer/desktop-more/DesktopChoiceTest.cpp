/*
 * Checks which desktop backend chooseDesktop picks from the environment. Each case sets or unsets
 * the three variables, asks for a desktop and compares its dynamic type. A name in
 * GLIMMERFOLD_DESKTOP outranks the session's own, and SWAYSOCK counts when the session names no
 * desktop.
 */
#include "changer/desktop/DesktopChooser.h"
#include "changer/desktop/KdeDesktop.h"
#include "changer/desktop/SwayDesktop.h"
#include "changer/desktop/XfceDesktop.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace glimmer {
namespace {

enum class Ours { Xfce, Kde, Sway, Other };

// Anything that is none of the three classes, a null pointer included, becomes Other.
Ours kindOf(const Desktop* d) {
    if (dynamic_cast<const XfceDesktop*>(d))
        return Ours::Xfce;
    if (dynamic_cast<const KdeDesktop*>(d))
        return Ours::Kde;
    if (dynamic_cast<const SwayDesktop*>(d))
        return Ours::Sway;
    return Ours::Other;
}

TEST(DesktopChoiceTest, NamesAndSessionsPickTheirBackend) {
    struct Case {
        const char* forced;
        const char* current;
        const char* swaysock;
        Ours expected;
    };
    // Names match in any case, and in a colon-separated list the first known one wins: "Kde:XFCE"
    // gives Kde even with a sway socket.
    const Case cases[] = {
        {"xfce", nullptr, nullptr, Ours::Xfce},
        {"kde", "XFCE", nullptr, Ours::Kde},
        {"sway", nullptr, nullptr, Ours::Sway},
        {nullptr, "XFCE", nullptr, Ours::Xfce},
        {nullptr, "KDE", nullptr, Ours::Kde},
        {nullptr, "sway", nullptr, Ours::Sway},
        {nullptr, "unknown:xfce", nullptr, Ours::Xfce},
        {nullptr, "Kde:XFCE", "/run/sway.sock", Ours::Kde},
        {nullptr, nullptr, "/run/sway.sock", Ours::Sway},
        {nullptr, "", "", Ours::Other},
        {nullptr, "LXQt", nullptr, Ours::Other},
        {"none", "KDE", "/run/sway.sock", Ours::Other},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.forced ? c.forced : "-") + " " + (c.current ? c.current : "-") +
                     " " + (c.swaysock ? c.swaysock : "-"));
        // Null removes the variable, while "" sets it to empty; the cases use both.
        auto set = [](const char* name, const char* value) {
            if (value)
                setenv(name, value, 1);
            else
                unsetenv(name);
        };
        set("GLIMMERFOLD_DESKTOP", c.forced);
        set("XDG_CURRENT_DESKTOP", c.current);
        set("SWAYSOCK", c.swaysock);
        // Keeps the display the tests were started under from affecting the choice.
        unsetenv("DISPLAY");
        auto desktop = chooseDesktop();
        ASSERT_TRUE(desktop);
        EXPECT_EQ(kindOf(desktop.get()), c.expected);
    }
}

} // namespace
} // namespace glimmer
