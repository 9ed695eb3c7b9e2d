#include "changer/desktop/WindowsDesktop.h"

#include "changer/desktop/PlacementMemory.h"
#include "platform/failure/Failure.h"
#include "platform/os/windows/WindowsText.h"

#include <windows.h>

#include <optional>

namespace glimmer {

namespace {

// Query value, set value, create subkey, enumerate subkeys, notify and create link.
constexpr REGSAM desktopKeyAccess = 0x3F;

// The memory holds the style with the tiling flag beside it: a style of 0 with tiles off is
// the user's own centring, not the tiling a run of ours left.
constexpr const char* kMemoryKey = "windows WallpaperStyle TileWallpaper";
constexpr const char* kTiledPair = "0 1";

std::optional<std::string> readText(HKEY key, const wchar_t* name) {
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExW(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        type != REG_SZ)
        return std::nullopt;
    std::wstring value(size / sizeof(wchar_t) + 1, L'\0');
    size = DWORD(value.size() * sizeof(wchar_t));
    if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(value.data()), &size) !=
            ERROR_SUCCESS ||
        type != REG_SZ)
        return std::nullopt;
    value.resize(size / sizeof(wchar_t));
    while (!value.empty() && value.back() == L'\0')
        value.pop_back();
    return os::utf8Text(value);
}

void writeText(HKEY key, const wchar_t* name, const std::string& text) {
    const std::wstring wide = os::wideText(text);
    RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(wide.c_str()),
                   DWORD((wide.size() + 1) * sizeof(wchar_t)));
}

// The style to write, or nullopt to leave it; "" removes it. `style` and `tile` are what the
// key holds ("" where a value is not there). Windows' style is the user's own: without a
// remembered one it stays.
std::optional<std::string> styleFor(bool tiled, const std::string& style, const std::string& tile) {
    // A style that was not there is given back as not there.
    const std::string current = (style.empty() ? "-" : style) + " " + tile;
    PlacementMemory memory = PlacementMemory::load();
    const auto pair = memory.placementFor(kMemoryKey, tiled, current, kTiledPair,
                                          [](const std::string&) { return std::nullopt; });
    memory.save();
    if (!pair)
        return std::nullopt;
    const std::string chosen = pair->substr(0, pair->find(' '));
    return chosen == "-" ? "" : chosen;
}

// The system's wallpaper setting holds a path of fewer than 260 characters and cuts a longer
// one short, which names another file.
bool fitsTheSetting(const std::string& path) {
    return os::wideText(path).size() < MAX_PATH;
}

} // namespace

void WindowsDesktop::store(const std::string& bitmapPath, bool tiled) {
    if (!fitsTheSetting(bitmapPath))
        throw Failure::of(Failure::PathFileAccess);
    HKEY key = nullptr;
    // A key that cannot be opened is passed over without a word; the reload still runs.
    if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, desktopKeyAccess, &key) !=
        ERROR_SUCCESS)
        return;
    const auto style = styleFor(tiled, readText(key, L"WallpaperStyle").value_or(""),
                                readText(key, L"TileWallpaper").value_or(""));
    // Results go unexamined: a failed write is no message.
    writeText(key, L"Wallpaper", bitmapPath);
    writeText(key, L"TileWallpaper", tiled ? "1" : "0");
    if (style && !style->empty())
        writeText(key, L"WallpaperStyle", *style);
    else if (style)
        RegDeleteValueW(key, L"WallpaperStyle");
    RegCloseKey(key);
}

void WindowsDesktop::reload(const std::string& bitmapPath, bool) {
    // Nothing was stored: the desktop keeps what it shows.
    if (!fitsTheSetting(bitmapPath))
        return;
    // The system takes a writable buffer, though it only reads it.
    std::wstring path = os::wideText(bitmapPath);
    path.push_back(L'\0');
    SystemParametersInfoW(SPI_SETDESKWALLPAPER, 0, path.data(),
                          SPIF_UPDATEINIFILE | SPIF_SENDCHANGE);
    SystemParametersInfoW(SPI_SETDESKPATTERN, 0, path.data(), 0);
}

} // namespace glimmer
