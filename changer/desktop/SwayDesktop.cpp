#include "changer/desktop/SwayDesktop.h"

#include "changer/desktop/BitmapPath.h"
#include "changer/desktop/ProgramRun.h"
#include "changer/desktop/SwayPathWord.h"
#include "changer/desktop/UnreachableDesktop.h"
#include "platform/failure/Failure.h"

namespace glimmer {

const char* swayMode(bool tiled, Placement placement) {
    if (tiled)
        return "tile";
    switch (placement) {
    case Placement::Stretch:
        return "stretch";
    case Placement::Fit:
        return "fit";
    case Placement::Fill:
        return "fill";
    case Placement::Centre:
        break;
    }
    return "center";
}

SwayDesktop::SwayDesktop(Placement placement, std::string client, std::string socket)
    : placement_(placement), client_(std::move(client)), socket_(std::move(socket)) {}

std::vector<std::string> SwayDesktop::arguments(const std::string& absolutePath, bool tiled,
                                                Placement placement) {
    // No picture: the compositor's own plain background.
    if (absolutePath.empty())
        return {"output", "*", "bg", "#000000", "solid_color"};
    return {"output", "*", "bg", swayPathWord(absolutePath), swayMode(tiled, placement)};
}

namespace {

// A zero byte cannot travel in an argument, and the compositor reads a line break in a
// command as the end of that command.
bool fitsACommand(const std::string& path) {
    return path.find_first_of(std::string("\0\n", 2)) == std::string::npos;
}

} // namespace

void SwayDesktop::store(const std::string& bitmapPath, bool) {
    if (!fitsACommand(bitmapPath))
        throw Failure::of(Failure::InvalidCall);
}

void SwayDesktop::reload(const std::string& bitmapPath, bool tiled) {
    if (!fitsACommand(bitmapPath))
        return;
    // Every bg command restarts the compositor's background client, which reads the file
    // again, so the same path still shows the new picture.
    std::vector<std::string> args;
    if (!socket_.empty())
        args = {"-s", socket_};
    for (auto& word : arguments(bitmapPath, tiled, placement_))
        args.push_back(std::move(word));
    // The client ends with 0 only when the compositor answered that it took the command.
    const auto status = runProgram(client_, args);
    if (!status)
        throw Failure(Failure::InvalidCall, UnreachableDesktop::swayClientMissing());
    if (*status != 0)
        throw Failure(Failure::InvalidCall, UnreachableDesktop::swayRefused(*status));
}

} // namespace glimmer
