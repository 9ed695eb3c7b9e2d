#include "changer/desktop/WlrootsDesktop.h"

#include "changer/desktop/BitmapPath.h"
#include "changer/desktop/DesktopFolders.h"
#include "changer/desktop/ProgramRun.h"
#include "changer/desktop/SwayDesktop.h"
#include "changer/desktop/UnreachableDesktop.h"
#include "changer/desktop/WaylandCompositor.h"

#include "platform/failure/FailurePolicy.h"
#include "platform/files/AtomicFile.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace glimmer {

namespace {

constexpr const char* clientName = "swaybg";

std::string readSmallFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::string text(4096, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(file.gcount()));
    return text;
}

} // namespace

std::string processStartTime(pid_t pid) {
    const std::string stat = readSmallFile("/proc/" + std::to_string(pid) + "/stat");
    // The program's name in parentheses may hold blanks and parentheses: count from the last.
    const auto close = stat.rfind(')');
    if (close == std::string::npos)
        return {};
    std::istringstream fields(stat.substr(close + 1));
    std::string field;
    // After the name: state is field 3 and the start time field 22.
    for (int index = 3; index <= 22; ++index)
        if (!(fields >> field))
            return {};
    return field;
}

namespace {

// The program a process runs, by its file name.
std::string programOf(pid_t pid) {
    char target[PATH_MAX];
    const ssize_t length =
        ::readlink(("/proc/" + std::to_string(pid) + "/exe").c_str(), target, sizeof target - 1);
    std::string program;
    if (length > 0) {
        program.assign(target, static_cast<std::size_t>(length));
    } else {
        // Another user's process hides its program; its command line still shows.
        const std::string commandLine = readSmallFile("/proc/" + std::to_string(pid) + "/cmdline");
        program = commandLine.substr(0, commandLine.find('\0'));
    }
    std::string name = program.substr(program.rfind('/') + 1);
    // An upgrade replaces the file under a running program.
    if (const auto deleted = name.find(" (deleted)"); deleted != std::string::npos)
        name.resize(deleted);
    return name;
}

// The start returns while the child may still be inside its exec, showing our program's
// name: the pid file must name a process that already is the client. The exec takes
// microseconds; a child that is gone ends the wait too.
void waitForExec(pid_t pid) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (programOf(pid) != clientName && ::kill(pid, 0) == 0 &&
           std::chrono::steady_clock::now() < until)
        std::this_thread::yield();
}

// A client that cannot show its surface (no such output, a picture it cannot read, a
// compositor that refuses it) ends within milliseconds of its start; one that still runs
// after this has drawn, or is drawing, its frame.
bool stillRunsAfterStart(pid_t pid) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    while (std::chrono::steady_clock::now() < until) {
        int status = 0;
        const pid_t ended = ::waitpid(pid, &status, WNOHANG);
        if (ended == pid || (ended < 0 && errno != EINTR))
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// The compositor must answer, and take a background client, before one is started: a client
// that cannot run there ends at once, and the run would end as if the picture showed.
void requireLayerShell() {
    const auto globals = waylandGlobals();
    if (!globals) {
        const char* display = std::getenv("WAYLAND_DISPLAY");
        throw Failure(Failure::InvalidCall,
                      UnreachableDesktop::compositorGone(display ? display : "wayland-0"));
    }
    if (!globals->contains(layerShellInterface))
        throw Failure(Failure::InvalidCall, UnreachableDesktop::noLayerShell());
}

} // namespace

bool isOurBackgroundClient(pid_t pid, const std::string& startTime) {
    if (pid <= 1 || startTime.empty() || processStartTime(pid) != startTime)
        return false;
    return programOf(pid) == clientName;
}

WlrootsDesktop::WlrootsDesktop(Placement placement, std::string client)
    : placement_(placement), client_(std::move(client)) {}

std::string WlrootsDesktop::pidFilePath() {
    const std::string folder = desktopRuntimeFolder();
    return folder.empty() ? std::string() : folder + "/swaybg.pid";
}

std::vector<std::string> WlrootsDesktop::arguments(const std::string& absolutePath, bool tiled,
                                                   Placement placement) {
    if (absolutePath.empty())
        return {"-o", "*", "-c", "#000000"};
    // An argument list: the path goes to the client as it is.
    return {"-o", "*", "-i", absolutePath, "-m", swayMode(tiled, placement)};
}

void WlrootsDesktop::store(const std::string& bitmapPath, bool tiled) {
    keyFile_.store(bitmapPath, tiled);
}

void WlrootsDesktop::reload(const std::string& bitmapPath, bool tiled) {
    if (bitmapPath.find('\0') != std::string::npos)
        return;
    requireLayerShell();
    const std::string pidFile = pidFilePath();
    pid_t previous = 0;
    std::string previousStart;
    if (!pidFile.empty())
        std::istringstream(readSmallFile(pidFile)) >> previous >> previousStart;

    // The new client first, then the old one ended: the outputs are never left bare.
    const pid_t started = startDetached(client_, arguments(bitmapPath, tiled, placement_));
    if (started < 0)
        throw Failure(Failure::InvalidCall, UnreachableDesktop::waylandWithoutClient());
    waitForExec(started);
    if (!stillRunsAfterStart(started))
        throw Failure(Failure::InvalidCall, UnreachableDesktop::clientEnded());
    if (!pidFile.empty())
        silent([&] {
            writeFileAtomically(pidFile,
                                std::to_string(started) + " " + processStartTime(started) + "\n");
        });
    if (previous != started && isOurBackgroundClient(previous, previousStart))
        ::kill(previous, SIGTERM);
}

} // namespace glimmer
