/*
 * Runs other programs for the desktop tests, either to their end with the output collected or in
 * the background for as long as an object lives. The background ones share a start that blocks
 * until the first line of output, which serves as the sign of readiness, and a stop that ends and
 * reaps them. A PrivateBus has to exist before the programs meant to use it, because they inherit
 * its address through the environment.
 */
#include "DesktopTestTools.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace glimmer::test {

namespace {

// The result points into the strings of args, which must outlive it unchanged; the closing null
// ends the list for the spawn call.
std::vector<char*> cArgs(std::vector<std::string>& args) {
    std::vector<char*> out;
    for (auto& a : args)
        out.push_back(a.data());
    out.push_back(nullptr);
    return out;
}

// Starts a program with a pipe on its standard output and reads its first line.
GPid startReadingLine(std::vector<std::string> argv, std::string* line) {
    auto args = cArgs(argv);
    GPid pid = 0;
    int out = -1;
    if (!g_spawn_async_with_pipes(nullptr, args.data(), nullptr,
                                  GSpawnFlags(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD),
                                  nullptr, nullptr, &pid, nullptr, &out, nullptr, nullptr))
        return 0;
    char c = 0;
    // End of output also ends the loop, so a program that exits silently leaves the line empty.
    // The pipe is then closed, so only this first line is ever seen.
    while (read(out, &c, 1) == 1 && c != '\n')
        *line += c;
    close(out);
    return pid;
}

void stop(GPid pid) {
    // A pid of 0 means nothing was started; passed to kill, it would signal the test's whole
    // process group.
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    int status = 0;
    // Needed because the child was spawned with DO_NOT_REAP_CHILD; without it a zombie would
    // remain.
    waitpid(pid, &status, 0);
    g_spawn_close_pid(pid);
}

} // namespace

ProgramResult runProgram(const std::vector<std::string>& argv) {
    std::vector<std::string> copy = argv;
    auto args = cArgs(copy);
    ProgramResult result;
    gchar* out = nullptr;
    gint status = 0;
    result.started = g_spawn_sync(nullptr, args.data(), nullptr, G_SPAWN_SEARCH_PATH, nullptr,
                                  nullptr, &out, nullptr, &status, nullptr);
    if (out) {
        result.out = out;
        g_free(out);
    }
    // A program ended by a signal has no exit code and keeps the -1.
    if (result.started && WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    return result;
}

PrivateBus::PrivateBus() {
    pid_ =
        startReadingLine({"dbus-daemon", "--session", "--nofork", "--print-address=1"}, &address_);
    if (!address_.empty())
        setenv("DBUS_SESSION_BUS_ADDRESS", address_.c_str(), 1);
}

PrivateBus::~PrivateBus() {
    stop(pid_);
}

Helper::Helper(const std::vector<std::string>& argv) {
    pid_ = startReadingLine(argv, &line_);
}

Helper::~Helper() {
    stop(pid_);
}

} // namespace glimmer::test
