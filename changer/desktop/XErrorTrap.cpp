#include "changer/desktop/XErrorTrap.h"

namespace glimmer {

namespace {

// Xlib's handler takes no user data; a program runs one trap at a time on its one thread.
int trappedErrors = 0;

int countError(Display*, XErrorEvent*) {
    ++trappedErrors;
    return 0;
}

} // namespace

XErrorTrap::XErrorTrap(Display* display) : display_(display) {
    XSync(display_, False);
    outerErrors_ = trappedErrors;
    trappedErrors = 0;
    previous_ = XSetErrorHandler(&countError);
}

XErrorTrap::~XErrorTrap() {
    XSync(display_, False);
    trappedErrors = outerErrors_;
    XSetErrorHandler(previous_);
}

bool XErrorTrap::failed() {
    XSync(display_, False);
    return trappedErrors != 0;
}

} // namespace glimmer
