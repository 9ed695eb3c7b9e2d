// The X error trap and the connection's loss against a real server of the test's own.
#include "tests/changer/desktop/DesktopTestTools.h"

#include "platform/failure/Failure.h"

#include <gtest/gtest.h>

// Xlib after GoogleTest: its macros (None ...) break GoogleTest's headers.
#include "changer/desktop/XConnection.h"
#include "changer/desktop/XErrorTrap.h"

#include <cstdlib>
#include <memory>
#include <optional>

using namespace glimmer;

namespace {

// An id that no client has: requests on it fail.
constexpr Pixmap nothing = 0x3ffff1;

int untrapped(Display*, XErrorEvent*) {
    ADD_FAILURE() << "an error reached the handler outside the traps";
    return 0;
}

class XServer : public ::testing::Test {
protected:
    void SetUp() override {
        server_.emplace(std::vector<std::string>{"Xvfb", "-displayfd", "1", "-noreset", "-nolisten",
                                                 "tcp", "-screen", "0", "64x64x24"});
        if (server_->line().empty())
            GTEST_SKIP() << "needs Xvfb";
        setenv("DISPLAY", (":" + server_->line()).c_str(), 1);
        connection_ = XConnection::open();
        ASSERT_TRUE(connection_);
        display_ = connection_->display();
        XSetErrorHandler(&untrapped);
    }
    void TearDown() override {
        connection_.reset();
        server_.reset();
        unsetenv("DISPLAY");
    }
    void stopServer() { server_.reset(); }

    std::optional<test::Helper> server_;
    std::unique_ptr<XConnection> connection_;
    Display* display_ = nullptr;
};

TEST_F(XServer, ATrapSeesTheErrorsOfItsOwnRequestsOnly) {
    {
        XErrorTrap trap(display_);
        XFreePixmap(display_, nothing); // no reply: the error comes when someone waits
        EXPECT_TRUE(trap.failed());
    }
    {
        XErrorTrap trap(display_);
        XSync(display_, False);
        EXPECT_FALSE(trap.failed());
    }
    // An error still on its way when an inner trap is set is the outer trap's...
    {
        XErrorTrap outer(display_);
        XFreePixmap(display_, nothing);
        {
            XErrorTrap inner(display_);
            XNoOp(display_);
            EXPECT_FALSE(inner.failed());
        }
        EXPECT_TRUE(outer.failed());
    }
    // ...and an inner trap's error is not the outer one's, even when it comes after the
    // inner trap has gone.
    {
        XErrorTrap outer(display_);
        {
            XErrorTrap inner(display_);
            XFreePixmap(display_, nothing);
        }
        EXPECT_FALSE(outer.failed());
    }
    // The handler outside the traps is back.
    EXPECT_EQ(XSetErrorHandler(&untrapped), &untrapped);
}

TEST_F(XServer, ALostServerIsFailure57AndTheProgramGoesOn) {
    EXPECT_FALSE(connection_->lost());
    EXPECT_NO_THROW(connection_->throwIfLost());
    stopServer();
    XNoOp(display_);
    XSync(display_, False); // Xlib's own handler would end the program here
    EXPECT_TRUE(connection_->lost());
    try {
        connection_->throwIfLost();
        ADD_FAILURE() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.number(), 57);
        EXPECT_EQ(failure.description(), "Device I/O error");
    }
    // Later requests return at once.
    Window root;
    int x, y;
    unsigned width, height, border, depth;
    EXPECT_FALSE(XGetGeometry(display_, DefaultRootWindow(display_), &root, &x, &y, &width, &height,
                              &border, &depth));
}

} // namespace
