#pragma once

#include "changer/desktop/Desktop.h"
#include "changer/desktop/KeyFileDesktop.h"
#include "changer/desktop/Placement.h"

#include <string>
#include <sys/types.h>
#include <vector>

namespace glimmer {

// Wayland compositors that show no wallpaper of their own but take a background client
// (wlroots ones and others with the layer-shell protocol): the key file as store, then a new
// swaybg for every output, left running after the run, and the one our previous run started
// ended. Its pid and start time are kept in $XDG_RUNTIME_DIR/glimmerfold/swaybg.pid.
class WlrootsDesktop : public Desktop {
public:
    explicit WlrootsDesktop(Placement placement = Placement::Centre, std::string client = "swaybg");

    void store(const std::string& bitmapPath, bool tiled) override;
    void reload(const std::string& bitmapPath, bool tiled) override;

    // The client's arguments after its name.
    static std::vector<std::string> arguments(const std::string& absolutePath, bool tiled,
                                              Placement placement);
    static std::string pidFilePath();

private:
    Placement placement_;
    std::string client_;
    KeyFileDesktop keyFile_;
};

// Whether the process is still the one a pid file names: same start time, and its program
// is the background client (a pid the system gave to another program since is left alone).
bool isOurBackgroundClient(pid_t pid, const std::string& startTime);

// The start time of a process in clock ticks since boot, as the kernel reports it; "" when
// there is no such process.
std::string processStartTime(pid_t pid);

} // namespace glimmer
