#pragma once

#include "changer/desktop/Desktop.h"

namespace glimmer {

// The "none" backend: the key file $XDG_CONFIG_HOME/glimmerfold/desktop with exactly the
// lines "Wallpaper=PATH" and "TileWallpaper=0|1", LF-terminated; no reload.
class KeyFileDesktop : public Desktop {
public:
    void store(const std::string& bitmapPath, bool tiled) override;
    void reload(const std::string&, bool) override {}

    static std::string keyFilePath();
};

} // namespace glimmer
