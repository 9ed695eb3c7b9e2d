#include "changer/desktop/SwayDesktop.h"

#include "changer/desktop/BitmapPath.h"
#include "changer/desktop/SwayPathWord.h"
#include "platform/failure/Failure.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace glimmer {

namespace {

// Runs the program without a shell, its output discarded (the run speaks only through
// message boxes); false when it could not start.
bool run(const std::string& program, const std::vector<std::string>& args) {
    std::vector<std::string> all{program};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int started = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0)
        return false;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return true;
}

} // namespace

SwayDesktop::SwayDesktop(std::string client) : client_(std::move(client)) {}

std::vector<std::string> SwayDesktop::arguments(const std::string& absolutePath, bool tiled) {
    // No picture: the compositor's own plain background.
    if (absolutePath.empty())
        return {"output", "*", "bg", "#000000", "solid_color"};
    return {"output", "*", "bg", swayPathWord(absolutePath), tiled ? "tile" : "center"};
}

void SwayDesktop::store(const std::string& bitmapPath, bool) {
    // A zero byte cannot travel in an argument.
    if (bitmapPath.find('\0') != std::string::npos)
        throw Failure::of(Failure::InvalidCall);
}

void SwayDesktop::reload(const std::string& bitmapPath, bool tiled) {
    if (bitmapPath.find('\0') != std::string::npos)
        return;
    // Every bg command restarts the compositor's background client, which reads the file
    // again, so the same path still shows the new picture.
    run(client_, arguments(absoluteBitmapPath(bitmapPath), tiled));
}

} // namespace glimmer
