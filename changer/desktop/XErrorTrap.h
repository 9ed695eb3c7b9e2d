#pragma once

#include <X11/Xlib.h>

namespace glimmer {

// Xlib reports protocol errors through one process-wide handler whose default ends the
// program. A trap counts the errors of the requests sent while it stands instead, so a
// request the server refuses (a stale id, a pixmap too large) is an answer to look at, never
// the end of the run. Traps nest: an error belongs to the innermost trap that stood when its
// request was sent. Setting a trap costs no round trip; asking failed() costs one.
class XErrorTrap {
public:
    explicit XErrorTrap(Display* display);
    ~XErrorTrap();
    XErrorTrap(const XErrorTrap&) = delete;
    XErrorTrap& operator=(const XErrorTrap&) = delete;

    // Whether any request sent since the trap was set has failed; waits for the answers.
    bool failed();

private:
    static int count(Display* display, XErrorEvent* error);

    Display* display_;
    unsigned long firstSerial_;
    int errors_ = 0;
    XErrorTrap* outer_;
    int (*previous_)(Display*, XErrorEvent*) = nullptr;
};

} // namespace glimmer
