#include "DesktopTestTools.h"

#include "changer/desktop/UnreachableDesktop.h"
#include "changer/desktop/WlrootsDesktop.h"
#include "platform/failure/Failure.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

namespace glimmer {
namespace {

// The arguments of a running process, after its name. A process that is still inside its
// exec shows none yet: read again, for at most five seconds.
std::vector<std::string> argumentsOf(pid_t pid) {
    const std::string file = "/proc/" + std::to_string(pid) + "/cmdline";
    std::string bytes = test::readBytes(file);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (bytes.empty() && std::chrono::steady_clock::now() < until) {
        std::this_thread::yield();
        bytes = test::readBytes(file);
    }
    std::vector<std::string> fields;
    for (std::size_t from = 0; from < bytes.size();) {
        const auto nul = bytes.find('\0', from);
        fields.push_back(bytes.substr(from, nul - from));
        from = nul + 1;
    }
    if (!fields.empty())
        fields.erase(fields.begin());
    return fields;
}

// Alive and not a zombie left for its parent (the test) to collect.
bool running(pid_t pid) {
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid)
        return false;
    return ::kill(pid, 0) == 0;
}

// Waits, at most five seconds, for a child that should have been sent its end.
bool endsSoon(pid_t pid) {
    const int fd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (fd < 0)
        return false;
    pollfd ready{fd, POLLIN, 0};
    const bool ended = ::poll(&ready, 1, 5000) == 1;
    ::close(fd);
    if (ended)
        ::waitpid(pid, nullptr, 0);
    return ended;
}

class WlrootsDesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        oldPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
        setenv("PATH", (std::string(FAKE_CLIENT_DIR) + ":" + oldPath_).c_str(), 1);
        setenv("XDG_RUNTIME_DIR", runtime_.path().c_str(), 1);
        setenv("XDG_CONFIG_HOME", config_.path().c_str(), 1);
        setenv("WAYLAND_DISPLAY", "stand-in", 1);
        compositor_ = std::make_unique<test::Helper>(
            std::vector<std::string>{FAKE_COMPOSITOR, "stand-in", "layer-shell"});
        ASSERT_TRUE(compositor_->ready()) << compositor_->line();
    }
    void TearDown() override {
        for (pid_t pid : started_)
            if (running(pid)) {
                ::kill(pid, SIGTERM);
                ::waitpid(pid, nullptr, 0);
            }
        setenv("PATH", oldPath_.c_str(), 1);
        unsetenv("XDG_RUNTIME_DIR");
        unsetenv("XDG_CONFIG_HOME");
        unsetenv("WAYLAND_DISPLAY");
    }
    // One run; the client it started (0 for none), as the pid file names it.
    pid_t run(const std::string& path, bool tiled, Placement placement = Placement::Centre) {
        WlrootsDesktop desktop(placement);
        // As a run does it: a path the key file cannot hold (a line break) is reported, and
        // the picture is still shown.
        try {
            desktop.store(path, tiled);
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.number(), 5);
            EXPECT_NE(path.find('\n'), std::string::npos) << path;
        }
        desktop.reload(path, tiled);
        std::istringstream pidFile(std::filesystem::exists(pidFile_) ? test::readBytes(pidFile_)
                                                                     : std::string());
        pid_t pid = 0;
        pidFile >> pid;
        if (pid > 0 && (started_.empty() || started_.back() != pid))
            started_.push_back(pid);
        return pid;
    }

    test::TempDir runtime_, config_;
    std::unique_ptr<test::Helper> compositor_;
    std::string pidFile_ = runtime_.file("glimmerfold/swaybg.pid");
    std::vector<pid_t> started_;
    std::string oldPath_;
};

TEST_F(WlrootsDesktopTest, EveryOutputGetsThePictureInTheStyleAsked) {
    const struct {
        std::string path;
        bool tiled;
        Placement placement;
        std::vector<std::string> args;
    } cases[] = {
        {"/pics/a.bmp", true, Placement::Fill, {"-o", "*", "-i", "/pics/a.bmp", "-m", "tile"}},
        {"/pics/a.bmp", false, Placement::Centre, {"-o", "*", "-i", "/pics/a.bmp", "-m", "center"}},
        {"/pics/a.bmp", false, Placement::Fit, {"-o", "*", "-i", "/pics/a.bmp", "-m", "fit"}},
        {"/pics/$(x) \"q\" 'a;b' \\\n.bmp",
         false,
         Placement::Stretch,
         {"-o", "*", "-i", "/pics/$(x) \"q\" 'a;b' \\\n.bmp", "-m", "stretch"}},
        {"", false, Placement::Fill, {"-o", "*", "-c", "#000000"}},
    };
    for (const auto& c : cases) {
        const pid_t client = run(c.path, c.tiled, c.placement);
        ASSERT_GT(client, 0) << c.path;
        EXPECT_EQ(argumentsOf(client), c.args) << c.path;
    }
    EXPECT_EQ(test::readBytes(config_.file("glimmerfold/desktop")),
              "Wallpaper=\nTileWallpaper=0\n");
}

TEST_F(WlrootsDesktopTest, EachRunEndsThePreviousRunsClientOnly) {
    for (int round = 0; round < 6; ++round)
        run("/pics/a.bmp", round % 2 == 0);
    ASSERT_EQ(started_.size(), 6u);
    for (std::size_t i = 0; i + 1 < started_.size(); ++i)
        EXPECT_TRUE(endsSoon(started_[i])) << "client " << i << " still runs";
    EXPECT_TRUE(running(started_.back()));
    std::istringstream pidFile(test::readBytes(pidFile_));
    pid_t recorded = 0;
    std::string startTime;
    pidFile >> recorded >> startTime;
    EXPECT_EQ(startTime, processStartTime(recorded));
}

TEST_F(WlrootsDesktopTest, APidFileNamingAnotherProgramEndsNothing) {
    // A long-lived process that is no background client: the test program itself, and one
    // whose start time is not the recorded one.
    std::filesystem::create_directories(runtime_.file("glimmerfold"));
    const pid_t self = ::getpid();
    for (const std::string& record :
         {std::to_string(self) + " " + processStartTime(self) + "\n", std::to_string(self) + " 1\n",
          std::string("1 1\n"), std::string("garbage\n")}) {
        test::writeBytes(pidFile_, record);
        run("/pics/a.bmp", true);
        EXPECT_TRUE(::kill(self, 0) == 0);
    }
    // A client of ours whose start time does not match (its pid came back to another one).
    const pid_t last = run("/pics/a.bmp", true);
    test::writeBytes(pidFile_, std::to_string(last) + " 1\n");
    run("/pics/a.bmp", true);
    EXPECT_TRUE(running(last));
}

// Where the picture cannot show, the run says so and what to do, and starts nothing or
// leaves the previous client: a missing client, no compositor at the display named (a
// session that ended), one that takes no background client, a client that ends at once.
TEST_F(WlrootsDesktopTest, WhereThePictureCannotShowTheRunSaysWhy) {
    const pid_t before = run("/pics/a.bmp", true);
    ASSERT_GT(before, 0);
    test::Helper plain({FAKE_COMPOSITOR, "plain", "none"});
    ASSERT_TRUE(plain.ready()) << plain.line();
    const struct {
        const char* what;
        const char* display;
        const char* client;
        std::string message;
    } cases[] = {
        {"no client", "stand-in", "no-such-client", UnreachableDesktop::waylandWithoutClient()},
        {"no compositor", "gone", "swaybg", UnreachableDesktop::compositorGone("gone")},
        {"no layer shell", "plain", "swaybg", UnreachableDesktop::noLayerShell()},
        {"client ends at once", "stand-in", "false", UnreachableDesktop::clientEnded()},
    };
    for (const auto& c : cases) {
        setenv("WAYLAND_DISPLAY", c.display, 1);
        WlrootsDesktop desktop(Placement::Centre, c.client);
        try {
            desktop.reload("/pics/a.bmp", false);
            ADD_FAILURE() << c.what << ": no failure";
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.number(), 5) << c.what;
            EXPECT_EQ(failure.description(), c.message) << c.what;
        }
        EXPECT_TRUE(running(before)) << c.what << ": the client that shows the picture ended";
    }
    EXPECT_NE(UnreachableDesktop::compositorGone("gone").find("SWAYSOCK"), std::string::npos);
}

} // namespace
} // namespace glimmer
