// Cross-built with MinGW-w64 and run under Wine: the Windows desktop backend and FileExists
// on a real registry and file system, without Qt.
#include "changer/FileExists.h"
#include "changer/desktop/WindowsDesktop.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "desktop" && argc == 4) {
        glimmer::WindowsDesktop desktop;
        const bool tiled = std::string(argv[2]) == "t";
        desktop.store(argv[3], tiled);
        desktop.reload(argv[3], tiled);
        return 0;
    }
    if (command == "exists" && argc == 3) {
        std::printf("%d\n", glimmer::FileExists(argv[2]) ? 1 : 0);
        return 0;
    }
    std::fprintf(stderr, "usage: probe desktop t|n PATH | probe exists PATH\n");
    return 2;
}
