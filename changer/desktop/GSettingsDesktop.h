#pragma once

#include "changer/desktop/Desktop.h"

#include <optional>
#include <string>
#include <vector>

namespace glimmer {

// How one desktop keeps its wallpaper in GSettings.
struct GSettingsLayout {
    std::string schema;
    std::vector<std::string> pictureKeys; // each gets the picture
    bool fileUri = true;                  // a file URI, else the plain path (UTF-8 only)
    std::string placementKey = "picture-options";
};

// GNOME, MATE and Cinnamon: the picture and its placement in GSettings, through GIO; the
// desktop itself watches the settings and redraws.
class GSettingsDesktop : public Desktop {
public:
    explicit GSettingsDesktop(GSettingsLayout layout) : layout_(std::move(layout)) {}

    static GSettingsDesktop gnome();
    static GSettingsDesktop mate();
    static GSettingsDesktop cinnamon();

    // The placement to write, or nullopt to leave the user's: tiled always tiles; not tiled
    // turns a tiled (or absent) placement into a centred one and keeps any other.
    static std::optional<std::string> placementFor(bool tiled, const std::string& current);

    void store(const std::string& bitmapPath, bool tiled) override;
    void reload(const std::string& bitmapPath, bool tiled) override;

    const GSettingsLayout& layout() const { return layout_; }

private:
    GSettingsLayout layout_;
};

} // namespace glimmer
