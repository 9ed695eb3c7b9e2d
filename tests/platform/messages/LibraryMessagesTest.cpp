/*
 * Checks that Qt and GLib stay off standard error unless GLIMMER_DEBUG asks for their messages.
 * Each run forks a child that sends its standard error to a file, installs both routes and logs
 * through several calls of both libraries; the parent waits for it and reads the file. The fork
 * keeps the process-wide handlers out of the test process.
 */
#include "platform/messages/LibraryMessages.h"
#include "platform/messages/QtLibraryMessages.h"
#include "tests/support/TempDir.h"

#include <QtGlobal>
#include <cstdlib>
#include <fcntl.h>
#include <glib.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace glimmer {
namespace {

// What a child that routes the messages and then lets Qt and GLib speak leaves on its
// standard error.
std::string stderrOfChattyChild(const char* glimmerDebug) {
    test::TempDir dir;
    const std::string out = dir.file("stderr");
    const pid_t child = ::fork();
    if (child == 0) {
        const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, 2);
        // A null pointer means the variable is unset, which is a different case from set but
        // empty.
        if (glimmerDebug)
            ::setenv("GLIMMER_DEBUG", glimmerDebug, 1);
        else
            ::unsetenv("GLIMMER_DEBUG");
        routeGlibMessages();
        routeQtMessages();
        qWarning("qt warns");
        qDebug("qt debugs");
        qCritical("qt is critical");
        g_warning("glib warns");
        g_message("glib says");
        // g_log and g_log_structured are separate ways into GLib's logging, so each needs a call
        // of its own here.
        g_log("Gtk", G_LOG_LEVEL_WARNING, "an old-style log");
        g_log_structured("GLib-GIO", G_LOG_LEVEL_WARNING, "MESSAGE", "a structured log");
        g_debug("glib debugs"); // only where G_MESSAGES_DEBUG asks, as GLib itself does
        g_log_structured("GLib-GIO", G_LOG_LEVEL_DEBUG, "MESSAGE", "a structured debug");
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // An ASSERT would not compile here, since it returns without a value.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    return test::readBytes(out);
}

TEST(LibraryMessages, QtAndGlibLeaveStandardErrorToUs) {
    for (const char* value : {static_cast<const char*>(nullptr), "", "0"})
        EXPECT_EQ(stderrOfChattyChild(value), "") << (value ? value : "(unset)");
}

TEST(LibraryMessages, ADeveloperReadsThemBehindGlimmerDebug) {
    ::unsetenv("G_MESSAGES_DEBUG");
    const std::string seen = stderrOfChattyChild("1");
    for (const char* text : {"qt: qt warns", "qt: qt debugs", "qt: qt is critical", "glib warns",
                             "glib says", "an old-style log", "a structured log"})
        EXPECT_NE(seen.find(text), std::string::npos) << text << " in [" << seen << "]";
    // GLIMMER_DEBUG alone does not bring out GLib's debug messages. An inherited G_MESSAGES_DEBUG
    // could, which is why it is unset first.
    for (const char* text : {"glib debugs", "a structured debug"})
        EXPECT_EQ(seen.find(text), std::string::npos) << text << " in [" << seen << "]";
    EXPECT_TRUE(libraryMessagesWanted("yes"));
    EXPECT_FALSE(libraryMessagesWanted("0"));
}

} // namespace
} // namespace glimmer
