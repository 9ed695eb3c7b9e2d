#pragma once

#include <string>

namespace glimmer {

// Where the desktop of an XFCE session draws now: the parts of a backdrop group's name.
struct XfcePlace {
    int screen = 0;
    std::string monitor = "monitor0"; // "monitor" + the output's name, or its number
    int workspace = 0;
};

// The primary output (else the first lit one) and the current workspace of the X display;
// screen 0, "monitor0" and workspace 0 where there is no display to ask.
XfcePlace findXfcePlace();

} // namespace glimmer
