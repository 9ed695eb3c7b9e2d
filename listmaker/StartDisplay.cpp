/*
 * Finds out which display server really answers before Qt is started, and names the Qt platform to
 * match. The decision in startPlatform() works only through the functions in DisplaySurroundings,
 * which processDisplaySurroundings() fills with probes of the real environment, sockets and plugin
 * folder. The probes open a connection and close it again at once, so nothing is left open for Qt.
 */
#include "listmaker/StartDisplay.h"

#include <QLibraryInfo>

#include <X11/Xlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace glimmer {

namespace {

// Keeps an unset variable (nullopt) apart from one set to nothing (""), and copies the value
// because getenv's memory may change when the environment does.
std::optional<std::string> environmentValue(const char* name) {
    const char* value = std::getenv(name);
    if (!value)
        return std::nullopt;
    return std::string(value);
}

// A compositor that answers accepts a connection on its socket: a name relative to
// XDG_RUNTIME_DIR, or an absolute path.
bool waylandSocketAnswers() {
    const auto display = environmentValue("WAYLAND_DISPLAY");
    if (!display || display->empty())
        return false;
    std::string path = *display;
    // With WAYLAND_DISPLAY "wayland-0" and XDG_RUNTIME_DIR "/run/user/1000" the socket is
    // "/run/user/1000/wayland-0".
    if (path.front() != '/') {
        const auto runtime = environmentValue("XDG_RUNTIME_DIR");
        if (!runtime || runtime->empty())
            return false;
        path = *runtime + "/" + path;
    }
    sockaddr_un address{};
    // The path and its closing zero must both fit: in the 108 bytes Linux gives sun_path, 107
    // characters pass and 108 are refused.
    if (path.size() >= sizeof address.sun_path)
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // A socket file left behind by a compositor that has ended still exists, but connecting to it
    // fails; that is why the file's presence is not enough.
    const bool answered = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return answered;
}

bool xDisplayOpens() {
    const auto display = environmentValue("DISPLAY");
    if (!display || display->empty())
        return false;
    // Null makes Xlib take the name from DISPLAY, the variable just checked.
    Display* opened = XOpenDisplay(nullptr);
    if (!opened)
        return false;
    XCloseDisplay(opened);
    return true;
}

bool waylandPluginInstalled() {
    const std::filesystem::path plugins =
        QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString();
    // With an error code, a folder that can't be examined counts as no plugin instead of throwing.
    std::error_code error;
    return std::filesystem::exists(plugins / "platforms" / "libqwayland-generic.so", error);
}

} // namespace

// The order matters: a platform the user named wins without any probe, then Wayland if both its
// socket and its plugin are there, then X. A Wayland session without the plugin can so still start
// through its X server. An empty string and nullopt differ: the first lets Qt choose, the second
// means there is nothing to start on.
std::optional<std::string> startPlatform(const DisplaySurroundings& surroundings) {
    if (const auto named = surroundings.variable("QT_QPA_PLATFORM");
        (named && !named->empty()) || surroundings.platformArgument)
        return std::string();
    if (surroundings.waylandAnswers() && surroundings.waylandPluginInstalled())
        return std::string("wayland");
    if (surroundings.xDisplayOpens())
        return std::string("xcb");
    return std::nullopt;
}

DisplaySurroundings processDisplaySurroundings(int argc, char** argv) {
    // The functions stand in the order of the struct's fields; three of them have the same type,
    // so a swap would still compile.
    DisplaySurroundings surroundings{environmentValue, waylandSocketAnswers, waylandPluginInstalled,
                                     xDisplayOpens};
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            surroundings.platformArgument = true;
    return surroundings;
}

std::string noDisplayLine() {
    return "glimmerlist: no display to show the List Maker on: neither WAYLAND_DISPLAY nor "
           "DISPLAY names one that answers (on Wayland it needs the qt6-wayland package)";
}

} // namespace glimmer
