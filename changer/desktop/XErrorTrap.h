#pragma once

#include <X11/Xlib.h>

namespace glimmer {

// Xlib reports protocol errors through one process-wide handler whose default ends the
// program. A trap counts them instead for its own span, so a request the server refuses
// (a stale id, a pixmap too large) is an answer to look at, never the end of the run. Traps
// nest: an inner one's errors are its own.
class XErrorTrap {
public:
    explicit XErrorTrap(Display* display);
    ~XErrorTrap();
    XErrorTrap(const XErrorTrap&) = delete;
    XErrorTrap& operator=(const XErrorTrap&) = delete;

    // Whether any request sent since the trap was set has failed; waits for the answers.
    bool failed();

private:
    Display* display_;
    int (*previous_)(Display*, XErrorEvent*) = nullptr;
    int outerErrors_ = 0; // an enclosing trap's count, given back at the end
};

} // namespace glimmer
