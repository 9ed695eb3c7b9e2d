#pragma once

#include "platform/picture/PictureCanvas.h"
#include "platform/picture/PictureFormat.h"

namespace glimmer {

// The first frame of a GIF through giflib, on a canvas of the logical screen's size; what the
// frame leaves uncovered and its transparent colour are transparent. A frame cut short keeps
// the rows it has (the rest opaque black); one with no row is failure 481.
void decodeGif(PictureBytes bytes, PictureCanvas& canvas);

} // namespace glimmer
