#include "changer/desktop/XErrorTrap.h"

namespace glimmer {

namespace {

// Xlib's handler takes no user data; a program sets its traps on its one thread.
XErrorTrap* innermost = nullptr;

} // namespace

XErrorTrap::XErrorTrap(Display* display)
    : display_(display), firstSerial_(NextRequest(display)), outer_(innermost) {
    previous_ = XSetErrorHandler(&XErrorTrap::count);
    innermost = this;
}

XErrorTrap::~XErrorTrap() {
    // Answers still to come for requests sent under this trap are this trap's to take.
    if (NextRequest(display_) - 1 > LastKnownRequestProcessed(display_))
        XSync(display_, False);
    innermost = outer_;
    XSetErrorHandler(previous_);
}

bool XErrorTrap::failed() {
    XSync(display_, False);
    return errors_ != 0;
}

int XErrorTrap::count(Display* display, XErrorEvent* error) {
    for (XErrorTrap* trap = innermost; trap; trap = trap->outer_)
        if (trap->display_ == display && error->serial >= trap->firstSerial_) {
            ++trap->errors_;
            return 0;
        }
    // An answer to a request sent before any trap: as Xlib would have had it.
    XErrorTrap* outermost = innermost;
    while (outermost && outermost->outer_)
        outermost = outermost->outer_;
    return outermost && outermost->previous_ ? outermost->previous_(display, error) : 0;
}

} // namespace glimmer
