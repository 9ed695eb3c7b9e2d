#include "changer/desktop/KdeDesktop.h"
#include "changer/desktop/XfceDesktop.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace glimmer {
namespace {

// No session bus at all: the bus backends give up without a message.
TEST(UnreachableDesktopTest, NoBusIsQuiet) {
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/glimmer-bus", 1);
    unsetenv("DISPLAY");
    EXPECT_NO_THROW(XfceDesktop([] { return XfcePlace{}; }).store("/pics/a.bmp", true));
    EXPECT_NO_THROW(KdeDesktop().store("/pics/a.bmp", true));
}

} // namespace
} // namespace glimmer
