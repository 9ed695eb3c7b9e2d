#pragma once

#include <functional>
#include <optional>
#include <string>

namespace glimmer {

// What the List Maker can start on, looked at before Qt starts: Qt ends the program with an
// abort when its platform cannot open a display.
struct DisplaySurroundings {
    std::function<std::optional<std::string>(const char* name)> variable;
    std::function<bool()> waylandAnswers; // the compositor WAYLAND_DISPLAY names accepts us
    std::function<bool()> waylandPluginInstalled;
    std::function<bool()> xDisplayOpens;
    bool platformArgument = false; // -platform on the command line
};

// The Qt platform to start on: "" to leave the choice to Qt (the user named one), "wayland"
// or "xcb"; nullopt when no display answers.
std::optional<std::string> startPlatform(const DisplaySurroundings& surroundings);

// This process's surroundings.
DisplaySurroundings processDisplaySurroundings(int argc, char** argv);

// The one line said on standard error when no display answers.
std::string noDisplayLine();

} // namespace glimmer
