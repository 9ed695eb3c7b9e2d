#pragma once

#include "changer/desktop/Desktop.h"

namespace glimmer {

// The registry values "Wallpaper" and "TileWallpaper" of HKCU "Control Panel\Desktop",
// then the system's own reload. The path goes in as the bytes it has (the 8-bit code page).
class WindowsDesktop : public Desktop {
public:
    void store(const std::string& bitmapPath, bool tiled) override;
    void reload(const std::string& bitmapPath, bool tiled) override;
};

} // namespace glimmer
