#pragma once

#include <X11/Xlib.h>

#include <optional>

namespace glimmer {

// The first item of a window property of 32-bit items of the given type (a pixmap id, a
// cardinal); nothing when the property is missing or of another type or format.
std::optional<unsigned long> readProperty32(Display* display, Window window, Atom property,
                                            Atom type);

} // namespace glimmer
