#include "changer/desktop/ProgramRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <signal.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>

extern char** environ;

namespace glimmer {

namespace {

pid_t spawn(const std::string& program, const std::vector<std::string>& args, bool detached) {
    std::vector<std::string> all{program};
    all.insert(all.end(), args.begin(), args.end());
    // These pointers lead into the strings of `all`, so that vector must be complete before the
    // loop and stay unchanged until the spawn call has returned.
    std::vector<char*> argv;
    for (auto& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Its own session: no terminal hang-up or group signal of the run's reaches it.
    if (detached)
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    pid_t pid = -1;
    // posix_spawnp returns an error number instead of setting errno, so zero is the only success.
    // A program name without a slash is searched for on PATH.
    const int started =
        posix_spawnp(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return started == 0 ? pid : -1;
}

} // namespace

std::optional<int> runProgram(const std::string& program, const std::vector<std::string>& args,
                              int timeLimitMs) {
    const pid_t pid = spawn(program, args, false);
    if (pid < 0)
        return std::nullopt;
    int status = 0;
    if (timeLimitMs > 0) {
        const auto until =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(timeLimitMs);
        pid_t ended = 0;
        while ((ended = waitpid(pid, &status, WNOHANG)) == 0 &&
               std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (ended == 0) {
            // Some clients wait for ever for a peer that never answers, and ignore SIGTERM.
            ::kill(pid, SIGKILL);
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            return 124;
        }
    } else {
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return WEXITSTATUS(status);
}

pid_t startDetached(const std::string& program, const std::vector<std::string>& args) {
    return spawn(program, args, true);
}

std::string findOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= folders.size()) {
        auto colon = folders.find(':', start);
        if (colon == std::string::npos)
            colon = folders.size();
        // An empty entry is the current folder.
        const std::string folder =
            colon > start ? folders.substr(start, colon - start) : std::string(".");
        const std::string candidate = folder + "/" + program;
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = colon + 1;
    }
    return {};
}

} // namespace glimmer
