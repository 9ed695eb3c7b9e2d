/*
 * Checks the screen, monitor and workspace that findXfcePlace reports, first without a display and
 * then on a virtual X server whose root window property the test sets itself.
 */
#include "DesktopTestTools.h"

#include "changer/desktop/XfcePlace.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace glimmer {
namespace {

TEST(XfcePlaceTest, WithoutADisplayTheFirstPlace) {
    unsetenv("DISPLAY");
    XfcePlace place = findXfcePlace();
    EXPECT_EQ(place.screen, 0);
    EXPECT_EQ(place.monitor, "monitor0");
    EXPECT_EQ(place.workspace, 0);
}

TEST(XfcePlaceTest, TheDisplaysOutputAndCurrentWorkspace) {
    // With -displayfd 1 the server picks a free display number and prints it, which becomes
    // DISPLAY below.
    test::Helper server(
        {"Xvfb", "-displayfd", "1", "-noreset", "-nolisten", "tcp", "-screen", "0", "320x240x24"});
    if (server.line().empty())
        GTEST_SKIP() << "needs Xvfb";
    setenv("DISPLAY", (":" + server.line()).c_str(), 1);

    EXPECT_EQ(findXfcePlace().workspace, 0); // no window manager has said anything yet
    auto set = test::runProgram({"xprop", "-root", "-f", "_NET_CURRENT_DESKTOP", "32c", "-set",
                                 "_NET_CURRENT_DESKTOP", "3"});
    ASSERT_EQ(set.exitCode, 0);
    XfcePlace place = findXfcePlace();
    EXPECT_EQ(place.screen, 0);
    EXPECT_EQ(place.workspace, 3);
    // The virtual server has one output; the desktop names the monitor after it.
    EXPECT_EQ(place.monitor.rfind("monitor", 0), 0u);
    EXPECT_GT(place.monitor.size(), std::string("monitor").size());
    // The name monitor0 is the answer without a display, so another name shows that the output was
    // really read.
    EXPECT_NE(place.monitor, "monitor0");
    unsetenv("DISPLAY");
}

} // namespace
} // namespace glimmer
