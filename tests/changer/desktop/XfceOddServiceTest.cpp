#include "DesktopTestTools.h"

#include "changer/desktop/UnreachableDesktop.h"
#include "changer/desktop/XfceDesktop.h"
#include "platform/failure/Failure.h"
#include "tests/support/TempDir.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace glimmer {
namespace {

// A service under the settings service's name whose replies have other types than the real
// one's: the backend must not read them as the real ones (GLib aborts here on a critical),
// and cannot read the picture back either, which it says.
TEST(XfceOddServiceTest, RepliesOfAnotherTypeAreNoProperties) {
    test::PrivateBus bus;
    if (!bus.started())
        GTEST_SKIP() << "needs dbus-daemon";
    test::TempDir dir;
    test::Helper service({FAKE_XFCONF, dir.file("sets")});
    ASSERT_TRUE(service.ready()) << service.line();

    g_log_set_always_fatal(GLogLevelFlags(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING));
    try {
        XfceDesktop([] { return XfcePlace{0, "monitorVirtual-1", 0}; }).store("/pics/a.bmp", true);
        ADD_FAILURE() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.description(), UnreachableDesktop::xfceNotKept());
    }
    g_log_set_always_fatal(GLogLevelFlags(G_LOG_LEVEL_ERROR));

    // With no group to go by, the current place's group is written.
    EXPECT_EQ(test::readBytes(dir.file("sets")),
              "/backdrop/screen0/monitorVirtual-1/workspace0/image-style\n"
              "/backdrop/screen0/monitorVirtual-1/workspace0/last-image\n");
}

} // namespace
} // namespace glimmer
