#pragma once

#include "changer/qtmodule/QtModuleCalls.h"
#include "platform/picture/PictureHelpers.h"

#include <string>
#include <vector>

namespace glimmer {

// The changer's Qt module, loaded the first time a run needs it: from beside the program
// (the build's bin/) or from ../lib/glimmerfold/ (installed), found from /proc/self/exe.
// When it cannot be loaded the run ends at once: a message block on standard error that
// names what was tried, and status 1.
class QtModule {
public:
    static const QtModuleCalls& calls();
    // The loader's helpers through the module, loading it at the first picture that needs it.
    static PictureHelpers pictureHelpers();
    // Where the module is looked for, in order.
    static std::vector<std::string> candidates();
    // Whether this process has loaded it.
    static bool loaded();
};

} // namespace glimmer
