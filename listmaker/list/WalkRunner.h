#pragma once

#include "listmaker/list/FolderWalk.h"

#include <functional>

namespace glimmer {

// Runs a folder walk for the list maker. This one runs it at once on the calling thread;
// the window's shows its progress and lets the user cancel it.
class WalkRunner {
public:
    virtual ~WalkRunner() = default;
    // False when the user cancelled the walk before it ended.
    virtual bool run(WalkProgress& progress, const std::function<void()>& walk) {
        walk();
        return !progress.cancelled;
    }
};

} // namespace glimmer
