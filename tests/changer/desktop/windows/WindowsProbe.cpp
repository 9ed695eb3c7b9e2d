// Cross-built with MinGW-w64 and run under Wine: the Windows desktop backend and FileExists
// on a real registry and file system, without Qt; and the registry's values read back whole
// (reg.exe cuts long ones short).
#include "changer/FileExists.h"
#include "changer/desktop/WindowsDesktop.h"
#include "platform/os/windows/WindowsText.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

// A REG_SZ value of HKCU "Control Panel\Desktop" as UTF-8, or "<missing>".
std::string desktopValue(const std::string& name) {
    wchar_t value[4096] = {};
    DWORD size = sizeof value - sizeof(wchar_t);
    if (RegGetValueW(HKEY_CURRENT_USER, L"Control Panel\\Desktop",
                     glimmer::os::wideText(name).c_str(), RRF_RT_REG_SZ, nullptr, value,
                     &size) != ERROR_SUCCESS)
        return "<missing>";
    return glimmer::os::utf8Text(value);
}

} // namespace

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
    if (command == "value" && argc == 3) {
        std::printf("%s\n", desktopValue(argv[2]).c_str());
        return 0;
    }
    std::fprintf(stderr, "usage: probe desktop t|n PATH | probe exists PATH | probe value NAME\n");
    return 2;
}
