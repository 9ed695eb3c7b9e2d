#include "changer/desktop/KdeDesktop.h"
#include "changer/desktop/UnreachableDesktop.h"
#include "changer/desktop/XfceDesktop.h"
#include "platform/failure/Failure.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace glimmer {
namespace {

// No session bus at all: Xfce's settings are passed over; Plasma, which shows the picture
// only when its shell takes it, says that it did not.
TEST(UnreachableDesktopTest, NoBusIsQuietForXfceAndSaidForPlasma) {
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/glimmer-bus", 1);
    unsetenv("DISPLAY");
    EXPECT_NO_THROW(XfceDesktop([] { return XfcePlace{}; }).store("/pics/a.bmp", true));
    try {
        KdeDesktop().store("/pics/a.bmp", true);
        ADD_FAILURE() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.description(), UnreachableDesktop::plasmaMissing());
    }
}

} // namespace
} // namespace glimmer
