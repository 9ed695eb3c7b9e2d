/*
 * Checks how the message route is chosen from the environment and from whether an X display really
 * opens. PrivateXServer starts an Xvfb of its own and learns its display number through a pipe.
 * The test then sets DISPLAY and GLIMMER_MESSAGES for each case in turn, and is skipped when no
 * server started.
 */
#include "changer/DisplayProbe.h"
#include "platform/messages/MessageRoute.h"

#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace glimmer {
namespace {

// A private X server; -displayfd tells when it is ready, so nothing waits on a clock.
class PrivateXServer {
public:
    PrivateXServer() {
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            const std::string fd = std::to_string(ready[1]);
            // -noreset: the server would otherwise reset, refusing connections meanwhile,
            // each time the probe's connection closes.
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-noreset",
                     "-screen", "0", "64x64x24", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(ready[1]);
        // The parent has closed its write end, so if Xvfb cannot be started the child's exit ends
        // the read and the number stays empty instead of the loop hanging.
        std::string number;
        char c;
        while (::read(ready[0], &c, 1) == 1 && c != '\n')
            number += c;
        ::close(ready[0]);
        if (!number.empty())
            display_ = ":" + number;
    }
    ~PrivateXServer() {
        // With pid_ still -1, kill would signal every process it may reach. Waiting afterwards
        // reaps the child.
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    const std::optional<std::string>& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::optional<std::string> display_;
};

void setOrUnset(const char* name, const char* value) {
    if (value)
        ::setenv(name, value, 1);
    else
        ::unsetenv(name);
}

TEST(DisplayProbe, TheChangerShowsBoxesOnlyWhenADisplayOpensAndStderrIsNotAsked) {
    PrivateXServer server;
    if (!server.display())
        GTEST_SKIP() << "Xvfb is not available";
    // Kept in a named string because the cases below hold pointers into it.
    const std::string live = *server.display();
    struct Case {
        const char* display;
        const char* messages;
        MessageRoute route;
    };
    const Case cases[] = {
        {live.c_str(), nullptr, MessageRoute::Screen},
        {live.c_str(), "", MessageRoute::Screen},
        {live.c_str(), "stderr", MessageRoute::Stderr},
        {nullptr, nullptr, MessageRoute::Stderr},
        {":97", nullptr, MessageRoute::Stderr}, // set but unreachable
        {"", nullptr, MessageRoute::Stderr},
    };
    for (const auto& c : cases) {
        setOrUnset("DISPLAY", c.display);
        setOrUnset("GLIMMER_MESSAGES", c.messages);
        EXPECT_EQ(chooseMessageRoute(displayCanBeOpened), c.route)
            << (c.display ? c.display : "(unset)") << " " << (c.messages ? c.messages : "(unset)");
    }
    // The last case left DISPLAY empty. Opening the live display once more shows that the server
    // still answers after earlier connections have closed.
    setOrUnset("DISPLAY", live.c_str());
    EXPECT_TRUE(displayCanBeOpened());
}

} // namespace
} // namespace glimmer
