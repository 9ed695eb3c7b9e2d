/*
 * Reads one item of a window property and accepts it only if type, format and count all match.
 */
#include "changer/desktop/XProperty.h"

#include <X11/Xutil.h>

namespace glimmer {

std::optional<unsigned long> readProperty32(Display* display, Window window, Atom property,
                                            Atom type) {
    // None is no valid atom; the server would answer the request with an error.
    if (property == None)
        return std::nullopt;
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::optional<unsigned long> value;
    // Xlib hands 32-bit items over as longs, whatever the size of a long.
    if (XGetWindowProperty(display, window, property, 0, 1, False, type, &actualType, &format,
                           &count, &after, &data) == Success &&
        data && actualType == type && format == 32 && count == 1)
        value = *reinterpret_cast<const unsigned long*>(data);
    // Xlib may allocate data even when the checks above reject the reply.
    if (data)
        XFree(data);
    return value;
}

} // namespace glimmer
