#pragma once

#include "changer/desktop/Placement.h"
#include "changer/desktop/RootPicture.h"

#include <X11/Xlib.h>

#include <vector>

namespace glimmer {

// Paints one X screen's background on a pixmap the size of its root: a tiled picture from
// the root's (0, 0), one pattern across every monitor; a picture not tiled laid on each
// monitor by itself as the placement says, on black; a null picture all black.
void paintRoot(Display* display, int screen, Pixmap target, const RootPicture& picture, bool tiled,
               Placement placement, const std::vector<PixelRect>& monitors);

} // namespace glimmer
