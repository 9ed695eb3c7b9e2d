#include "listmaker/StartDisplay.h"

namespace glimmer {

// Windows has one display, and Qt's own platform for it.
std::optional<std::string> startPlatform(const DisplaySurroundings&) {
    return std::string();
}

DisplaySurroundings processDisplaySurroundings(int, char**) {
    return {};
}

std::string noDisplayLine() {
    return {};
}

} // namespace glimmer
