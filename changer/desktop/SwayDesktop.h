#pragma once

#include "changer/desktop/Desktop.h"

#include <vector>

namespace glimmer {

// sway and the compositors that speak its IPC: "output * bg PATH tile|center" through the
// compositor's command client, run with an argument list.
class SwayDesktop : public Desktop {
public:
    explicit SwayDesktop(std::string client = "swaymsg");

    void store(const std::string& bitmapPath, bool tiled) override;
    void reload(const std::string& bitmapPath, bool tiled) override;

    // The client's arguments after its name.
    static std::vector<std::string> arguments(const std::string& absolutePath, bool tiled);

private:
    std::string client_;
};

} // namespace glimmer
