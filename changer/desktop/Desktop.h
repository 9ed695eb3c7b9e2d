#pragma once

#include <string>

namespace glimmer {

// One desktop's way of making a bitmap the wallpaper. The bitmap is already written; a
// backend computes no pixels of its own beyond placing it.
class Desktop {
public:
    virtual ~Desktop() = default;
    // Stores the two settings. Failure 5 when this desktop cannot store the path; a desktop
    // that cannot be reached at all fails without a message of its own (the caller decides).
    virtual void store(const std::string& bitmapPath, bool tiled) = 0;
    // Asks the desktop to show what is stored. Runs even when store failed.
    virtual void reload(const std::string& bitmapPath, bool tiled) = 0;
};

} // namespace glimmer
