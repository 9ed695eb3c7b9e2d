#pragma once

#include "changer/desktop/Desktop.h"

namespace glimmer {

// The registry values "Wallpaper" and "TileWallpaper" of HKCU "Control Panel\Desktop", then
// the system's own reload. Since Windows 7 the placement is the pair "WallpaperStyle" and
// "TileWallpaper" (tiles are 0 and 1): a tiled run sets the style to 0 and remembers the
// user's, and the next run that is not tiled gives it back unless the user chose another
// meanwhile. A path the setting cannot hold (260 characters or more) is failure 75, and then
// nothing is stored or reloaded.
class WindowsDesktop : public Desktop {
public:
    void store(const std::string& bitmapPath, bool tiled) override;
    void reload(const std::string& bitmapPath, bool tiled) override;
};

} // namespace glimmer
