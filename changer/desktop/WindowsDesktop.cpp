#include "changer/desktop/WindowsDesktop.h"

#include <windows.h>

namespace glimmer {

namespace {

// Query value, set value, create subkey, enumerate subkeys, notify and create link.
constexpr REGSAM desktopKeyAccess = 0x3F;

} // namespace

void WindowsDesktop::store(const std::string& bitmapPath, bool tiled) {
    HKEY key = nullptr;
    // A key that cannot be opened is passed over without a word; the reload still runs.
    if (RegOpenKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, desktopKeyAccess, &key) !=
        ERROR_SUCCESS)
        return;
    const char* tile = tiled ? "1" : "0";
    // Results go unexamined: a failed write is no message.
    RegSetValueExA(key, "Wallpaper", 0, REG_SZ, reinterpret_cast<const BYTE*>(bitmapPath.c_str()),
                   static_cast<DWORD>(bitmapPath.size() + 1));
    RegSetValueExA(key, "TileWallpaper", 0, REG_SZ, reinterpret_cast<const BYTE*>(tile), 2);
    RegCloseKey(key);
}

void WindowsDesktop::reload(const std::string& bitmapPath, bool) {
    // The system takes a writable buffer, though it only reads it.
    std::string path = bitmapPath;
    SystemParametersInfoA(SPI_SETDESKWALLPAPER, 0, path.data(),
                          SPIF_UPDATEINIFILE | SPIF_SENDCHANGE);
    SystemParametersInfoA(SPI_SETDESKPATTERN, 0, path.data(), 0);
}

} // namespace glimmer
