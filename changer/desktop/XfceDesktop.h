#pragma once

#include "changer/desktop/Desktop.h"
#include "changer/desktop/XfcePlace.h"

#include <functional>

namespace glimmer {

// XFCE: the backdrop settings in the settings service's "xfce4-desktop" channel, over the
// session bus. The desktop watches the channel, so storing is what shows the picture.
class XfceDesktop : public Desktop {
public:
    using PlaceFinder = std::function<XfcePlace()>;
    explicit XfceDesktop(PlaceFinder findPlace = findXfcePlace);

    void store(const std::string& bitmapPath, bool tiled) override;
    void reload(const std::string&, bool) override {}

private:
    PlaceFinder findPlace_;
};

} // namespace glimmer
