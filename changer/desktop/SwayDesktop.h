#pragma once

#include "changer/desktop/Desktop.h"
#include "changer/desktop/Placement.h"

#include <string>
#include <vector>

namespace glimmer {

// sway and the compositors that speak its IPC: "output * bg PATH MODE" through the
// compositor's command client, run with an argument list. sway has no placement setting of
// its own that we could keep, so ours decides.
class SwayDesktop : public Desktop {
public:
    // socket: the compositor's IPC socket when the run's environment has no SWAYSOCK ("":
    // the client finds it by SWAYSOCK).
    explicit SwayDesktop(Placement placement = Placement::Centre, std::string client = "swaymsg",
                         std::string socket = {});

    void store(const std::string& bitmapPath, bool tiled) override;
    void reload(const std::string& bitmapPath, bool tiled) override;

    // The client's arguments after its name (and the socket's, when given).
    static std::vector<std::string> arguments(const std::string& absolutePath, bool tiled,
                                              Placement placement);

private:
    Placement placement_;
    std::string client_, socket_;
};

// The background mode of sway and swaybg for a run: "tile", or the placement's own.
const char* swayMode(bool tiled, Placement placement);

} // namespace glimmer
