// Compiled into every program that links the whole changer, so that its makeDesktop has the
// GIO backends without a call of its own.
#include "changer/desktop/GioDesktops.h"

namespace {

const bool registered = [] {
    glimmer::useGioDesktops(glimmer::makeGioDesktop);
    return true;
}();

} // namespace
